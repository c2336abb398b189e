#pragma once

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QStringList>
#include <QTranslator>
#include <QWidget>

// Marks every text it is asked for, so a text that reaches the screen unmarked bypassed translation.
// Installed for as long as it lives.
class MarkingTranslator final : public QTranslator
{
public:
    MarkingTranslator() { QCoreApplication::installTranslator(this); }
    ~MarkingTranslator() override { QCoreApplication::removeTranslator(this); }

    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* source, const char*, int) const override
    {
        return u'«' + QString::fromUtf8(source) + u'»';
    }

    /// The visible label and button texts, tooltips and accessible names under `root` that did
    /// not come through a translator, as "objectName what: text".
    static QStringList unmarkedTexts(const QWidget& root)
    {
        QStringList unmarked;
        const auto check = [&unmarked](const QWidget* widget, const char* what, const QString& text) {
            if (!text.isEmpty() && !(text.startsWith(u'«') && text.endsWith(u'»')))
                unmarked.append(widget->objectName() + u' ' + QLatin1String(what) + QStringLiteral(": ") + text);
        };
        for (const QWidget* widget : root.findChildren<QWidget*>()) {
            if (!widget->isVisibleTo(&root))
                continue;
            check(widget, "tooltip", widget->toolTip());
            check(widget, "accessible name", widget->accessibleName());
            if (const auto* label = qobject_cast<const QLabel*>(widget))
                check(widget, "text", label->text());
            if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
                check(widget, "text", button->text());
        }
        return unmarked;
    }
};
