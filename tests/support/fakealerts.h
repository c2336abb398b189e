/*
 * Alerts and questions land in one list in call order and return without waiting, so a test sets
 * the answer beforehand and reads the list afterwards.
 */
#pragma once

#include "core/platform/alerts.h"

#include <QList>
#include <QStringList>

// Records every alert; questions are answered with `answer`.
class FakeAlerts final : public Alerts
{
public:
    struct Shown
    {
        QString message;
        QString informative;
        QStringList buttons;
    };

    void inform(const QString& message, const QString& informative) override
    {
        // Empty buttons tell a notice from a question.
        shown.append({message, informative, {}});
    }
    bool ask(const QString& message, const QString& informative, const QString& accept,
             const QString& decline) override
    {
        shown.append({message, informative, {accept, decline}});
        return answer;
    }

    QStringList messages() const
    {
        QStringList texts;
        for (const Shown& alert : shown)
            texts.append(alert.message);
        return texts;
    }

    QList<Shown> shown;
    // Questions are declined until a test sets this; the value then holds for later ones.
    bool answer = false;
};
