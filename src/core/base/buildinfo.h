#pragma once

#include <QString>
#include <QUrl>

// What the build compiled in: the program's version and the address of its update feed, which is
// empty unless the packager set one.
namespace BuildInfo {

QString version();
QUrl updateFeed();

} // namespace BuildInfo
