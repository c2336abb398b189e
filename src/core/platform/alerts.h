#pragma once

#include <QString>

// Standard modal alerts: a message and an informative text, brought to the front.
class Alerts
{
public:
    Alerts() = default;
    virtual ~Alerts() = default;
    Alerts(const Alerts&) = delete;
    Alerts& operator=(const Alerts&) = delete;

    /// An alert with the platform's default button only.
    virtual void inform(const QString& message, const QString& informative) = 0;
    /// An alert with two buttons; true when the user chose `accept`, the first.
    virtual bool ask(const QString& message, const QString& informative, const QString& accept,
                     const QString& decline) = 0;
};
