#pragma once

#include <QString>
#include <QUrl>

// The pieces the labels of shelf cells and history rows are made of.
namespace Titles {

/// The first `count` characters of `text` as a reader counts them (grapheme clusters: an emoji, a
/// letter with its accents); all of `text` when it has no more. Looks only at the start of a long text.
QString firstCharacters(const QString& text, int count);

/// The name of the file or folder at `url`, also when the address ends in "/"; "/" for the root.
QString fileName(const QUrl& url);

} // namespace Titles
