/*
 * Turns a list of files, links and folder trees into one zip file. The tree of each source is
 * first gathered into a flat list of entries, which is cut into pieces, and the pieces are grouped
 * into batches. Worker threads read, checksum and compress the batches in parallel, while the
 * calling thread appends the results to the zip writer in entry order. The two sides share the
 * table of packed pieces and the counters of batches handed out and written, under one mutex with
 * two condition variables. A read error, a writer error or a cancel ends the run, after which the
 * output file is removed and the reason handed back.
 */
#include "core/actions/ziparchive.h"

#include "core/actions/jobcontrol.h"
#include "core/actions/zipwriter.h"

#include <QFile>
#include <QSet>

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One thing to be put in the archive. Its lstat data is taken once while gathering, and the later
// steps go by that type and size, so pieces, progress total and header agree even if the file
// changes on disk meanwhile.
struct Entry
{
    fs::path path;
    /// The name in the archive, in UTF-8; folders end with "/".
    std::string name;
    struct stat info = {};
    // The target of a symbolic link, which becomes the entry's content; empty for files and
    // folders.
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
    // lstat rather than stat, so that a link is archived as a link and a tree with links that
    // point back into it cannot make the recursion endless.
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
    // Sockets, pipes and devices have no content to archive, so they count as unreadable and make
    // the whole gather fail.
    if (!S_ISDIR(entry.info.st_mode))
        return false;
    entry.name += '/';
    // Copied before the entry is moved into the list. The folder goes in ahead of its children: a
    // folder "a" holding "b.txt" gives "a/" and then "a/b.txt".
    const std::string prefix = entry.name;
    entries.push_back(std::move(entry));
    std::error_code code;
    std::vector<fs::path> children;
    for (fs::directory_iterator it(path, code), end; !code && it != end; it.increment(code))
        children.push_back(it->path());
    if (code)
        return false;
    // Directory iteration has no defined order; sorting makes the order of entries repeatable.
    std::sort(children.begin(), children.end());
    return std::all_of(children.cbegin(), children.cend(), [&](const fs::path& child) {
        return gather(child, prefix + utf8(child.filename().string()), entries);
    });
}

// Files up to this size are read and deflated whole, by libdeflate; larger ones in pieces of kPiece,
// each deflated on its own with the 32 KiB before it as its dictionary (as pigz does), by zlib, whose
// streams can end a piece without ending the entry.
constexpr std::uint64_t kWhole = 4 << 20;
constexpr std::uint64_t kPiece = 1 << 20;
constexpr std::uint64_t kWindow = 32 << 10;
// The bytes read and not yet written, over all threads: what bounds the memory, whatever the tree.
constexpr std::uint64_t kInFlight = 48 << 20;
constexpr int kLevel = 6;
constexpr const char* kCancelled = "cancelled";

// A stretch of one entry's bytes. `first` and `last` tell the writer when to begin and end the
// entry; an entry that is not split has both set.
struct Piece
{
    size_t entry = 0;
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
    bool first = true;
    bool last = true;
};

// What a worker hands to the writer for one piece. The checksum and `size` describe the bytes
// before compression, `data` holds them as they go into the archive, and a non-empty `error` means
// the rest is not to be used.
struct Packed
{
    std::string data;
    std::uint32_t crc = 0;
    std::uint64_t size = 0;
    ZipWriter::Method method = ZipWriter::Method::Store;
    std::string error;
};

bool isPieced(const Entry& entry)
{
    return S_ISREG(entry.info.st_mode) && std::uint64_t(entry.info.st_size) > kWhole;
}

// Reads `length` bytes at `offset`; an error when the file has fewer.
bool readAt(const Entry& entry, std::uint64_t offset, std::uint64_t length, std::string& bytes,
            std::string& error)
{
    // Empty files and folders are not opened at all.
    if (length == 0)
        return true;
    // O_NOFOLLOW makes the open fail if a link has taken the file's place since it was gathered,
    // rather than reading the link's target.
    const int fd = ::open(entry.path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    bytes.resize(size_t(length));
    std::uint64_t done = 0;
    while (done < length) {
        // pread may return less than was asked for, so the loop goes on from where it stopped.
        // Bytes added to the file after it was gathered lie beyond `length` and are left out.
        const ssize_t got = ::pread(fd, bytes.data() + done, size_t(length - done), off_t(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            error = got == 0 ? "the file shrank while it was zipped" : std::strerror(errno);
            ::close(fd);
            return false;
        }
        done += std::uint64_t(got);
    }
    ::close(fd);
    return true;
}

// `bytes` as deflate's stored blocks, the stream's last when `last`.
std::string storedBlocks(std::string_view bytes, bool last)
{
    // A stored block is a five-byte header and at most 65535 bytes: a byte with the final flag,
    // the length low byte first, then the length's complement. For example, 70000 bytes become
    // blocks of 65535 and 4465, the second with length bytes 71 11 and complement 8E EE in hex.
    // The header can be written as whole bytes because each piece starts on a byte boundary.
    std::string out;
    out.reserve(bytes.size() + (bytes.size() / 65535 + 1) * 5);
    do {
        const size_t length = std::min<size_t>(bytes.size(), 65535);
        // Only the block that takes the remaining bytes of the stream's last piece may carry the
        // final flag; a reader stops at the first block that has it.
        const bool final = last && length == bytes.size();
        out += char(final ? 1 : 0);
        out += char(length & 0xFF);
        out += char(length >> 8);
        out += char(~length & 0xFF);
        out += char((~length >> 8) & 0xFF);
        out.append(bytes.substr(0, length));
        bytes.remove_prefix(length);
    } while (!bytes.empty());
    return out;
}

// What one thread keeps from piece to piece.
class Packer
{
public:
    Packer() : m_whole(libdeflate_alloc_compressor(kLevel)), m_probe(libdeflate_alloc_compressor(1))
    {
        // Negative window bits ask zlib for raw deflate without its own header and trailer, which
        // is the form a zip entry holds. If this fails, large files are still written, as stored
        // blocks.
        m_ready = m_whole && deflateInit2(&m_stream, kLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~Packer()
    {
        if (m_ready)
            deflateEnd(&m_stream);
        if (m_whole)
            libdeflate_free_compressor(m_whole);
        if (m_probe)
            libdeflate_free_compressor(m_probe);
    }
    // The compressors and the zlib state are raw handles freed in the destructor, so a copy would
    // free them twice.
    Packer(const Packer&) = delete;
    Packer& operator=(const Packer&) = delete;

    // Packs one piece according to the entry's type. A link's content is its target; a folder
    // falls through both branches and yields an empty stored result. Runs on several threads at
    // once, each with its own Packer, and changes nothing in the entry.
    Packed pack(const Entry& entry, const Piece& piece)
    {
        Packed packed;
        if (S_ISLNK(entry.info.st_mode)) {
            packed.data = entry.link;
            packed.size = packed.data.size();
            packed.crc = std::uint32_t(libdeflate_crc32(0, packed.data.data(), packed.data.size()));
        } else if (S_ISREG(entry.info.st_mode)) {
            const bool store =
                ZipArchive::isCompressed(QString::fromStdString(entry.path.filename().string()));
            // How many bytes before the piece to read along as its dictionary. The first piece has
            // offset 0 and so gets none, and the subtraction below cannot go under zero. Stored
            // files get none either, which is why their buffer can be handed on whole.
            const std::uint64_t window = store || !isPieced(entry) ? 0 : std::min(kWindow, piece.offset);
            std::string bytes;
            if (!readAt(entry, piece.offset - window, piece.length + window, bytes, packed.error))
                return packed;
            // The dictionary bytes belong to the previous piece, so they are kept out of the size
            // and the checksum.
            const std::string_view data = std::string_view(bytes).substr(size_t(window));
            packed.size = data.size();
            packed.crc = std::uint32_t(libdeflate_crc32(0, data.data(), data.size()));
            if (store)
                packed.data = std::move(bytes);
            else if (!isPieced(entry))
                deflateWhole(data, std::move(bytes), packed);
            else
                deflatePiece(std::string_view(bytes).substr(0, size_t(window)), data, piece.last, packed);
        }
        return packed;
    }

private:
    // Whether a few samples of `data` spread over it all fail to shrink by 3 %, as random data and
    // what is compressed already do: deflating it whole would cost as much as text and gain nothing.
    bool looksIncompressible(std::string_view data)
    {
        constexpr size_t kSample = 16 << 10;
        constexpr size_t kSamples = 4;
        // Below 256 KiB the test is skipped, as the four samples would be a large share of the
        // data.
        if (!m_probe || data.size() < kSamples * kSample * 4)
            return false;
        char out[kSample];
        // The samples are spaced so that the first starts at the beginning and the last finishes
        // at the end: for 1 MiB they start at 0, 344064, 688128 and 1032192. Each gets an output
        // buffer of 15892 bytes for its 16384; libdeflate returns 0 when the result does not fit,
        // and one sample that fits settles that the data is worth deflating.
        for (size_t i = 0; i < kSamples; ++i) {
            const std::string_view sample =
                data.substr((data.size() - kSample) * i / (kSamples - 1), kSample);
            if (libdeflate_deflate_compress(m_probe, sample.data(), sample.size(), out, kSample * 97 / 100) !=
                0)
                return false;
        }
        return true;
    }

    // `data` is a view into `bytes`, so `bytes` may be moved away only once `data` is no longer
    // needed. Where it is moved, `packed.method` keeps its default, Store.
    void deflateWhole(std::string_view data, std::string&& bytes, Packed& packed)
    {
        if (looksIncompressible(data)) {
            packed.data = std::move(bytes);
            return;
        }
        packed.data.resize(libdeflate_deflate_compress_bound(m_whole, data.size()));
        const size_t size = libdeflate_deflate_compress(m_whole, data.data(), data.size(), packed.data.data(),
                                                        packed.data.size());
        // Stored when deflating gains nothing.
        if (size == 0 || size >= data.size()) {
            packed.data = std::move(bytes);
            return;
        }
        packed.data.resize(size);
        packed.method = ZipWriter::Method::Deflate;
    }

    void deflatePiece(std::string_view dictionary, std::string_view data, bool last, Packed& packed)
    {
        // Set whatever happens below, because the entry's header is written from its first piece
        // and the method must hold for all the others. A piece that does not shrink is therefore
        // wrapped in stored blocks, which are valid deflate, rather than switched to Store.
        packed.method = ZipWriter::Method::Deflate;
        if (!m_ready || looksIncompressible(data)) {
            packed.data = storedBlocks(data, last);
            return;
        }
        // One stream is reused for piece after piece; the reset drops the earlier piece's history,
        // and the dictionary must be set after it and before any input.
        deflateReset(&m_stream);
        if (!dictionary.empty())
            deflateSetDictionary(&m_stream, reinterpret_cast<const Bytef*>(dictionary.data()),
                                 uInt(dictionary.size()));
        // The extra bytes leave room for the empty block that a sync flush appends.
        packed.data.resize(deflateBound(&m_stream, uLong(data.size())) + 16);
        m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        m_stream.avail_in = uInt(data.size());
        m_stream.next_out = reinterpret_cast<Bytef*>(packed.data.data());
        m_stream.avail_out = uInt(packed.data.size());
        // Z_SYNC_FLUSH ends the output on a byte boundary without a final block, so the next
        // piece's output can simply be appended; Z_FINISH closes the stream on the last piece.
        const int status = deflate(&m_stream, last ? Z_FINISH : Z_SYNC_FLUSH);
        const size_t size = packed.data.size() - m_stream.avail_out;
        if ((status != Z_OK && status != Z_STREAM_END) || m_stream.avail_in != 0 || size >= data.size()) {
            packed.data = storedBlocks(data, last);
            return;
        }
        packed.data.resize(size);
    }

    libdeflate_compressor* m_whole;
    libdeflate_compressor* m_probe;
    z_stream m_stream = {};
    bool m_ready = false;
};

// Cuts the entries into pieces, keeping their order. An unsplit entry gets one piece even when it
// has no bytes, or its header would not be written. A file of 5 MiB and one byte gives six pieces,
// the last one byte long.
std::vector<Piece> piecesOf(const std::vector<Entry>& entries)
{
    std::vector<Piece> pieces;
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::uint64_t size =
            S_ISREG(entries[i].info.st_mode) ? std::uint64_t(entries[i].info.st_size) : 0;
        if (!isPieced(entries[i])) {
            pieces.push_back({i, 0, size, true, true});
            continue;
        }
        for (std::uint64_t offset = 0; offset < size; offset += kPiece)
            pieces.push_back(
                {i, offset, std::min(kPiece, size - offset), offset == 0, offset + kPiece >= size});
    }
    return pieces;
}

// Consecutive pieces packed by one thread at a time: small files together, so that handing them out
// costs little beside zipping them.
struct Batch
{
    size_t first = 0;
    size_t end = 0;
    std::uint64_t bytes = 0;
};

// Starts a new batch when the next piece would take the current one over 1 MiB, or when it already
// has 256 pieces, which limits runs of empty files and folders. Files of 600, 300 and 200 KiB give
// one batch of 900 KiB and one of 200 KiB. A larger file that is packed whole gets a batch to
// itself.
std::vector<Batch> batchesOf(const std::vector<Piece>& pieces)
{
    constexpr size_t kMostPieces = 256;
    std::vector<Batch> batches;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (batches.empty() || batches.back().bytes + pieces[i].length > kPiece ||
            batches.back().end - batches.back().first >= kMostPieces)
            batches.push_back({i, i, 0});
        batches.back().end = i + 1;
        batches.back().bytes += pieces[i].length;
    }
    return batches;
}

// Batches are packed on every core, at most kInFlight bytes ahead of the writer, and written in
// order by the calling thread.
class Pipeline
{
public:
    // `entries` is kept by reference and must outlive the pipeline.
    Pipeline(const std::vector<Entry>& entries, JobControl* control)
        : m_entries(entries), m_pieces(piecesOf(entries)), m_batches(batchesOf(m_pieces)),
          m_packed(m_pieces.size()), m_control(control)
    {
    }

    bool run(ZipWriter& writer, std::string& error)
    {
        // hardware_concurrency() may return 0 when the number is unknown, hence the lower bound;
        // the upper one avoids threads that would have no batch to take.
        const size_t threads =
            std::clamp<size_t>(std::thread::hardware_concurrency(), 1, m_batches.size() + 1);
        std::vector<std::thread> workers;
        for (size_t i = 0; i < threads; ++i)
            workers.emplace_back([this] { work(); });
        const bool written = write(writer, error);
        {
            // The flag is set under the mutex so that a worker cannot test its condition, miss the
            // change and then sleep through the notification. Workers finish the batch in hand
            // before they see it, and must be joined because they use this object's members.
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_workable.notify_all();
        for (std::thread& worker : workers)
            worker.join();
        return written;
    }

private:
    // Whether a waiting worker should wake; call with the mutex held. True also when there is
    // nothing left to take, so that workers wake to leave. With no batch outstanding the next is
    // let through whatever its size, or a batch over the limit would wait for ever.
    bool admissible() const
    {
        // Batches of empty files and folders weigh nothing in bytes, so their number ahead of the
        // writer is bounded as well.
        constexpr size_t kMostAhead = 1024;
        if (m_stop || m_next >= m_batches.size() || m_next == m_written)
            return true;
        return m_inFlight + m_batches[m_next].bytes <= kInFlight && m_next - m_written < kMostAhead;
    }

    void work()
    {
        Packer packer;
        std::vector<std::unique_ptr<Packed>> packed;
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_workable.wait(lock, [this] { return admissible(); });
            if (m_stop || m_next >= m_batches.size())
                return;
            const Batch& batch = m_batches[m_next++];
            // Counted before the lock is released, so that other workers see the bytes as taken
            // while this one is still reading them.
            m_inFlight += batch.bytes;
            lock.unlock();
            packed.clear();
            for (size_t i = batch.first; i < batch.end; ++i)
                packed.push_back(
                    std::make_unique<Packed>(packer.pack(m_entries[m_pieces[i].entry], m_pieces[i])));
            // The results of a batch are published together, so the lock is taken once for each
            // batch rather than for each piece.
            lock.lock();
            for (size_t i = batch.first; i < batch.end; ++i)
                m_packed[i] = std::move(packed[i - batch.first]);
            // Only the writer waits for packed pieces.
            m_done.notify_one();
        }
    }

    bool write(ZipWriter& writer, std::string& error)
    {
        // Kept outside both loops because the pieces of a large file are spread over several
        // batches.
        ZipWriter::Sums sums;
        for (const Batch& batch : m_batches) {
            for (size_t index = batch.first; index < batch.end; ++index) {
                if (!writePiece(writer, index, sums, error))
                    return false;
            }
            bool blocked = false;
            {
                const std::lock_guard lock(m_mutex);
                // Asked before the counters change: workers sleep only while the next batch is
                // refused, so if it was already admissible there is nobody to wake.
                blocked = !admissible();
                ++m_written;
                m_inFlight -= batch.bytes;
            }
            if (blocked)
                m_workable.notify_all();
        }
        return true;
    }

    bool writePiece(ZipWriter& writer, size_t index, ZipWriter::Sums& sums, std::string& error)
    {
        // Cancelling is noticed between pieces, before waiting for the next one.
        if (m_control && m_control->isCancelled()) {
            error = kCancelled;
            return false;
        }
        std::unique_ptr<Packed> packed;
        {
            std::unique_lock lock(m_mutex);
            m_done.wait(lock, [&] { return m_packed[index] != nullptr; });
            // Taken out of the table, so the packed bytes are freed when this call returns.
            packed = std::move(m_packed[index]);
        }
        if (!packed->error.empty()) {
            error = packed->error;
            return false;
        }
        const Piece& piece = m_pieces[index];
        const Entry& entry = m_entries[piece.entry];
        if (piece.first) {
            sums = {};
            const ZipWriter::Entry header{
                entry.name, entry.info.st_mode, entry.info.st_mtim.tv_sec, packed->method,
                S_ISREG(entry.info.st_mode) ? std::uint64_t(entry.info.st_size) : 0};
            if (!writer.begin(header)) {
                error = writer.error();
                return false;
            }
        }
        // The pieces were checksummed separately; crc32_combine joins two checksums given the
        // length of the second stretch, without going over the bytes again.
        sums.crc = piece.first ? packed->crc
                               : std::uint32_t(crc32_combine(sums.crc, packed->crc, z_off_t(packed->size)));
        sums.compressed += packed->data.size();
        sums.size += packed->size;
        if (!writer.append(packed->data) || (piece.last && !writer.end(sums))) {
            error = writer.error();
            return false;
        }
        // Progress counts the bytes of regular files alone, like the total set in write(); a
        // link's target has a size too and would push the progress past that total.
        if (m_control && S_ISREG(entry.info.st_mode) && packed->size > 0)
            m_control->advance(qint64(packed->size));
        return true;
    }

    const std::vector<Entry>& m_entries;
    // The order of these members matters: they are initialised as declared, the batches are built
    // from the pieces, and the result table has one slot for each piece.
    const std::vector<Piece> m_pieces;
    const std::vector<Batch> m_batches;
    std::vector<std::unique_ptr<Packed>> m_packed;
    JobControl* m_control;
    std::mutex m_mutex;
    std::condition_variable m_workable;
    std::condition_variable m_done;
    // Batches handed out and batches written.
    size_t m_next = 0;
    size_t m_written = 0;
    std::uint64_t m_inFlight = 0;
    bool m_stop = false;
};

bool writeEntries(const std::vector<Entry>& entries, const QString& archivePath, JobControl* control,
                  std::string& error)
{
    ZipWriter writer;
    if (!writer.open(QFile::encodeName(archivePath).toStdString())) {
        error = writer.error();
        return false;
    }
    Pipeline pipeline(entries, control);
    if (!pipeline.run(writer, error))
        return false;
    if (!writer.finish()) {
        error = writer.error();
        return false;
    }
    return true;
}

} // namespace

namespace ZipArchive {

bool isCompressed(const QString& name)
{
    // Built on the first call and only read afterwards, which lets the packing threads share it.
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
    const qsizetype dot = name.lastIndexOf(u'.');
    // A name without a dot, or whose only dot comes first, has no extension here: ".zip" gives
    // false, while "a.tar.GZ" is looked up as "gz" and gives true.
    return dot > 0 && kinds.contains(name.mid(dot + 1).toLower());
}

bool write(const QList<Source>& sources, const QString& archive, QString* error, JobControl* control)
{
    std::vector<Entry> entries;
    for (const Source& source : sources) {
        // Gathered into a list of its own, so that a source of which some part cannot be read is
        // left out whole instead of adding half a tree.
        std::vector<Entry> item;
        if (gather(fs::path(QFile::encodeName(source.path).toStdString()), source.name.toStdString(), item))
            entries.insert(entries.end(), std::make_move_iterator(item.begin()),
                           std::make_move_iterator(item.end()));
    }
    if (control) {
        qint64 total = 0;
        for (const Entry& entry : entries)
            total += S_ISREG(entry.info.st_mode) ? qint64(entry.info.st_size) : 0;
        control->setTotal(total);
    }
    std::string reason;
    if (writeEntries(entries, archive, control, reason))
        return true;
    // The writer is local to writeEntries() and already gone here, so the partial archive is no
    // longer in use when it is removed. A cancel takes this path too, with "cancelled" as its
    // reason.
    QFile::remove(archive);
    if (error)
        *error = QString::fromStdString(reason);
    return false;
}

} // namespace ZipArchive
