/*
 * Classifies a path by the type number statfs reports for its file system.
 */
#include "core/platform/filesystems.h"

#include <sys/vfs.h>

namespace FileSystems {

bool isRemote(const QByteArray& path)
{
    struct statfs info = {};
    if (::statfs(path.constData(), &info) != 0)
        return true;
    // In 32 bits a signed 0xFF534D42 would be negative; the cast lets it match its unsigned label.
    switch (static_cast<unsigned long>(info.f_type)) {
    case 0x6969UL:     // NFS
    case 0x517BUL:     // SMB
    case 0xFF534D42UL: // CIFS
    case 0xFE534D42UL: // SMB2
    case 0x65735546UL: // FUSE
    case 0x564C:       // NCP
    case 0x73757245UL: // Coda
    case 0x47504653UL: // GPFS
    case 0x0BD00BD0UL: // Lustre
        return true;
    default:
        return false;
    }
}

} // namespace FileSystems
