#pragma once

#include "core/platform/systemlog.h"

// The journal through syslog(3); also printed on standard error for whoever started Lumbrel.
class SyslogSystemLog final : public SystemLog
{
public:
    SyslogSystemLog();
    ~SyslogSystemLog() override;
    void write(const QString& line) override;
};
