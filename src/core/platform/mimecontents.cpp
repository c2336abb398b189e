#include "core/platform/mimecontents.h"

#include "core/platform/mimetypes.h"

#include <QBuffer>
#include <QFile>
#include <QMimeData>
#include <QStringDecoder>
#include <QSysInfo>

#include <algorithm>

namespace {

// The URIs of a URI list, without comments and blank lines.
QList<QByteArray> uriLines(const QByteArray& bytes)
{
    QList<QByteArray> result;
    for (const QByteArray& raw : bytes.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (!line.isEmpty() && !line.startsWith('#'))
            result.append(line);
    }
    return result;
}

QList<QUrl> parseUriList(const QByteArray& bytes)
{
    QList<QUrl> result;
    for (const QByteArray& line : uriLines(bytes)) {
        const QUrl url = QUrl::fromEncoded(line, QUrl::StrictMode);
        if (url.isValid() && !url.scheme().isEmpty())
            result.append(url);
    }
    return result;
}

// x-special/gnome-copied-files: the operation on the first line, one URI per following line.
QList<QByteArray> gnomeCopiedLines(const QByteArray& bytes)
{
    const qsizetype end = bytes.indexOf('\n');
    return end < 0 ? QList<QByteArray>() : uriLines(bytes.mid(end + 1));
}

// Some senders leave the bytes of a name raw instead of percent-encoding them; encoded, they reach
// the path unchanged whatever their encoding, where reading the line as UTF-8 would replace them.
QByteArray withRawBytesEncoded(const QByteArray& line)
{
    if (std::none_of(line.cbegin(), line.cend(), [](char c) { return uchar(c) >= 0x80; }))
        return line;
    static constexpr char kHex[] = "0123456789ABCDEF";
    QByteArray result;
    result.reserve(line.size() * 3);
    for (const char c : line) {
        const auto byte = uchar(c);
        if (byte < 0x80) {
            result.append(c);
        } else {
            result.append('%');
            result.append(kHex[byte >> 4]);
            result.append(kHex[byte & 0xF]);
        }
    }
    return result;
}

enum class Local
{
    No,
    Path,
    Unnamable
};

// Whether a file URI names a file on this machine, and its path byte for byte. The host may be
// empty, "localhost" or this machine's name (X Direct Save and some file managers write it). A
// path holding NUL names nothing; one whose bytes are not UTF-8 names a real file no QString path
// can reach, as decoding would put U+FFFD in the bytes' place.
Local localPath(const QByteArray& line, const QString& machine, QString& path)
{
    if (line.size() < 5 || qstrnicmp(line.constData(), "file:", 5) != 0)
        return Local::No;
    const QUrl url = QUrl::fromEncoded(withRawBytesEncoded(line), QUrl::StrictMode);
    if (!url.isValid())
        return Local::No;
    const QString host = url.host();
    if (!host.isEmpty() && host != QLatin1String("localhost") &&
        host.compare(machine, Qt::CaseInsensitive) != 0)
        return Local::No;
    QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    if (!bytes.startsWith('/') || bytes.contains('\0'))
        return Local::No;
    // "//x" would read as a host "x"; on Linux it is the path "/x".
    while (bytes.startsWith("//"))
        bytes.remove(0, 1);
    path = QFile::decodeName(bytes);
    return QFile::encodeName(path) == bytes ? Local::Path : Local::Unnamable;
}

// text/x-moz-url: UTF-16 "address\ntitle".
QList<QUrl> parseMozUrl(const QByteArray& bytes)
{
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
    read.status =
        read.data.size() > limit ? PasteboardRead::Status::TooLarge : PasteboardRead::Status::Answered;
    if (read.status == PasteboardRead::Status::TooLarge)
        read.data.clear();
    return read;
}

QList<QUrl> MimeContents::fileUrls() const
{
    return files().urls;
}

int MimeContents::unnamableFileCount() const
{
    return files().unnamable;
}

const MimeContents::Files& MimeContents::files() const
{
    if (m_files)
        return *m_files;
    const QString machine = QSysInfo::machineHostName();
    const auto read = [&machine](const QList<QByteArray>& lines) {
        Files result;
        QString path;
        for (const QByteArray& line : lines) {
            switch (localPath(line, machine, path)) {
            case Local::No:
                break;
            case Local::Path:
                result.urls.append(QUrl::fromLocalFile(path));
                break;
            case Local::Unnamable:
                ++result.unnamable;
                break;
            }
        }
        return result;
    };
    const QStringList offered = types();
    Files found;
    if (offered.contains(QLatin1String("text/uri-list")))
        found = read(uriLines(data(QStringLiteral("text/uri-list"))));
    if (found.urls.isEmpty() && found.unnamable == 0 &&
        offered.contains(QLatin1String("x-special/gnome-copied-files")))
        found = read(gnomeCopiedLines(data(QStringLiteral("x-special/gnome-copied-files"))));
    m_files = std::move(found);
    return *m_files;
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
    if (m_data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(m_data->imageData());
        if (!image.isNull())
            return image;
    }
    for (const QString& type : MimeTypes::imageTypes(types())) {
        const QImage image = QImage::fromData(data(type));
        if (!image.isNull())
            return image;
    }
    return {};
}
