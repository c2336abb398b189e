/*
 * Tells image files by extension alone and writes links out so that they read back unchanged.
 */
#include "core/shelves/shelfitem.h"

#include <QFileInfo>
#include <QMimeDatabase>

#include <algorithm>

bool isImagePath(const QString& path)
{
    if (QFileInfo(path).suffix().isEmpty())
        return false;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault())
        return false;
    const auto isImage = [](const QString& name) { return name.startsWith(QLatin1String("image/")); };
    if (isImage(type.name()))
        return true;
    // A type whose own name lies outside "image/" still counts when it derives from one inside.
    const QStringList ancestors = type.allAncestors();
    return std::any_of(ancestors.cbegin(), ancestors.cend(), isImage);
}

QString linkAddress(const QUrl& url)
{
    QString address = url.toString(QUrl::FullyEncoded | QUrl::RemoveFragment);
    // An empty fragment counts as present, so an address ending in a bare "#" keeps it.
    if (url.hasFragment())
        address += u'#' + url.fragment(QUrl::EncodeSpaces | QUrl::EncodeUnicode | QUrl::EncodeReserved);
    return address;
}

bool ShelfItem::isImageFile() const
{
    return isFile() && isImagePath(content.url.toLocalFile());
}
