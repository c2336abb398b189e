#include "core/platform/promisedname.h"

#include <QStringList>
#include <QUrl>

namespace {

// An extension longer than this is treated as part of the name when the name must be shortened.
constexpr qsizetype kKeptExtension = 16;

bool unwanted(char32_t c)
{
    // Control characters, and invisible formatting such as a right-to-left override that would
    // make "evil\u202Etxt.exe" look like a text file.
    const QChar::Category category = QChar::category(c);
    return category == QChar::Other_Control || category == QChar::Other_Format || c == 0xFFFD;
}

// The longest start of `text` that fits `bytes` bytes of UTF-8, never splitting a character.
QString fitting(const QString& text, qsizetype bytes)
{
    QString result;
    qsizetype used = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const QString character = text.mid(i, pair ? 2 : 1);
        used += character.toUtf8().size();
        if (used > bytes)
            break;
        result += character;
        if (pair)
            ++i;
    }
    return result;
}

} // namespace

namespace PromisedName {

QString safe(const QByteArray& suggested)
{
    const QString decoded = QString::fromUtf8(suggested);
    QString last;
    const QStringList parts = decoded.split(u'/', Qt::SkipEmptyParts);
    for (auto it = parts.crbegin(); it != parts.crend(); ++it) {
        if (!it->trimmed().isEmpty()) {
            last = *it;
            break;
        }
    }

    QString name;
    for (char32_t c : last.toUcs4()) {
        if (!unwanted(c))
            name += QString::fromUcs4(&c, 1);
    }
    // Leading dots would hide the file, and "." and ".." name folders; a leading colon makes Qt
    // read a path as one of its resources. Stripped in turns until nothing changes, so that no
    // space between them (". .bashrc") brings one back.
    for (QString before; before != name;) {
        before = name;
        name = name.trimmed();
        while (name.startsWith(u'.') || name.startsWith(u':'))
            name.remove(0, 1);
    }
    if (name.isEmpty())
        return fallback;

    if (name.toUtf8().size() <= kMaxBytes)
        return name;
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString extension = dot > 0 && name.size() - dot <= kKeptExtension ? name.mid(dot) : QString();
    const QString base = extension.isEmpty() ? name : name.left(dot);
    return fitting(base, kMaxBytes - extension.toUtf8().size()).trimmed() + extension;
}

QString pathIn(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

std::optional<QString> answeredPath(QByteArray address, const QString& hostName)
{
    while (address.endsWith('\0'))
        address.chop(1);
    const QUrl url = QUrl::fromEncoded(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("file"))
        return std::nullopt;
    const QString host = url.host();
    if (!host.isEmpty() && host != QLatin1String("localhost") &&
        host.compare(hostName, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QString path = url.path();
    if (!path.startsWith(u'/') || path.contains(QChar(0)))
        return std::nullopt;
    return path;
}

} // namespace PromisedName
