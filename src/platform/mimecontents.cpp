/*
 * Turns the formats offered by a QMimeData into what a paste or drop needs: type names, raw bytes,
 * URLs, local files, text and images. The URL readers first ask types() what is on offer, then
 * pass the bytes from data() to one of the parsers in the anonymous namespace. Readers that have
 * several possible sources try them in a fixed order and stop at the first that yields something
 * usable. A null QMimeData gives empty results throughout.
 */
#include "platform/mimecontents.h"

#include <QBuffer>
#include <QMimeData>
#include <QStringDecoder>

#include <algorithm>

namespace {

// Trimming each piece also removes the "\r" of CRLF line ends, so splitting at "\n" is enough.
// Blank lines and "#" comment lines are skipped; order and duplicates are kept.
QList<QUrl> parseUriList(const QByteArray& bytes)
{
    QList<QUrl> result;
    for (const QByteArray& raw : bytes.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // A relative reference such as "a/b" parses as a valid URL but has no scheme, so the
        // second test drops it.
        const QUrl url = QUrl::fromEncoded(line, QUrl::StrictMode);
        if (url.isValid() && !url.scheme().isEmpty())
            result.append(url);
    }
    return result;
}

bool isLocalFileUrl(const QUrl& url)
{
    if (!url.isLocalFile())
        return false;
    const QString host = url.host();
    return (host.isEmpty() || host == QLatin1String("localhost")) && url.path().startsWith(u'/');
}

// x-special/gnome-copied-files: the operation on the first line, one URI per following line.
QList<QUrl> parseGnomeCopiedFiles(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    if (lines.isEmpty())
        return {};
    lines.removeFirst();
    return parseUriList(lines.join('\n'));
}

// text/x-moz-url: UTF-16 "address\ntitle".
QList<QUrl> parseMozUrl(const QByteArray& bytes)
{
    // The decoder takes the byte order from a leading byte order mark and assumes the machine's
    // own order without one.
    QStringDecoder decode(QStringDecoder::Utf16);
    const QString text = decode(bytes);
    const QString first = text.section(u'\n', 0, 0).trimmed();
    const QUrl url(first, QUrl::StrictMode);
    if (url.isValid() && !url.scheme().isEmpty())
        return {url};
    return {};
}

} // namespace

MimeContents::MimeContents(const QMimeData* data) : m_data(data) {}

QStringList MimeContents::types() const
{
    QStringList result;
    if (!m_data)
        return result;
    // X11 also lists protocol targets (TARGETS, TIMESTAMP, UTF8_STRING, …), all upper case. Content
    // types have a slash, or are lower-case names such as the hints of password managers
    // (x-kde-passwordManagerHint, org.nspasteboard.ConcealedType).
    for (const QString& format : m_data->formats()) {
        // "UTF8_STRING" has no slash and equals its upper-case form, so it is left out; one
        // lower-case letter is enough to keep a name.
        if (format.contains(u'/') || format != format.toUpper())
            result.append(format);
    }
    return result;
}

QByteArray MimeContents::data(const QString& mimeType) const
{
    if (!m_data)
        return {};
    // Qt's in-process image type holds a QImage, which has no bytes of its own: hand over a PNG.
    if (mimeType == QLatin1String("application/x-qt-image") && m_data->hasImage()) {
        QByteArray png;
        QBuffer buffer(&png);
        const QImage image = qvariant_cast<QImage>(m_data->imageData());
        if (buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG"))
            return png;
        // A failed encoding gives empty bytes, never a partly written PNG.
        return {};
    }
    return m_data->data(mimeType);
}

PasteboardRead MimeContents::answerTypes() const
{
    PasteboardRead read;
    read.status = PasteboardRead::Status::Answered;
    read.types = types();
    return read;
}

PasteboardRead MimeContents::answerData(const QString& mimeType, qint64 limit) const
{
    PasteboardRead read;
    read.data = data(mimeType);
    // The limit itself is still allowed: with a limit of 10, 10 bytes are answered and 11 are too
    // large. The size compared is that of the bytes handed over, so for Qt's image type it is the
    // size of the PNG.
    read.status = read.data.size() > limit ? PasteboardRead::Status::TooLarge : PasteboardRead::Status::Answered;
    if (read.status == PasteboardRead::Status::TooLarge)
        read.data.clear();
    return read;
}

QList<QUrl> MimeContents::fileUrls() const
{
    QList<QUrl> result;
    const QStringList offered = types();
    QList<QUrl> candidates;
    if (offered.contains(QLatin1String("text/uri-list")))
        candidates = parseUriList(data(QStringLiteral("text/uri-list")));
    // The fallback depends on what was parsed, not on what is local: a text/uri-list with only web
    // links leaves candidates filled, so this list is not read and the result is empty.
    if (candidates.isEmpty() && offered.contains(QLatin1String("x-special/gnome-copied-files")))
        candidates = parseGnomeCopiedFiles(data(QStringLiteral("x-special/gnome-copied-files")));
    for (const QUrl& url : candidates) {
        if (isLocalFileUrl(url))
            result.append(url);
    }
    return result;
}

QList<QUrl> MimeContents::urls() const
{
    const QStringList offered = types();
    QList<QUrl> result;
    if (offered.contains(QLatin1String("text/uri-list")))
        result = parseUriList(data(QStringLiteral("text/uri-list")));
    if (result.isEmpty() && offered.contains(QLatin1String("text/x-moz-url")))
        result = parseMozUrl(data(QStringLiteral("text/x-moz-url")));
    return result;
}

std::optional<QString> MimeContents::string() const
{
    // QMimeData::hasText() also answers for a bare URL list; only real text counts here.
    if (!m_data)
        return std::nullopt;
    const QStringList formats = m_data->formats();
    // Parameters are accepted, as in "text/plain;charset=utf-8". No plain text gives nullopt,
    // which callers can tell from an empty string.
    const bool plain = std::any_of(formats.cbegin(), formats.cend(), [](const QString& f) {
        return f == QLatin1String("text/plain") || f.startsWith(QLatin1String("text/plain;"));
    });
    if (!plain)
        return std::nullopt;
    return m_data->text();
}

QImage MimeContents::image() const
{
    if (!m_data)
        return {};
    // An image that Qt already offers decoded is preferred; if it turns out null, the encoded
    // types below are tried.
    if (m_data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(m_data->imageData());
        if (!image.isNull())
            return image;
    }
    QStringList imageTypes;
    for (const QString& type : types()) {
        if (type.startsWith(QLatin1String("image/")))
            imageTypes.append(type);
    }
    // Lossless, common types first: they decode best and are what most sources offer.
    std::stable_sort(imageTypes.begin(), imageTypes.end(), [](const QString& a, const QString& b) {
        // The stable sort keeps the source's order among equal ranks: jpeg, tiff, bmp, png becomes
        // png, tiff, jpeg, bmp.
        auto rank = [](const QString& t) {
            return t == QLatin1String("image/png") ? 0 : t == QLatin1String("image/tiff") ? 1 : 2;
        };
        return rank(a) < rank(b);
    });
    for (const QString& type : imageTypes) {
        // A type that is offered but does not decode is passed over for the next one.
        const QImage image = QImage::fromData(data(type));
        if (!image.isNull())
            return image;
    }
    return {};
}
