#pragma once

#include "core/drawer/folderlisting.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>
#include <optional>

class FolderWatch;

/// What one look at a drawer's folder found.
struct FolderReading
{
    /// The folder looked at.
    QString path;
    /// Whether it was listed, or only looked at to tell which folder lies at the path.
    bool listed = false;
    /// The visible entries, unsorted; none when the folder cannot be listed. Only when listed.
    std::optional<QList<FolderListing::Entry>> entries;
    /// What lies at the path now.
    FolderListing::Identity identity;
    /// Where the path leads when it is a symbolic link; only when listed.
    QString linkTarget;
    /// Whether its changes are reported by the watch.
    bool watched = false;
    /// Whether it lies on a network or FUSE file system, which are polled less often; only when listed.
    bool remote = false;
};
Q_DECLARE_METATYPE(FolderReading)

// Looks at a drawer's folder, watching it (when given a watch) before it lists it. Every call may
// block as long as the file system does; one thread at a time, the watch's own.
class FolderReader
{
public:
    explicit FolderReader(std::unique_ptr<FolderWatch> watch = {});
    virtual ~FolderReader();
    FolderReader(const FolderReader&) = delete;
    FolderReader& operator=(const FolderReader&) = delete;

    /// Lists `path` when `list` is set, else only tells what lies there now. A listing watches the
    /// path first whenever it is not watched yet or another folder lies there now.
    virtual FolderReading read(const QString& path, bool list);

    FolderWatch* watch() const { return m_watch.get(); }

private:
    std::unique_ptr<FolderWatch> m_watch;
    QString m_watchedPath;
    FolderListing::Identity m_watchedIdentity;
};
