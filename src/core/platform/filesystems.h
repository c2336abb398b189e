#pragma once

#include <QByteArray>

// What kind of file system holds a path.
namespace FileSystems {

/// Whether `path` lies on a network or FUSE file system: changes made elsewhere are never reported
/// there, and any call may take long. True as well when the file system cannot be asked.
bool isRemote(const QByteArray& path);

} // namespace FileSystems
