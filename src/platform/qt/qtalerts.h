#pragma once

#include "core/platform/alerts.h"

// Alerts as QMessageBox, in front of every other window, since Lumbrel has no window of its own.
class QtAlerts final : public Alerts
{
public:
    void inform(const QString& message, const QString& informative) override;
    bool ask(const QString& message, const QString& informative, const QString& accept,
             const QString& decline) override;
};
