/*
 * Wraps two build-time string macros as a QString and a strictly parsed QUrl.
 */
#include "core/base/buildinfo.h"

QString BuildInfo::version()
{
    return QStringLiteral(LUMBREL_VERSION);
}

QUrl BuildInfo::updateFeed()
{
    return QUrl(QStringLiteral(LUMBREL_UPDATE_FEED_URL), QUrl::StrictMode);
}
