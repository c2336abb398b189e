/*
 * Derives a clipboard entry's label from its content: the start of a text, a file name, or a count
 * of files.
 */
#include "clipboard/clipentry.h"

#include <QTextBoundaryFinder>

namespace {

// The first `count` user-perceived characters (grapheme clusters) of `text`.
QString graphemePrefix(const QString& text, int count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int seen = 0;
    qsizetype end = 0;
    // Cutting only at cluster boundaries never splits a surrogate pair or parts an accent from its
    // letter. A text with fewer than `count` clusters runs out of boundaries (-1) and is returned
    // whole.
    while (seen < count) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            return text;
        end = next;
        ++seen;
    }
    return text.left(end);
}

} // namespace

QString ClipEntry::title() const
{
    switch (content.kind) {
    case Content::Kind::Text: {
        QString prefix = graphemePrefix(content.text, 80);
        prefix.replace(u'\n', u' ');
        return prefix;
    }
    case Content::Kind::Image:
        return content.urls.isEmpty() ? QString() : content.urls.first().fileName();
    case Content::Kind::Files:
        if (content.urls.size() == 1)
            return content.urls.first().fileName();
        return QString::number(content.urls.size()) + QStringLiteral(" files");
    }
    return {};
}
