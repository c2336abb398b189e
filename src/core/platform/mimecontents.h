#pragma once

#include "core/platform/pasteboardcontents.h"
#include "core/platform/pasteboardread.h"

class QMimeData;

// Reads a QMimeData the way the shelves and the history need it: file lists from text/uri-list
// and x-special/gnome-copied-files (with no host, "localhost" or this machine's name), links also
// from text/x-moz-url, images from any image type. Does not own the data, which must outlive this
// reader, and reads the file list once.
class MimeContents : public PasteboardContents
{
public:
    explicit MimeContents(const QMimeData* data);

    QStringList types() const override;
    QByteArray data(const QString& mimeType) const override;
    QList<QUrl> fileUrls() const override;
    int unnamableFileCount() const override;
    QList<QUrl> urls() const override;
    std::optional<QString> string() const override;
    QImage image() const override;

    /// The answers an owner holding this data gives at once: its types, and the bytes of one type
    /// within `limit`.
    PasteboardRead answerTypes() const;
    PasteboardRead answerData(const QString& mimeType, qint64 limit) const;

private:
    struct Files
    {
        QList<QUrl> urls;
        int unnamable = 0;
    };
    const Files& files() const;

    const QMimeData* m_data;
    mutable std::optional<Files> m_files;
};
