#pragma once

#include <QList>
#include <QString>

class JobControl;

// Zip files written in-process, their entries compressed on every core. Blocking: call it off the
// main thread.
namespace ZipArchive {

struct Source
{
    /// What goes in: a file, a folder with everything in it, or a symbolic link (stored as a link).
    QString path;
    /// Its name at the archive's top level.
    QString name;
};

/// Writes `sources` into a new zip file at `archive`, names in UTF-8, with zip64 records where the
/// sizes need them. Files already compressed (JPEG, PNG, HEIC, MP4, zip, gz, xz, …) are stored as
/// they are; everything else is deflated. A source that cannot be read whole beforehand is left
/// out, as a failed staged copy would be. False, with nothing left at `archive`, when the archive
/// could not be written. `control`, when given, is told the bytes to read and read, and a cancel
/// through it stops within a chunk: false, with nothing left at `archive`.
bool write(const QList<Source>& sources, const QString& archive, QString* error = nullptr,
           JobControl* control = nullptr);

/// Whether a file of this name is compressed already, so that deflating it again gains nothing.
bool isCompressed(const QString& name);

} // namespace ZipArchive
