/*
 * Logs each line as a warning, through "%s" so that a percent sign prints as itself.
 */
#include "platform/qt/syslogsystemlog.h"

#include <syslog.h>

SyslogSystemLog::SyslogSystemLog()
{
    openlog("lumbrel", LOG_PID | LOG_PERROR, LOG_USER);
}

SyslogSystemLog::~SyslogSystemLog()
{
    closelog();
}

void SyslogSystemLog::write(const QString& line)
{
    syslog(LOG_WARNING, "%s", line.toUtf8().constData());
}
