#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

// What a pasteboard holds at one moment: a drop's data or the clipboard's. Read-only.
class PasteboardContents
{
public:
    PasteboardContents() = default;
    virtual ~PasteboardContents() = default;
    PasteboardContents(const PasteboardContents&) = delete;
    PasteboardContents& operator=(const PasteboardContents&) = delete;

    /// The MIME types offered, without X protocol targets (TARGETS, TIMESTAMP, …).
    virtual QStringList types() const = 0;
    /// Raw bytes of one type; empty when absent.
    virtual QByteArray data(const QString& mimeType) const = 0;

    /// Local file URLs, in the order offered, each with an empty host and the path byte for byte;
    /// other schemes, other machines' files and paths holding NUL are skipped.
    virtual QList<QUrl> fileUrls() const = 0;
    /// How many local files were offered whose names no path here can hold: their bytes are not
    /// UTF-8, the encoding of every file name in this program. fileUrls() leaves them out.
    virtual int unnamableFileCount() const { return 0; }
    /// Every valid URL offered, of any scheme, in order.
    virtual QList<QUrl> urls() const = 0;
    /// The plain text, if any is offered (possibly empty).
    virtual std::optional<QString> string() const = 0;
    /// An image decoded from the offered image data; null when there is none or it cannot be decoded.
    virtual QImage image() const = 0;

    /// Files the source promises to write on request (X Direct Save); 0 when it offers none.
    virtual int filePromiseCount() const { return 0; }
    /// Asks the source to write its promised files into `folder`; `delivered` is called once per
    /// file on the main thread with its path, or with an empty path and the error's description.
    virtual void
    receivePromisedFiles(const QString& folder,
                         std::function<void(const QString& path, const QString& error)> delivered) const
    {
        Q_UNUSED(folder);
        Q_UNUSED(delivered);
    }
};
