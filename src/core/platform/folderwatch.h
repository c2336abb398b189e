#pragma once

#include <QObject>
#include <QString>

// Tells when the entries of one folder may have changed, without listing it. Where the file system
// cannot report changes (network shares, a missing folder) watch() says so and the caller polls.
class FolderWatch : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FolderWatch)

public:
    explicit FolderWatch(QObject* parent = nullptr) : QObject(parent) {}
    ~FolderWatch() override = default;

    /// Watches `path` instead of whatever was watched before. True when changes will be reported.
    virtual bool watch(const QString& path) = 0;
    /// Whether changes are being reported now; false once the folder itself was deleted, moved away
    /// or unmounted, until the next successful watch().
    virtual bool isWatching() const = 0;

Q_SIGNALS:
    /// Something inside the folder, or the folder itself, changed.
    void changed();
};
