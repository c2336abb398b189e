#include "core/info/inlinemarkdown.h"

#include <vector>

namespace {

// What a backslash makes literal: ASCII punctuation, which Unicode splits into punctuation and symbols.
bool isAsciiPunctuation(QChar c)
{
    return c.unicode() < 128 && (c.isPunct() || c.isSymbol());
}

void appendEscaped(QString& html, QChar c)
{
    switch (c.unicode()) {
    case '&':
        html += QLatin1String("&amp;");
        break;
    case '<':
        html += QLatin1String("&lt;");
        break;
    case '>':
        html += QLatin1String("&gt;");
        break;
    case '"':
        html += QLatin1String("&quot;");
        break;
    case '\n':
        html += QLatin1String("<br/>");
        break;
    default:
        html += c;
    }
}

QString escaped(QStringView text)
{
    QString html;
    for (const QChar c : text)
        appendEscaped(html, c);
    return html;
}

// Where each "[" of the text closes: one pass with a stack, so no bracket is scanned for twice.
// An opening bracket that never closes, or one a backslash escapes, maps to -1.
std::vector<qsizetype> matchBrackets(const QString& text)
{
    std::vector<qsizetype> match(size_t(text.size()), -1);
    std::vector<qsizetype> open;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\\'))
            ++i;
        else if (text[i] == QLatin1Char('['))
            open.push_back(i);
        else if (text[i] == QLatin1Char(']') && !open.empty()) {
            match[size_t(open.back())] = i;
            open.pop_back();
        }
    }
    return match;
}

// Emphasis and link labels nest at most this deep; deeper markers are plain text, so a hostile
// text cannot exhaust the stack.
constexpr int kMaxDepth = 16;

// A recursive descent over a range of the text; each level ends at its closing marker.
class Parser
{
public:
    Parser(const QString& text, const std::vector<qsizetype>& brackets, qsizetype begin, qsizetype end,
           int depth)
        : m_text(text), m_brackets(brackets), m_begin(begin), m_end(end), m_pos(begin), m_depth(depth)
    {
    }

    std::optional<QString> document()
    {
        std::optional<QString> html = until(QString());
        if (!html || m_pos != m_end)
            return std::nullopt;
        return html;
    }

private:
    QChar at(qsizetype i) const { return i >= m_begin && i < m_end ? m_text[i] : QChar(); }
    bool blank(qsizetype i) const { return i < m_begin || i >= m_end || m_text[i].isSpace(); }
    bool nestable() const { return m_depth < kMaxDepth; }

    /// The marker of `length` `c`s at the cursor may open emphasis: a non-blank follows it, and an
    /// underscore does not sit inside a word.
    bool opens(QChar c, qsizetype length) const
    {
        if (blank(m_pos + length))
            return false;
        return c == QLatin1Char('*') || !at(m_pos - 1).isLetterOrNumber();
    }
    bool closes(const QString& marker) const
    {
        if (!QStringView(m_text).mid(m_pos, m_end - m_pos).startsWith(marker) || blank(m_pos - 1))
            return false;
        return marker[0] == QLatin1Char('*') || !at(m_pos + marker.size()).isLetterOrNumber();
    }

    /// Rich text up to `closer` (consumed), or to the end when `closer` is empty; none when the
    /// closer never comes or something inside fails.
    std::optional<QString> until(const QString& closer)
    {
        QString html;
        while (m_pos < m_end) {
            if (!closer.isEmpty() && closes(closer)) {
                m_pos += closer.size();
                return html;
            }
            const QChar c = m_text[m_pos];
            if (c == QLatin1Char('\\') && isAsciiPunctuation(at(m_pos + 1))) {
                appendEscaped(html, m_text[m_pos + 1]);
                m_pos += 2;
            } else if (c == QLatin1Char('`')) {
                if (!code(html))
                    return std::nullopt;
            } else if ((c == QLatin1Char('*') || c == QLatin1Char('_')) && nestable()) {
                if (!emphasis(html))
                    return std::nullopt;
            } else if (c == QLatin1Char('[') && nestable()) {
                if (!link(html))
                    return std::nullopt;
            } else if (c == QLatin1Char('<') && autolink(html)) {
                continue;
            } else {
                appendEscaped(html, c);
                ++m_pos;
            }
        }
        if (!closer.isEmpty())
            return std::nullopt;
        return html;
    }

    bool code(QString& html)
    {
        qsizetype run = 0;
        while (at(m_pos + run) == QLatin1Char('`'))
            ++run;
        const QString fence(run, QLatin1Char('`'));
        const QStringView range = QStringView(m_text).first(m_end);
        qsizetype end = m_pos + run;
        // The closing run has exactly as many backticks.
        for (;;) {
            end = range.indexOf(fence, end);
            if (end < 0)
                return false;
            if (at(end + run) != QLatin1Char('`'))
                break;
            while (at(end) == QLatin1Char('`'))
                ++end;
        }
        html += QLatin1String("<code>") + escaped(QStringView(m_text).mid(m_pos + run, end - m_pos - run)) +
                QLatin1String("</code>");
        m_pos = end + run;
        return true;
    }

    bool emphasis(QString& html)
    {
        const QChar c = m_text[m_pos];
        const bool twice = at(m_pos + 1) == c;
        for (const int length : {twice ? 2 : 1, 1}) {
            if (!opens(c, length))
                continue;
            const QString marker(length, c);
            m_pos += length;
            ++m_depth;
            const std::optional<QString> inner = until(marker);
            --m_depth;
            if (!inner)
                return false;
            const QLatin1String tag = length == 2 ? QLatin1String("b") : QLatin1String("i");
            html += QLatin1Char('<') + tag + QLatin1Char('>') + *inner + QLatin1String("</") + tag +
                    QLatin1Char('>');
            return true;
        }
        // A marker that opens nothing, such as "2 * 3", is just the character.
        appendEscaped(html, c);
        ++m_pos;
        return true;
    }

    /// `[text](address)`; a bracket that starts no link stays literal, an address never closed fails.
    bool link(QString& html)
    {
        const qsizetype close = m_brackets[size_t(m_pos)];
        if (close < 0 || close >= m_end || at(close + 1) != QLatin1Char('(')) {
            html += QLatin1Char('[');
            ++m_pos;
            return true;
        }
        // The address may hold balanced parentheses, as Wikipedia's do.
        qsizetype end = close + 2;
        qsizetype parens = 1;
        for (; end < m_end; ++end) {
            const QChar c = m_text[end];
            if (c.isSpace())
                return false;
            if (c == QLatin1Char('('))
                ++parens;
            else if (c == QLatin1Char(')') && --parens == 0)
                break;
        }
        if (end >= m_end)
            return false;
        const QString address = m_text.mid(close + 2, end - close - 2);
        Parser label(m_text, m_brackets, m_pos + 1, close, m_depth + 1);
        const std::optional<QString> text = label.document();
        if (!text)
            return false;
        html += QLatin1String("<a href=\"") + escaped(address) + QLatin1String("\">") + *text +
                QLatin1String("</a>");
        m_pos = end + 1;
        return true;
    }

    /// `<scheme:address>` with no spaces inside; anything else starting with "<" is literal. The
    /// scan stops at the first space or "<", so a run of "<" costs one look at each.
    bool autolink(QString& html)
    {
        qsizetype end = m_pos + 1;
        while (end < m_end && !m_text[end].isSpace() && m_text[end] != QLatin1Char('<') &&
               m_text[end] != QLatin1Char('>'))
            ++end;
        if (end >= m_end || m_text[end] != QLatin1Char('>'))
            return false;
        const QString inside = m_text.mid(m_pos + 1, end - m_pos - 1);
        const qsizetype colon = inside.indexOf(QLatin1Char(':'));
        if (colon < 2 || !inside[0].isLetter())
            return false;
        html += QLatin1String("<a href=\"") + escaped(inside) + QLatin1String("\">") + escaped(inside) +
                QLatin1String("</a>");
        m_pos = end + 1;
        return true;
    }

    const QString& m_text;
    const std::vector<qsizetype>& m_brackets;
    const qsizetype m_begin;
    const qsizetype m_end;
    qsizetype m_pos;
    int m_depth;
};

} // namespace

namespace InlineMarkdown {

std::optional<QString> toHtml(const QString& text)
{
    const std::vector<qsizetype> brackets = matchBrackets(text);
    return Parser(text, brackets, 0, text.size(), 0).document();
}

QString plainHtml(const QString& text)
{
    return escaped(text);
}

} // namespace InlineMarkdown
