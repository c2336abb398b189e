#pragma once

#include <QString>

// The system log (the journal): one line per call.
class SystemLog
{
public:
    SystemLog() = default;
    virtual ~SystemLog() = default;
    SystemLog(const SystemLog&) = delete;
    SystemLog& operator=(const SystemLog&) = delete;

    virtual void write(const QString& line) = 0;
};
