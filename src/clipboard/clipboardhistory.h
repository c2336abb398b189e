#pragma once

#include "app/services.h"
#include "clipboard/clipentry.h"
#include "platform/scheduler.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

class PasteboardContents;
class QImage;

// The last copied texts, images and files, newest first, recorded by polling the general
// pasteboard's change count. In memory only, except copied images, which are kept as PNG files in
// the clipboard-images folder. Main thread only.
class ClipboardHistory final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ClipboardHistory)

public:
    using Clock = std::function<QDateTime()>;

    /// Starts with no entries and the pasteboard's current change count, not polling.
    explicit ClipboardHistory(const Services& services, QObject* parent = nullptr);
    /// The same, with the time of entries and image names taken from `clock`.
    ClipboardHistory(const Services& services, Clock clock, QObject* parent = nullptr);
    ~ClipboardHistory() override;

    const QList<ClipEntry>& entries() const { return m_entries; }

    /// The change count last seen; a later count on the pasteboard is a copy to record.
    qint64 lastChangeCount() const { return m_lastChangeCount; }

    bool polling() const { return m_timer != 0; }
    /// Polls every 0.6 s from now on; what is on the pasteboard now is never recorded. Does
    /// nothing while already polling.
    void start();
    /// Stops polling; the entries stay. A later start() begins afresh.
    void stop();

    /// One look at the pasteboard: records its content when it changed since the last look.
    void poll();
    /// Empties the list and deletes its image files; the current content is not recorded again.
    void clear();
    /// Puts `entry`'s content on the pasteboard without recording it again. An image whose file
    /// is gone leaves the pasteboard empty.
    void copyBack(const ClipEntry& entry);

    /// The limit the list keeps to: `setting` when it is 6 or more, else 5.
    static int effectiveLimit(int setting);
    /// Whether content offering `types` is marked as concealed by a password manager.
    static bool concealed(const QStringList& types);

Q_SIGNALS:
    void entriesChanged();

private:
    /// What the pasteboard holds, read at once: files, else non-empty text, else an image saved
    /// as PNG. Reads only the one type it takes.
    std::optional<ClipEntry::Content> read(const PasteboardContents& contents, const QStringList& types);
    /// Writes `image` as "Clip <seconds>.png" (or "Clip <seconds> N.png" when taken); none on failure.
    std::optional<QUrl> saveImage(const QImage& image);
    /// Drops the oldest entries beyond the limit, deleting their image files.
    void trim();

    Services m_services;
    Clock m_clock;
    QList<ClipEntry> m_entries;
    qint64 m_lastChangeCount = 0;
    Scheduler::TaskId m_timer = 0;
};
