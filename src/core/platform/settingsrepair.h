#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The lines of a settings file (INI, as QSettings writes it) that read as they were written. Qt's
// reader gives up on a line it cannot read in ways that cost more than that line: a NUL ends the
// file, an unclosed quote swallows the lines after it, a broken "[section" files every key after it
// under a name nobody asks for, and the file then counts as unreadable as a whole.
namespace SettingsRepair {

struct Result
{
    /// The file without the lines that do not read: section headers and "key=value" lines.
    QByteArray kept;
    /// How many lines were left out; 0 for a file as QSettings writes it.
    qsizetype dropped = 0;
};

/// Keeps blank lines, "[section]" headers, and "key=value" lines with a key, balanced quotes and
/// no control character; leaves out a byte-order mark, comments, anything else, and every key
/// under a header that does not read, up to the next one that does.
Result readableLines(QByteArrayView file);

} // namespace SettingsRepair
