#include "core/drawer/folderreader.h"

#include "core/platform/filesystems.h"
#include "core/platform/folderwatch.h"

#include <QFile>

FolderReader::FolderReader(std::unique_ptr<FolderWatch> watch) : m_watch(std::move(watch)) {}

FolderReader::~FolderReader() = default;

FolderReading FolderReader::read(const QString& path, bool list)
{
    FolderReading reading;
    reading.path = path;
    reading.listed = list;
    reading.identity = FolderListing::identity(path);
    if (list) {
        // Watched before listing: a change in between is then reported, not lost. A watch follows the
        // folder it was given, not the path: another folder there (a parent renamed, a link changed)
        // needs a watch of its own.
        if (m_watch &&
            (path != m_watchedPath || !m_watch->isWatching() || reading.identity != m_watchedIdentity)) {
            m_watch->watch(path);
            m_watchedPath = path;
            m_watchedIdentity = reading.identity;
        }
        reading.entries = FolderListing::list(path);
        // A folder that is gone is looked for every second, wherever it was.
        reading.remote = reading.entries && FileSystems::isRemote(QFile::encodeName(path));
        reading.linkTarget = FolderListing::linkTarget(path);
    }
    reading.watched = m_watch && m_watch->isWatching() && path == m_watchedPath;
    return reading;
}
