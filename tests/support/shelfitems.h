#pragma once

#include "core/shelves/shelf.h"
#include "core/shelves/shelfitem.h"

#include <QStringList>
#include <QUrl>

// Shelf items made from one value each, and a shelf's items written as lines for comparing.

inline ShelfItem fileItem(const QString& path)
{
    return ShelfItem::make(ShelfItem::Content::file(QUrl::fromLocalFile(path)));
}

inline ShelfItem textItem(const QString& text)
{
    return ShelfItem::make(ShelfItem::Content::ofText(text));
}

inline ShelfItem linkItem(const QString& address)
{
    return ShelfItem::make(ShelfItem::Content::link(QUrl(address)));
}

/// An item as "file:/path", "text:…" or "link:…". With `home`, that folder is written "~" in file
/// paths; with `textLength`, a text is cut to that many characters.
inline QString describe(const ShelfItem& item, const QString& home = QString(), qsizetype textLength = -1)
{
    switch (item.content.kind) {
    case ShelfItem::Content::Kind::File: {
        QString path = item.content.url.toLocalFile();
        if (!home.isEmpty())
            path.replace(home, QStringLiteral("~"));
        return QStringLiteral("file:") + path;
    }
    case ShelfItem::Content::Kind::Text:
        return QStringLiteral("text:") + item.content.text.left(textLength);
    case ShelfItem::Content::Kind::Link:
        return QStringLiteral("link:") + item.content.url.toString();
    }
    return QString();
}

/// What a shelf shows, item by item, each as describe() writes it.
inline QStringList describe(const Shelf& shelf, const QString& home = QString(), qsizetype textLength = -1)
{
    QStringList result;
    for (const ShelfItem& item : shelf.items())
        result.append(describe(item, home, textLength));
    return result;
}
