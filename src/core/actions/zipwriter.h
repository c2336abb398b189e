#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

// The zip format itself: local headers, data already compressed by the caller, the central
// directory, with zip64 records where sizes, offsets or the count need them. Entries are written one
// after another; one whose sizes are not known when it starts has its header completed in place once
// it ends. Not thread-safe: one writer, on one thread.
class ZipWriter
{
public:
    enum class Method : std::uint16_t
    {
        Store = 0,
        Deflate = 8
    };

    struct Entry
    {
        /// The name in UTF-8; folders end with "/".
        std::string name;
        /// The file's type and permission bits, as lstat gives them.
        mode_t mode = 0;
        std::time_t modified = 0;
        Method method = Method::Store;
        /// The uncompressed size, or an upper bound of it when it is not known yet: it decides
        /// whether the local header carries zip64 sizes.
        std::uint64_t sizeBound = 0;
    };

    struct Sums
    {
        std::uint32_t crc = 0;
        std::uint64_t compressed = 0;
        std::uint64_t size = 0;
    };

    ZipWriter() = default;
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    /// Creates (or truncates) the archive at `path`.
    bool open(const std::string& path);
    /// Starts an entry whose data follows.
    bool begin(const Entry& entry);
    /// More of the current entry's data, compressed as its method says.
    bool append(std::string_view bytes);
    /// Ends the current entry with its checksum and sizes.
    bool end(const Sums& sums);
    /// Writes the central directory and closes the file, its size checked against what was written.
    bool finish();

    /// Why the last call failed.
    const std::string& error() const { return m_error; }

private:
    struct Record
    {
        Entry entry;
        Sums sums;
        std::uint64_t offset = 0;
        bool zip64Local = false;
    };

    bool writeOut(const char* data, size_t left);
    bool flush();
    bool write(std::string_view bytes);
    bool fail(const char* what);

    int m_fd = -1;
    std::uint64_t m_offset = 0;
    std::string m_buffer;
    std::vector<Record> m_records;
    std::uint64_t m_appended = 0;
    std::string m_error;
};
