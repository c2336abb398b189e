#pragma once

#include "core/platform/folderwatch.h"

class QSocketNotifier;

// A FolderWatch on inotify. Network and FUSE file systems, whose changes made elsewhere inotify
// never sees, are refused, so that the caller polls them.
class InotifyFolderWatch final : public FolderWatch
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InotifyFolderWatch)

public:
    explicit InotifyFolderWatch(QObject* parent = nullptr);
    ~InotifyFolderWatch() override;

    bool watch(const QString& path) override;
    bool isWatching() const override { return m_watch >= 0; }

private:
    void readEvents();
    void drop();

    int m_fd = -1;
    int m_watch = -1;
    QSocketNotifier* m_notifier = nullptr;
};
