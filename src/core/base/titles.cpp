#include "core/base/titles.h"

#include <QDir>
#include <QTextBoundaryFinder>

namespace {

// A cluster is rarely longer than a few units; a longer one only makes the window grow.
constexpr qsizetype kUnitsPerCharacter = 8;

} // namespace

namespace Titles {

QString firstCharacters(const QString& text, int count)
{
    if (count <= 0)
        return {};
    // The boundaries before the end of a window do not depend on what follows it, so the finder
    // never has to go over a whole long text.
    for (qsizetype window = count * kUnitsPerCharacter;; window *= 2) {
        const bool whole = window >= text.size();
        const QString part = whole ? text : text.left(window);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, part);
        int seen = 0;
        for (qsizetype next = finder.toNextBoundary(); next > 0; next = finder.toNextBoundary()) {
            if (next == part.size() && !whole)
                break;
            if (++seen == count)
                return text.left(next);
        }
        if (whole)
            return text;
    }
}

QString fileName(const QUrl& url)
{
    const QString path = QDir::cleanPath(url.isLocalFile() ? url.toLocalFile() : url.path());
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString name = path.mid(slash + 1);
    return name.isEmpty() ? path : name;
}

} // namespace Titles
