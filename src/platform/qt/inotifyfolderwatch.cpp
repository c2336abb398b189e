/*
 * Watches one folder through an inotify descriptor that lives as long as the object, while the
 * watch on it comes and goes. The socket notifier calls readEvents() from the event loop, which
 * empties the queue and emits changed() once for the whole batch. m_watch is -1 whenever nothing
 * is followed, including after the folder itself has gone.
 */
#include "platform/qt/inotifyfolderwatch.h"

#include "core/platform/filesystems.h"

#include <QFile>
#include <QSocketNotifier>

#include <array>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Writes to a file's content are not among these events. IN_ONLYDIR makes adding the watch fail
// when the path is not a folder.
constexpr uint32_t kEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB |
                             IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
// Events after which the watch no longer follows the folder at its path.
constexpr uint32_t kGone = IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED;

} // namespace

InotifyFolderWatch::InotifyFolderWatch(QObject* parent) : FolderWatch(parent)
{
    m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0)
        return;
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &InotifyFolderWatch::readEvents);
}

InotifyFolderWatch::~InotifyFolderWatch()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool InotifyFolderWatch::watch(const QString& path)
{
    // The former watch goes first, so a failure below leaves nothing watched.
    drop();
    if (m_fd < 0)
        return false;
    const QByteArray native = QFile::encodeName(path);
    if (FileSystems::isRemote(native))
        return false;
    m_watch = ::inotify_add_watch(m_fd, native.constData(), kEvents);
    return m_watch >= 0;
}

void InotifyFolderWatch::drop()
{
    if (m_watch >= 0)
        ::inotify_rm_watch(m_fd, m_watch);
    m_watch = -1;
}

void InotifyFolderWatch::readEvents()
{
    alignas(inotify_event) std::array<char, 16384> buffer{};
    bool any = false;
    for (;;) {
        // The descriptor is non-blocking, so read() fails once the queue is empty and ends the
        // loop instead of hanging.
        const ssize_t length = ::read(m_fd, buffer.data(), buffer.size());
        if (length <= 0)
            break;
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
            // Records vary in size: len counts the name that follows the header, padding included.
            // An overflow record carries no watch of its own, so it is let through below.
            at += ssize_t(sizeof(inotify_event) + event->len);
            // Events of a watch dropped earlier may still be queued.
            if (event->wd != m_watch && !(event->mask & IN_Q_OVERFLOW))
                continue;
            any = true;
            if (event->mask & kGone) {
                // A moved folder would still be followed at its new place, so the watch is
                // removed. With IN_IGNORED the kernel has already removed it.
                if (!(event->mask & IN_IGNORED))
                    ::inotify_rm_watch(m_fd, m_watch);
                m_watch = -1;
            }
        }
    }
    if (any)
        Q_EMIT changed();
}
