#pragma once

#include "core/drawer/foldersource.h"

#include <functional>
#include <memory>

class FolderWorker;
class QThread;

// Reads a drawer's folder on a thread of its own, so that a share that stopped answering holds up that
// thread alone. A thread stuck in the file system is left behind, never waited for: asked for another
// folder, the source starts a fresh thread; destroyed, it returns at once, and the stuck thread ends
// itself once the file system lets it go.
class ThreadedFolderSource final : public FolderSource
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ThreadedFolderSource)

public:
    /// `makeReader` makes the reader of each thread (with its watch) on the main thread.
    explicit ThreadedFolderSource(std::function<std::unique_ptr<FolderReader>()> makeReader,
                                  QObject* parent = nullptr);
    ~ThreadedFolderSource() override;

    void read(const QString& path, bool list) override;

private:
    void start();
    void retire();

    std::function<std::unique_ptr<FolderReader>()> m_makeReader;
    QThread* m_thread = nullptr;
    FolderWorker* m_worker = nullptr;
    /// The path of the reading asked last, and how many readings of it are unanswered.
    QString m_asked;
    int m_unanswered = 0;
};
