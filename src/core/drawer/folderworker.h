#pragma once

#include "core/drawer/folderreader.h"

#include <QObject>

#include <memory>

// A folder reader living on a thread of its own, answering with a signal so that the answer is
// dropped, not delivered, when whoever asked is gone.
class FolderWorker final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FolderWorker)

public:
    explicit FolderWorker(std::unique_ptr<FolderReader> reader) : m_reader(std::move(reader)) {}
    ~FolderWorker() override = default;

    FolderReader& reader() { return *m_reader; }
    /// Reads on the worker's thread, then answers.
    void read(const QString& path, bool list) { Q_EMIT answered(m_reader->read(path, list)); }

Q_SIGNALS:
    void answered(const FolderReading& reading);

private:
    std::unique_ptr<FolderReader> m_reader;
};
