/*
 * Builds a zip file with libarchive from a list of named sources. Control runs in two passes:
 * gather() first walks each source and records names, stat data and link targets, then
 * writeEntries() turns that list into headers and streams file contents through one shared buffer.
 * The sizes recorded in the first pass serve both the progress total and the headers, so they bind
 * what the second pass writes. A failure or a cancellation travels back as a reason string, and
 * the unfinished file is removed.
 */
#include "actions/ziparchive.h"

#include "actions/jobcontrol.h"

#include <QFile>
#include <QSet>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Size of the copy buffer, 1,048,576 bytes; it bounds each read, and so how long a cancellation
// waits between checks.
constexpr size_t kChunk = 1 << 20;

struct Entry
{
    fs::path path;
    /// The name in the archive, in UTF-8; folders end with "/".
    std::string name;
    // Taken once by gather(); its size goes into the header and limits what writeData() copies.
    struct stat info = {};
    // The target of a symbolic link; empty for files and folders.
    std::string link;
};

// A name from the disk as UTF-8: bytes that are not UTF-8 become replacement characters.
std::string utf8(const std::string& bytes)
{
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())).toStdString();
}

// Collects the entries of the tree at `path`; false when some part of it cannot be read.
bool gather(const fs::path& path, const std::string& name, std::vector<Entry>& entries)
{
    Entry entry;
    entry.path = path;
    entry.name = name;
    // lstat() describes a link itself instead of following it, so a link back to a parent folder
    // cannot make the walk endless.
    if (::lstat(path.c_str(), &entry.info) != 0)
        return false;
    if (S_ISLNK(entry.info.st_mode)) {
        std::error_code code;
        entry.link = fs::read_symlink(path, code).string();
        if (code)
            return false;
        entry.link = utf8(entry.link);
        entries.push_back(std::move(entry));
        return true;
    }
    if (S_ISREG(entry.info.st_mode)) {
        if (::access(path.c_str(), R_OK) != 0)
            return false;
        entries.push_back(std::move(entry));
        return true;
    }
    // Sockets, pipes and devices have no contents to store; one of them fails the whole tree.
    if (!S_ISDIR(entry.info.st_mode))
        return false;
    entry.name += '/';
    // Copied before the move below empties the entry: "photos" becomes "photos/", and a child is
    // then named "photos/a.jpg".
    const std::string prefix = entry.name;
    // The folder goes in ahead of its children, which also keeps an empty folder in the archive.
    entries.push_back(std::move(entry));
    std::error_code code;
    std::vector<fs::path> children;
    for (fs::directory_iterator it(path, code), end; !code && it != end; it.increment(code))
        children.push_back(it->path());
    if (code)
        return false;
    // Directory iteration has no defined order; sorting makes the entry order repeatable.
    std::sort(children.begin(), children.end());
    // Stops at the first child that fails. Entries added before it stay in the list, so a caller
    // must discard the list on false.
    return std::all_of(children.cbegin(), children.cend(), [&](const fs::path& child) {
        return gather(child, prefix + utf8(child.filename().string()), entries);
    });
}

// Lets unique_ptr release the archive on every early return; freeing also closes one that is still
// open.
struct ArchiveFree
{
    void operator()(archive* a) const { archive_write_free(a); }
};
struct EntryFree
{
    void operator()(archive_entry* e) const { archive_entry_free(e); }
};

constexpr const char* kCancelled = "cancelled";

// Copies one regular file into the entry whose header was just written. It returns false with the
// reason in `error`, and closes the descriptor on each path.
bool writeData(archive* a, const Entry& entry, std::vector<char>& buffer, JobControl* control,
               std::string& error)
{
    // O_NOFOLLOW makes the open fail if the file was replaced by a link since gather() saw it,
    // instead of zipping the link's target.
    const int fd = ::open(entry.path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // Exactly the size the header announced, even when the file grows meanwhile.
    off_t left = entry.info.st_size;
    while (left > 0) {
        if (control && control->isCancelled()) {
            error = kCancelled;
            ::close(fd);
            return false;
        }
        // Never asks for more than is left: with full reads, a file of 2,500,000 bytes takes
        // 1,048,576, 1,048,576 and then 402,848. An empty file skips the loop.
        const ssize_t got = ::read(fd, buffer.data(), size_t(std::min<off_t>(left, off_t(buffer.size()))));
        if (got < 0 && errno == EINTR)
            continue;
        // Zero means the file ended before the size in the header was reached, so the entry could
        // not be completed as announced.
        if (got <= 0) {
            error = got == 0 ? "the file shrank while it was zipped" : std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (archive_write_data(a, buffer.data(), size_t(got)) != got) {
            error = archive_error_string(a) ? archive_error_string(a) : "write failed";
            ::close(fd);
            return false;
        }
        left -= got;
        // Counts bytes read, before compression, in the same unit as the total set by write().
        if (control)
            control->advance(got);
    }
    ::close(fd);
    return true;
}

bool writeEntries(const std::vector<Entry>& entries, const QString& archivePath, JobControl* control,
                  std::string& error)
{
    const std::unique_ptr<archive, ArchiveFree> a(archive_write_new());
    if (archive_write_set_format_zip(a.get()) != ARCHIVE_OK ||
        archive_write_set_format_option(a.get(), "zip", "hdrcharset", "UTF-8") != ARCHIVE_OK ||
        archive_write_open_filename(a.get(), QFile::encodeName(archivePath).constData()) != ARCHIVE_OK) {
        error = archive_error_string(a.get()) ? archive_error_string(a.get()) : "cannot create the archive";
        return false;
    }
    std::vector<char> buffer(kChunk);
    for (const Entry& entry : entries) {
        if (control && control->isCancelled()) {
            error = kCancelled;
            return false;
        }
        // A fresh header for each entry, so no link target or size carries over from the previous
        // one.
        const std::unique_ptr<archive_entry, EntryFree> header(archive_entry_new());
        archive_entry_set_pathname_utf8(header.get(), entry.name.c_str());
        archive_entry_set_mode(header.get(), entry.info.st_mode);
        archive_entry_set_mtime(header.get(), entry.info.st_mtim.tv_sec, entry.info.st_mtim.tv_nsec);
        // lstat() reports sizes for folders and links too, but no data follows their headers, so
        // they announce 0.
        if (S_ISREG(entry.info.st_mode))
            archive_entry_set_size(header.get(), entry.info.st_size);
        else
            archive_entry_set_size(header.get(), 0);
        if (S_ISLNK(entry.info.st_mode))
            archive_entry_set_symlink_utf8(header.get(), entry.link.c_str());
        // Deflating a compressed format again costs time for little gain, so "photo.JPG" is stored
        // and "notes.txt" deflated. The setting belongs to the archive, not the entry, so it is
        // set either way each time, and before the header is written.
        const bool store = S_ISREG(entry.info.st_mode) &&
                           ZipArchive::isCompressed(QString::fromStdString(entry.path.filename().string()));
        if (store)
            archive_write_zip_set_compression_store(a.get());
        else
            archive_write_zip_set_compression_deflate(a.get());
        if (archive_write_header(a.get(), header.get()) != ARCHIVE_OK) {
            error = archive_error_string(a.get()) ? archive_error_string(a.get()) : "cannot write an entry";
            return false;
        }
        if (S_ISREG(entry.info.st_mode) && !writeData(a.get(), entry, buffer, control, error))
            return false;
        if (archive_write_finish_entry(a.get()) != ARCHIVE_OK) {
            error = archive_error_string(a.get()) ? archive_error_string(a.get()) : "cannot finish an entry";
            return false;
        }
    }
    // Closing writes the zip's central directory, without which the file is incomplete. Done here
    // because the deleter would drop the error.
    if (archive_write_close(a.get()) != ARCHIVE_OK) {
        error = archive_error_string(a.get()) ? archive_error_string(a.get()) : "cannot finish the archive";
        return false;
    }
    return true;
}

} // namespace

namespace ZipArchive {

// Judges by the last suffix alone, ignoring case; the contents are not read.
bool isCompressed(const QString& name)
{
    static const QSet<QString> kinds{
        QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("png"),  QStringLiteral("gif"),
        QStringLiteral("webp"), QStringLiteral("heic"), QStringLiteral("heif"), QStringLiteral("avif"),
        QStringLiteral("jxl"),  QStringLiteral("mp4"),  QStringLiteral("m4v"),  QStringLiteral("mov"),
        QStringLiteral("mkv"),  QStringLiteral("webm"), QStringLiteral("avi"),  QStringLiteral("mp3"),
        QStringLiteral("m4a"),  QStringLiteral("aac"),  QStringLiteral("ogg"),  QStringLiteral("opus"),
        QStringLiteral("flac"), QStringLiteral("zip"),  QStringLiteral("gz"),   QStringLiteral("tgz"),
        QStringLiteral("xz"),   QStringLiteral("txz"),  QStringLiteral("bz2"),  QStringLiteral("zst"),
        QStringLiteral("7z"),   QStringLiteral("rar"),  QStringLiteral("jar"),  QStringLiteral("apk"),
        QStringLiteral("docx"), QStringLiteral("xlsx"), QStringLiteral("pptx"), QStringLiteral("odt"),
        QStringLiteral("ods"),  QStringLiteral("odp"),  QStringLiteral("epub"), QStringLiteral("deb"),
    };
    // A dot at position 0 marks a hidden file, not a suffix: ".zip" gives false, while
    // "backup.tar.gz" gives true through "gz". Without a dot the index is -1, also false.
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 && kinds.contains(name.mid(dot + 1).toLower());
}

bool write(const QList<Source>& sources, const QString& archive, QString* error, JobControl* control)
{
    std::vector<Entry> entries;
    for (const Source& source : sources) {
        // Gathered apart from the rest, so a source that fails halfway adds none of its entries.
        std::vector<Entry> item;
        if (gather(fs::path(QFile::encodeName(source.path).toStdString()), source.name.toStdString(), item))
            entries.insert(entries.end(), std::make_move_iterator(item.begin()),
                           std::make_move_iterator(item.end()));
    }
    // Set before any data is written, so progress has its end point from the start. Folders and
    // links count as nothing.
    if (control) {
        qint64 total = 0;
        for (const Entry& entry : entries)
            total += S_ISREG(entry.info.st_mode) ? qint64(entry.info.st_size) : 0;
        control->setTotal(total);
    }
    std::string reason;
    if (writeEntries(entries, archive, control, reason))
        return true;
    // writeEntries() has released the archive by now, so nothing writes to the file after its
    // removal.
    QFile::remove(archive);
    if (error)
        *error = QString::fromStdString(reason);
    return false;
}

} // namespace ZipArchive
