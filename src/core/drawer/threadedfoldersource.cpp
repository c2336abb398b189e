#include "core/drawer/threadedfoldersource.h"

#include "core/drawer/folderworker.h"
#include "core/platform/folderwatch.h"

#include <QThread>

ThreadedFolderSource::ThreadedFolderSource(std::function<std::unique_ptr<FolderReader>()> makeReader,
                                           QObject* parent)
    : FolderSource(parent), m_makeReader(std::move(makeReader))
{
    start();
}

ThreadedFolderSource::~ThreadedFolderSource()
{
    retire();
}

void ThreadedFolderSource::start()
{
    auto* worker = new FolderWorker(m_makeReader());
    auto* thread = new QThread;
    thread->setObjectName(QStringLiteral("folder reader"));
    if (FolderWatch* watch = worker->reader().watch()) {
        watch->moveToThread(thread);
        connect(watch, &FolderWatch::changed, this, &FolderSource::changed);
    }
    worker->moveToThread(thread);
    connect(worker, &FolderWorker::answered, this, [this](const FolderReading& reading) {
        if (reading.path == m_asked)
            --m_unanswered;
        Q_EMIT answered(reading);
    });
    // Both go once the thread has ended, whenever that is; nobody waits for it.
    connect(thread, &QThread::finished, worker, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    m_thread = thread;
    m_worker = worker;
    m_unanswered = 0;
}

void ThreadedFolderSource::retire()
{
    if (!m_thread)
        return;
    // Its answers and its watch's reports no longer reach this source.
    m_worker->disconnect(this);
    if (FolderWatch* watch = m_worker->reader().watch())
        watch->disconnect(this);
    m_thread->quit();
    // An idle thread ends at once and goes now; a busy one may be stuck and goes once it ends.
    if (m_unanswered == 0) {
        m_thread->wait();
        delete m_thread;
    }
    m_thread = nullptr;
    m_worker = nullptr;
}

void ThreadedFolderSource::read(const QString& path, bool list)
{
    // A thread still busy with another folder may be stuck in it: the new folder gets a fresh one.
    if (m_unanswered > 0 && path != m_asked) {
        retire();
        start();
    }
    if (path != m_asked) {
        m_asked = path;
        m_unanswered = 0;
    }
    ++m_unanswered;
    FolderWorker* worker = m_worker;
    QMetaObject::invokeMethod(
        worker, [worker, path, list] { worker->read(path, list); }, Qt::QueuedConnection);
}
