#pragma once

#include "core/drawer/foldersource.h"
#include "core/platform/folderwatch.h"

#include <memory>

// Reads the folder on the calling thread and answers before read() returns, with the watch the test
// gives it (none: the folder is polled).
class InlineFolderSource final : public FolderSource
{
public:
    explicit InlineFolderSource(std::unique_ptr<FolderWatch> watch = {})
    {
        if (watch)
            connect(watch.get(), &FolderWatch::changed, this, &FolderSource::changed);
        m_reader = std::make_unique<FolderReader>(std::move(watch));
    }

    void read(const QString& path, bool list) override
    {
        ++reads;
        Q_EMIT answered(m_reader->read(path, list));
    }

    int reads = 0;

private:
    std::unique_ptr<FolderReader> m_reader;
};
