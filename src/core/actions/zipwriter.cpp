/*
 * Builds a zip archive in one forward pass over a file descriptor, patching only the local headers
 * afterwards. The calls run in a fixed order: open, then begin, append and end for each entry,
 * then finish. Bytes pass through a 1 MiB buffer, while m_offset counts those written and those
 * still buffered, so it is the archive position of the next byte. Each begin stores a record with
 * its header's position; end completes it, and finish turns the records into the central
 * directory. Failures return false with the reason kept as text, and the unfinished file stays on
 * disk for the caller to deal with.
 */
#include "core/actions/zipwriter.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// In a 32-bit field this value means "look in the zip64 data", so a real size or offset equal to
// it needs zip64 too. That is why the tests below use >= and not >.
constexpr std::uint32_t kMax32 = 0xFFFFFFFFu;
constexpr std::uint16_t kMax16 = 0xFFFFu;
// Bytes gathered before a write: headers and small entries go out together.
constexpr size_t kBuffered = 1 << 20;
// Deflate's stored blocks add 5 bytes in 65,535, so data near 4 GiB may outgrow 32 bits.
constexpr std::uint64_t kZip64Bound = 0xFF000000u;
constexpr std::uint16_t kUtf8Names = 1 << 11;
constexpr std::uint16_t kMadeByUnix = 3 << 8;

// The put functions append in little-endian order whatever the machine's own order: 0x04034b50
// goes out as 50 4b 03 04.
void put16(std::string& out, std::uint16_t value)
{
    out += char(value & 0xFF);
    out += char(value >> 8);
}

void put32(std::string& out, std::uint32_t value)
{
    put16(out, std::uint16_t(value & 0xFFFF));
    put16(out, std::uint16_t(value >> 16));
}

void put64(std::string& out, std::uint64_t value)
{
    put32(out, std::uint32_t(value & kMax32));
    put32(out, std::uint32_t(value >> 32));
}

// Unlike the put functions, these overwrite bytes already there, so the caller provides the room:
// 4 bytes here, 8 for set64.
void set32(char* at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = char((value >> (8 * i)) & 0xFF);
}

void set64(char* at, std::uint64_t value)
{
    set32(at, std::uint32_t(value & kMax32));
    set32(at + 4, std::uint32_t(value >> 32));
}

std::uint32_t clamp32(std::uint64_t value)
{
    return value >= kMax32 ? kMax32 : std::uint32_t(value);
}

// The MS-DOS date and time of the headers, in local time as unzip reads them back; 1980 at the
// earliest, which is where that format starts.
std::uint32_t dosTime(std::time_t time)
{
    std::tm local = {};
    if (!localtime_r(&time, &local) || local.tm_year < 80)
        return (1 << 21) | (1 << 16);
    // The date sits in the upper 16 bits and the time in the lower. Seconds are halved to fit five
    // bits, so an odd one is lost. 2024-05-17 13:45:30 gives 0x58B1 for the date and 0x6DAF for
    // the time.
    return std::uint32_t(local.tm_year - 80) << 25 | std::uint32_t(local.tm_mon + 1) << 21 |
           std::uint32_t(local.tm_mday) << 16 | std::uint32_t(local.tm_hour) << 11 |
           std::uint32_t(local.tm_min) << 5 | std::uint32_t(local.tm_sec / 2);
}

// The modification time to the second ("UT"), which unzip restores as it is.
void putTimestamp(std::string& out, std::time_t time)
{
    // A time outside 32 unsigned bits gets no block at all, leaving the reader with the MS-DOS
    // time only.
    if (time < 0 || std::uint64_t(time) > kMax32)
        return;
    put16(out, 0x5455);
    // Five bytes follow: a flag byte saying that only the modification time is present, then the
    // time itself.
    put16(out, 5);
    out += char(1);
    put32(out, std::uint32_t(time));
}

} // namespace

ZipWriter::~ZipWriter()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool ZipWriter::fail(const char* what)
{
    m_error = std::string(what) + ": " + std::strerror(errno);
    return false;
}

bool ZipWriter::open(const std::string& path)
{
    m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (m_fd < 0)
        return fail("cannot create the archive");
    m_buffer.reserve(kBuffered);
    return true;
}

bool ZipWriter::writeOut(const char* data, size_t left)
{
    while (left > 0) {
        const ssize_t done = ::write(m_fd, data, left);
        if (done < 0 && errno == EINTR)
            continue;
        // A write of zero bytes sets no errno, so one is supplied for fail() to report.
        if (done <= 0) {
            if (done == 0)
                errno = ENOSPC;
            return fail("cannot write the archive");
        }
        data += done;
        left -= size_t(done);
    }
    return true;
}

bool ZipWriter::flush()
{
    if (!writeOut(m_buffer.data(), m_buffer.size()))
        return false;
    m_buffer.clear();
    return true;
}

bool ZipWriter::write(std::string_view bytes)
{
    // Whenever a large piece bypasses the buffer, any bytes waiting there make this sum exceed the
    // limit and are flushed first, which keeps the archive in order.
    if (m_buffer.size() + bytes.size() > kBuffered && !flush())
        return false;
    // Large pieces go out as they are rather than through the buffer.
    if (bytes.size() < kBuffered)
        m_buffer.append(bytes);
    else if (!writeOut(bytes.data(), bytes.size()))
        return false;
    m_offset += bytes.size();
    return true;
}

bool ZipWriter::begin(const Entry& entry)
{
    // m_offset is taken before the header is written, so it is where this entry's local header
    // starts.
    Record record{entry, {}, m_offset, entry.sizeBound >= kZip64Bound};
    std::string header;
    put32(header, 0x04034b50);
    put16(header, record.zip64Local ? 45 : 20);
    put16(header, kUtf8Names);
    put16(header, std::uint16_t(entry.method));
    const std::uint32_t time = dosTime(entry.modified);
    put16(header, std::uint16_t(time & 0xFFFF));
    put16(header, std::uint16_t(time >> 16));
    // Checksum and sizes are filled in by end().
    put32(header, 0);
    put32(header, record.zip64Local ? kMax32 : 0);
    put32(header, record.zip64Local ? kMax32 : 0);
    std::string extra;
    // The zip64 block must come first in the extra field, since end() finds its sizes by a fixed
    // distance from the name.
    if (record.zip64Local) {
        put16(extra, 0x0001);
        put16(extra, 16);
        put64(extra, 0);
        put64(extra, 0);
    }
    putTimestamp(extra, entry.modified);
    // Checked before the record is stored, so a refused name never reaches the central directory.
    if (entry.name.size() > kMax16) {
        errno = ENAMETOOLONG;
        return fail("cannot write an entry");
    }
    put16(header, std::uint16_t(entry.name.size()));
    put16(header, std::uint16_t(extra.size()));
    header += entry.name;
    header += extra;
    m_records.push_back(std::move(record));
    m_appended = 0;
    return write(header);
}

bool ZipWriter::append(std::string_view bytes)
{
    m_appended += bytes.size();
    return write(bytes);
}

bool ZipWriter::end(const Sums& sums)
{
    Record& record = m_records.back();
    record.sums = sums;
    if (sums.compressed != m_appended) {
        errno = EINVAL;
        return fail("the entry's data is not of its size");
    }
    // The header's layout was fixed by sizeBound in begin(). If the bound was too low, there is no
    // room left for 64-bit sizes, so the entry fails.
    if (!record.zip64Local && (sums.size >= kMax32 || sums.compressed >= kMax32)) {
        errno = EFBIG;
        return fail("the entry outgrew its header");
    }
    // The checksum at 14, then either both sizes or the zip64 block after the name.
    std::string patch(12, '\0');
    set32(patch.data(), sums.crc);
    set32(patch.data() + 4, record.zip64Local ? kMax32 : std::uint32_t(sums.compressed));
    set32(patch.data() + 8, record.zip64Local ? kMax32 : std::uint32_t(sums.size));
    std::string sizes(16, '\0');
    // The zip64 block holds the uncompressed size first, the reverse of the 32-bit fields above.
    set64(sizes.data(), sums.size);
    set64(sizes.data() + 8, sums.compressed);
    const auto place = [this](std::uint64_t at, const std::string& bytes) {
        // Everything before this position is already in the file. A header still in the buffer is
        // changed there; one already written is patched with pwrite, which leaves the position for
        // later writes alone.
        const std::uint64_t buffered = m_offset - m_buffer.size();
        if (at >= buffered) {
            m_buffer.replace(size_t(at - buffered), bytes.size(), bytes);
            return true;
        }
        if (at + bytes.size() > buffered && !flush())
            return false;
        if (::pwrite(m_fd, bytes.data(), bytes.size(), off_t(at)) != ssize_t(bytes.size()))
            return fail("cannot complete an entry's header");
        return true;
    };
    if (!place(record.offset + 14, patch))
        return false;
    // 30 bytes of fixed header, the name, then 4 for the block's id and length: for "a.txt" the
    // sizes start 39 bytes after the header.
    return !record.zip64Local || place(record.offset + 30 + record.entry.name.size() + 4, sizes);
}

bool ZipWriter::finish()
{
    const std::uint64_t directory = m_offset;
    for (const Record& record : m_records) {
        const Entry& entry = record.entry;
        std::string extra;
        std::string zip64;
        // Only values whose 32-bit field is clamped are listed, in this order. A small entry
        // starting at 5 GiB gets a block of 8 bytes, holding just the offset.
        if (record.sums.size >= kMax32)
            put64(zip64, record.sums.size);
        if (record.sums.compressed >= kMax32)
            put64(zip64, record.sums.compressed);
        if (record.offset >= kMax32)
            put64(zip64, record.offset);
        if (!zip64.empty()) {
            put16(extra, 0x0001);
            put16(extra, std::uint16_t(zip64.size()));
            extra += zip64;
        }
        putTimestamp(extra, entry.modified);
        const bool needs64 = record.zip64Local || !zip64.empty();
        std::string header;
        put32(header, 0x02014b50);
        put16(header, kMadeByUnix | 45);
        put16(header, needs64 ? 45 : 20);
        put16(header, kUtf8Names);
        put16(header, std::uint16_t(entry.method));
        const std::uint32_t time = dosTime(entry.modified);
        put16(header, std::uint16_t(time & 0xFFFF));
        put16(header, std::uint16_t(time >> 16));
        put32(header, record.sums.crc);
        put32(header, clamp32(record.sums.compressed));
        put32(header, clamp32(record.sums.size));
        put16(header, std::uint16_t(entry.name.size()));
        put16(header, std::uint16_t(extra.size()));
        put16(header, 0);
        put16(header, 0);
        put16(header, 0);
        // The Unix mode above the MS-DOS attributes, whose folder bit some readers want.
        put32(header, std::uint32_t(entry.mode) << 16 | (S_ISDIR(entry.mode) ? 0x10 : 0));
        put32(header, clamp32(record.offset));
        header += entry.name;
        header += extra;
        if (!write(header))
            return false;
    }
    const std::uint64_t size = m_offset - directory;
    const std::uint64_t count = m_records.size();
    std::string end;
    // The count has its own 16-bit marker, so 65,535 entries already call for the zip64 records.
    if (count >= kMax16 || size >= kMax32 || directory >= kMax32) {
        const std::uint64_t record = m_offset;
        put32(end, 0x06064b50);
        // The record's length without its first 12 bytes, which are the signature and this field.
        put64(end, 44);
        put16(end, kMadeByUnix | 45);
        put16(end, 45);
        put32(end, 0);
        put32(end, 0);
        put64(end, count);
        put64(end, count);
        put64(end, size);
        put64(end, directory);
        put32(end, 0x07064b50);
        put32(end, 0);
        // The locator points back at the zip64 record, which starts where the directory ended.
        put64(end, record);
        put32(end, 1);
    }
    put32(end, 0x06054b50);
    put16(end, 0);
    put16(end, 0);
    put16(end, count >= kMax16 ? kMax16 : std::uint16_t(count));
    put16(end, count >= kMax16 ? kMax16 : std::uint16_t(count));
    put32(end, clamp32(size));
    put32(end, clamp32(directory));
    put16(end, 0);
    if (!write(end) || !flush())
        return false;
    struct stat info = {};
    if (::fstat(m_fd, &info) != 0)
        return fail("cannot check the archive");
    if (std::uint64_t(info.st_size) != m_offset) {
        errno = EIO;
        return fail("the archive is not of the size written");
    }
    // Cleared before closing, so that the destructor does not close the descriptor again even when
    // close() reports an error.
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        return fail("cannot close the archive");
    return true;
}
