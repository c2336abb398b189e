/*
 * Picks and orders the offered types worth reading, and decodes text bytes. candidates() joins the
 * file lists, the single result of textType() and the sorted result of imageTypes() into one list,
 * tagging each entry with how its bytes are read. Everything works on type names alone, so no data
 * is fetched here.
 */
#include "core/platform/mimetypes.h"

#include <QStringDecoder>

#include <algorithm>

namespace MimeTypes {

std::optional<QString> textType(const QStringList& types)
{
    // This list's order decides, not the order in which the types were offered.
    for (const char* type : {"text/plain;charset=utf-8", "text/plain"}) {
        if (types.contains(QLatin1String(type)))
            return QString::fromLatin1(type);
    }
    for (const QString& type : types) {
        if (type.startsWith(QLatin1String("text/plain;")))
            return type;
    }
    return std::nullopt;
}

QStringList imageTypes(const QStringList& types)
{
    QStringList result;
    for (const QString& type : types) {
        if (type.startsWith(QLatin1String("image/")))
            result.append(type);
    }
    // They decode best and are what most sources offer. Other programs never offer Qt's own type.
    std::stable_sort(result.begin(), result.end(), [](const QString& a, const QString& b) {
        // The stable sort keeps the offered order within a rank: jpeg, tiff, bmp, png becomes png,
        // tiff, jpeg, bmp.
        auto rank = [](const QString& t) {
            return t == QLatin1String("image/png") ? 0 : t == QLatin1String("image/tiff") ? 1 : 2;
        };
        return rank(a) < rank(b);
    });
    if (types.contains(QLatin1String("application/x-qt-image")))
        result.append(QStringLiteral("application/x-qt-image"));
    return result;
}

QList<Candidate> candidates(const QStringList& types)
{
    QList<Candidate> result;
    for (const char* type : {"text/uri-list", "x-special/gnome-copied-files"}) {
        if (types.contains(QLatin1String(type)))
            result.append({QString::fromLatin1(type), Kind::Files});
    }
    if (const std::optional<QString> text = textType(types))
        result.append({*text, Kind::Text});
    for (const QString& type : imageTypes(types))
        result.append({type, Kind::Image});
    return result;
}

QString decodeText(const QString& type, const QByteArray& bytes)
{
    const qsizetype at = type.indexOf(QLatin1String("charset="));
    if (at >= 0) {
        // Skips the 8 characters of "charset=" and stops at the next parameter:
        // "text/plain;charset=utf-16;x=y" yields "utf-16".
        const QByteArray charset = type.mid(at + 8).section(u';', 0, 0).trimmed().toLatin1();
        QStringDecoder decoder(charset.constData());
        // A charset name the decoder does not know falls through to UTF-8.
        if (decoder.isValid())
            return decoder(bytes);
    }
    return QString::fromUtf8(bytes);
}

} // namespace MimeTypes
