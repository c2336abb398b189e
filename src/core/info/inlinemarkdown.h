#pragma once

#include <QString>

#include <optional>

// Inline markdown into Qt rich text: emphasis and strong emphasis (* and _), inline code, links
// [text](address) and <address>, backslash escapes. Everything else, block syntax included
// ("### ", "- ", "1. "), stays literal text, and line feeds stay line breaks.
namespace InlineMarkdown {

/// The rich-text fragment for `text`; none when an emphasis or code marker, or a link's address,
/// is opened and never closed, which the caller shows as plain text instead.
std::optional<QString> toHtml(const QString& text);

/// `text` as plain rich text: escaped, line feeds as line breaks.
QString plainHtml(const QString& text);

} // namespace InlineMarkdown
