/*
 * Filters an INI file line by line in one pass, copying the lines that pass and counting the rest.
 * Each line is judged on its own, except that entries also depend on whether the last bracketed
 * line examined was a proper header.
 */
#include "core/platform/settingsrepair.h"

#include <QList>

namespace {

bool hasControl(QByteArrayView line)
{
    for (const char c : line) {
        // Unsigned, so that UTF-8 bytes from 0x80 up are not taken for negative values below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && byte != '\t') || byte == 0x7f)
            return true;
    }
    return false;
}

bool isHeader(QByteArrayView line)
{
    if (line.size() < 3 || !line.startsWith('[') || !line.endsWith(']'))
        return false;
    const QByteArrayView name = line.sliced(1, line.size() - 2);
    return !name.contains('[') && !name.contains(']') && !name.trimmed().isEmpty();
}

// Quotes open and close in pairs; a backslash takes the character after it as it is.
bool quotesClose(QByteArrayView value)
{
    bool open = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // Skips the escaped character, so the value "a\"b" with its outer quotes counts two
        // quotes, not three, and closes.
        if (value[i] == '\\')
            ++i;
        else if (value[i] == '"')
            open = !open;
    }
    return !open;
}

bool isEntry(QByteArrayView line)
{
    const qsizetype equals = line.indexOf('=');
    return equals > 0 && !line.first(equals).trimmed().isEmpty() && quotesClose(line.sliced(equals + 1));
}

} // namespace

namespace SettingsRepair {

Result readableLines(QByteArrayView file)
{
    Result result;
    if (file.startsWith("\xef\xbb\xbf")) {
        file = file.sliced(3);
        ++result.dropped;
    }
    // True from the start, so entries ahead of the first header are kept.
    bool sectionReads = true;
    for (qsizetype start = 0; start < file.size();) {
        qsizetype end = file.indexOf('\n', start);
        if (end < 0)
            end = file.size();
        QByteArrayView line = file.sliced(start, end - start);
        start = end + 1;
        // Must come before the control check, which would otherwise reject each line of a CRLF
        // file.
        if (line.endsWith('\r'))
            line.chop(1);
        const QByteArrayView trimmed = line.trimmed();
        // Comments are left out too: Qt's reader takes a "#" line for a key without a value.
        bool keep = false;
        if (hasControl(line) || trimmed.startsWith(';') || trimmed.startsWith('#')) {
            keep = false;
        } else if (trimmed.isEmpty()) {
            keep = true;
        } else if (trimmed.startsWith('[')) {
            // The verdict outlasts this line: after "[broken", entries are dropped until a header
            // passes, instead of joining the section before.
            sectionReads = isHeader(trimmed);
            keep = sectionReads;
        } else {
            keep = sectionReads && isEntry(trimmed);
        }
        if (keep) {
            // Copies the untrimmed line; a last line without a newline gains one, and CRLF becomes
            // LF, neither counted as dropped.
            result.kept.append(line.data(), line.size());
            result.kept.append('\n');
        } else {
            ++result.dropped;
        }
    }
    return result;
}

} // namespace SettingsRepair
