#pragma once

#include <QString>
#include <QStringList>

// How a page of the information window is laid out: paragraphs split at blank lines, each a
// title ("# "), a heading ("## ") or body text with inline markdown.
namespace InfoText {

enum class Kind
{
    Title,
    Heading,
    Body
};

struct Paragraph
{
    Kind kind;
    /// Rich text; a title or heading is plain text, a body is its markdown or, where that fails,
    /// its raw text.
    QString html;

    friend bool operator==(const Paragraph&, const Paragraph&) = default;
};

/// `text` split at every "\n\n", every piece kept in order, empty ones too.
QStringList split(const QString& text);

/// One piece as the window shows it.
Paragraph paragraph(const QString& piece);

/// The whole page as one rich-text document, paragraphs 10 points apart.
QString documentHtml(const QString& text);

} // namespace InfoText
