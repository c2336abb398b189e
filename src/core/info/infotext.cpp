/*
 * Turns a page's text into one HTML string: cut at blank lines, each piece is classified by its
 * prefix, escaped or parsed, then wrapped in a styled paragraph.
 */
#include "core/info/infotext.h"

#include "core/info/inlinemarkdown.h"

namespace InfoText {

QStringList split(const QString& text)
{
    // A third newline stays with the next piece: "a\n\n\n# b" gives "a" and "\n# b", which is body
    // text, not a title.
    return text.split(QStringLiteral("\n\n"), Qt::KeepEmptyParts);
}

Paragraph paragraph(const QString& piece)
{
    // Only the start of a piece makes a heading, and the whole piece is that heading.
    if (piece.startsWith(QLatin1String("# ")))
        return {Kind::Title, InlineMarkdown::plainHtml(piece.mid(2))};
    if (piece.startsWith(QLatin1String("## ")))
        return {Kind::Heading, InlineMarkdown::plainHtml(piece.mid(3))};
    // An unclosed marker, as in "*a", makes toHtml give none, and the piece is shown escaped with
    // its markers.
    return {Kind::Body, InlineMarkdown::toHtml(piece).value_or(InlineMarkdown::plainHtml(piece))};
}

QString documentHtml(const QString& text)
{
    QString html;
    for (const QString& piece : split(text)) {
        const Paragraph p = paragraph(piece);
        switch (p.kind) {
        case Kind::Title:
            html += QLatin1String("<p style=\"margin-bottom: 10px; font-size: x-large; font-weight: 600;\">");
            break;
        case Kind::Heading:
            html += QLatin1String("<p style=\"margin-top: 8px; margin-bottom: 10px; font-weight: 600;\">");
            break;
        case Kind::Body:
            html +=
                QLatin1String("<p style=\"margin-bottom: 10px; line-height: 120%; white-space: pre-wrap;\">");
            break;
        }
        html += p.html + QLatin1String("</p>");
    }
    return html;
}

} // namespace InfoText
