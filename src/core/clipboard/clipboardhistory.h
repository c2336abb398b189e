#pragma once

#include "core/base/services.h"
#include "core/clipboard/clipentry.h"
#include "core/platform/mimetypes.h"
#include "core/platform/pasteboardread.h"
#include "core/platform/scheduler.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

class QImage;

// The last copied texts, images and files, newest first, recorded as the general pasteboard
// announces its changes: a copy is read once it has held the pasteboard for a short settling time,
// so a burst of owner changes costs one read, and nothing runs while nothing is copied. In memory
// only, except copied images, which are kept as PNG files in the clipboard-images folder. The
// content is read without waiting on its owner: a look asks for the types, then for the one type
// taken, and records what the answers bring. Main thread only.
class ClipboardHistory final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ClipboardHistory)

public:
    using Clock = std::function<QDateTime()>;

    /// Starts with no entries and the pasteboard's current change count, not recording.
    explicit ClipboardHistory(const Services& services, QObject* parent = nullptr);
    /// The same, with the time of entries and image names taken from `clock`.
    ClipboardHistory(const Services& services, Clock clock, QObject* parent = nullptr);
    ~ClipboardHistory() override;

    const QList<ClipEntry>& entries() const { return m_entries; }

    /// The change count last seen; a later count on the pasteboard is a copy to record.
    qint64 lastChangeCount() const { return m_lastChangeCount; }
    /// Takes `count` as seen: a copy of the program's own is not recorded.
    void setLastChangeCount(qint64 count) { m_lastChangeCount = count; }

    bool recording() const { return m_watching; }
    /// Records every copy from now on; what is on the pasteboard now is never recorded. Does
    /// nothing while already recording.
    void start();
    /// Stops recording; the entries stay. A later start() begins afresh.
    void stop();

    /// One look at the pasteboard: reads its content when it changed since the last look, and
    /// records it once read. While a read is under way the next change waits for it to end.
    void poll();

    /// How long a copy must hold the pasteboard before it is read: a program that sets the
    /// clipboard several times in a row is read once, at its last content.
    static constexpr double kSettleSeconds = 0.025;
    /// Empties the list and deletes its image files; the current content is not recorded again,
    /// nor what a read under way brings.
    void clear();
    /// Puts `entry`'s content on the pasteboard without recording it again. An image whose file
    /// is gone leaves the pasteboard empty.
    void copyBack(const ClipEntry& entry);

    /// Whether content offering `types` is marked as concealed by a password manager.
    static bool concealed(const QStringList& types);

    /// The largest text (and list of files) recorded, in bytes: a larger copy is not recorded.
    static constexpr qint64 kTextLimit = qint64{4} * 1024 * 1024;
    /// The largest image data read.
    static constexpr qint64 kImageLimit = qint64{64} * 1024 * 1024;

Q_SIGNALS:
    void entriesChanged();

private:
    /// A type worth reading, in the order of the rules: files, else non-empty text, else an image.
    using Candidate = MimeTypes::Candidate;

    /// Starts the read of the content's types; `m_read` identifies it.
    void startRead();
    /// Takes the answer to the types: nothing of concealed content, else the first candidate.
    void takeTypes(const PasteboardRead& answer);
    /// Asks for the next candidate's bytes, or ends the read when none is left.
    void readNext();
    /// Takes one candidate's bytes: records them when they make content, else tries the next.
    void takeData(const Candidate& candidate, const PasteboardRead& answer);
    /// The content `bytes` of `candidate` make: files, a non-empty text, an image saved as PNG.
    std::optional<ClipEntry::Content> contentOf(const Candidate& candidate, const QByteArray& bytes);
    /// Adds `content` at the front, unless it repeats the newest text.
    void record(const ClipEntry::Content& content);
    /// The pasteboard announced a change: it is looked at once it has settled.
    void changed();
    /// The read is over; a read ended by clear() or stop() brings nothing.
    void endRead() { m_read = 0; }
    /// The read came to its end: a change that came meanwhile is looked at now.
    void readDone();
    /// Writes `image` as "Clip <seconds>.png" (or "Clip <seconds> N.png" when taken); none on failure.
    std::optional<QUrl> saveImage(const QImage& image);
    /// Drops the oldest entries beyond the limit, deleting their image files.
    void trim();

    Services m_services;
    Clock m_clock;
    QList<ClipEntry> m_entries;
    qint64 m_lastChangeCount = 0;
    bool m_watching = false;
    Scheduler::TaskId m_settle = 0;
    /// The read under way, 0 when none: answers of any other read are dropped.
    quint64 m_read = 0;
    quint64 m_reads = 0;
    QList<Candidate> m_candidates;
    bool m_toldTooLarge = false;
};
