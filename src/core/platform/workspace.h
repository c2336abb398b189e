#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QUrl>

// The desktop's handlers for files and links.
class Workspace
{
public:
    Workspace() = default;
    virtual ~Workspace() = default;
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    /// Opens a file or link with its default handler. False when no handler could be started.
    virtual bool open(const QUrl& url) = 0;
    /// Shows the files selected in the file manager, or opens their folder where it cannot select.
    virtual void reveal(const QList<QUrl>& files) = 0;
    /// The icon the file manager shows for `path` (by its type), at `pixels` square; never null.
    virtual QImage icon(const QString& path, int pixels) const = 0;
};
