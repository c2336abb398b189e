/*
 * Records what is copied to the clipboard as a list of entries, newest first, and can put an entry
 * back. A change starts a settling timer, then poll() compares change counts and starts a read:
 * first the offered types, then the data of one candidate type after another until one gives
 * usable content. Reads are asynchronous and one at a time; m_read holds the number of the current
 * one, and answers with another number are dropped. Copied images are kept as PNG files that
 * belong to their entries and are deleted with them. Nothing is recorded before start().
 */
#include "core/clipboard/clipboardhistory.h"

#include "core/base/apppaths.h"
#include "core/base/prefs.h"
#include "core/platform/mimecontents.h"
#include "core/platform/mimetypes.h"
#include "core/platform/pasteboard.h"
#include "core/platform/settingsstore.h"
#include "core/platform/systemlog.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLoggingCategory>
#include <QMimeData>

#include <algorithm>

// The threshold is info, so the debug messages below stay silent unless logging rules enable them.
Q_LOGGING_CATEGORY(lcClipboard, "lumbrel.clipboard", QtInfoMsg)

namespace {

// Files share the text limit: what arrives for them is a list of addresses, not the files'
// contents.
qint64 limitFor(MimeTypes::Kind kind)
{
    return kind == MimeTypes::Kind::Image ? ClipboardHistory::kImageLimit : ClipboardHistory::kTextLimit;
}

// Only image entries own their file. The addresses of a files entry point at the user's own files,
// which must never be deleted here.
void deleteImageFile(const ClipEntry& entry)
{
    if (entry.content.kind == ClipEntry::Content::Kind::Image && !entry.content.urls.isEmpty())
        QFile::remove(entry.content.urls.first().toLocalFile());
}

} // namespace

ClipboardHistory::ClipboardHistory(const Services& services, QObject* parent)
    : ClipboardHistory(
          services, [] { return QDateTime::currentDateTimeUtc(); }, parent)
{
}

ClipboardHistory::ClipboardHistory(const Services& services, Clock clock, QObject* parent)
    : QObject(parent), m_services(services), m_clock(std::move(clock)),
      m_lastChangeCount(services.clipboard.changeCount())
{
    // The connection lasts as long as the object; m_watching decides whether a change is followed
    // up.
    connect(&services.clipboard, &Pasteboard::changed, this, &ClipboardHistory::changed);
}

ClipboardHistory::~ClipboardHistory()
{
    stop();
}

bool ClipboardHistory::concealed(const QStringList& types)
{
    // The macOS convention (also under its MIME name) and KDE's password-manager hint, whatever
    // value the hint holds: a password manager that marks its copy is never recorded.
    return types.contains(QLatin1String("org.nspasteboard.ConcealedType")) ||
           types.contains(QLatin1String("application/x-nspasteboard-concealed-type")) ||
           types.contains(QLatin1String("x-kde-passwordManagerHint"));
}

void ClipboardHistory::start()
{
    // A second start must not take the count again, or a change still settling would count as
    // seen.
    if (m_watching)
        return;
    m_watching = true;
    // Whatever was copied before watching began counts as seen and is not recorded.
    m_lastChangeCount = m_services.clipboard.changeCount();
}

void ClipboardHistory::stop()
{
    m_watching = false;
    m_services.scheduler.cancel(m_settle);
    m_settle = 0;
    endRead();
}

void ClipboardHistory::changed()
{
    if (!m_watching)
        return;
    // Each change starts the wait again: only a content that stays is worth a round trip.
    m_services.scheduler.cancel(m_settle);
    m_settle = m_services.scheduler.after(kSettleSeconds, this, [this] {
        m_settle = 0;
        poll();
    });
}

void ClipboardHistory::readDone()
{
    endRead();
    // Catches a change that arrived during the read. If count 7 was being read when 8 came, poll()
    // returned early and left 7 as the last count, so this call finds 8 to be new. With a timer
    // pending, that timer will poll instead.
    if (m_watching && !m_settle)
        poll();
}

void ClipboardHistory::poll()
{
    // This test must come before the count is taken, or a change during a read would be lost.
    if (m_read)
        return;
    const qint64 count = m_services.clipboard.changeCount();
    if (count == m_lastChangeCount)
        return;
    // Consumed from here on, whatever comes of it: a copy made while recording is off stays unseen.
    m_lastChangeCount = count;
    if (!m_services.settings.boolValue(Prefs::Key::clipboardEnabled))
        return;
    startRead();
}

void ClipboardHistory::startRead()
{
    // Each read gets a fresh number, which its callbacks carry, so that a late answer to an
    // earlier read is not taken for one to this read.
    m_read = ++m_reads;
    const quint64 read = m_read;
    m_services.clipboard.requestTypes(this, [this, read](const PasteboardRead& answer) {
        if (read == m_read)
            takeTypes(answer);
    });
}

void ClipboardHistory::takeTypes(const PasteboardRead& answer)
{
    const QStringList& types = answer.types;
    // Concealment is judged from the type names alone, before any data is asked for.
    if (answer.status != PasteboardRead::Status::Answered || concealed(types)) {
        readDone();
        return;
    }
    // Each read costs a round trip to the owner, so only the types the rules can take are asked
    // for, one at a time, in their order.
    m_candidates = MimeTypes::candidates(types);
    readNext();
}

void ClipboardHistory::readNext()
{
    if (m_candidates.isEmpty()) {
        readDone();
        return;
    }
    const Candidate candidate = m_candidates.takeFirst();
    const quint64 read = m_read;
    m_services.clipboard.requestData(candidate.type, limitFor(candidate.kind), this,
                                     [this, read, candidate](const PasteboardRead& answer) {
                                         if (read == m_read)
                                             takeData(candidate, answer);
                                     });
}

void ClipboardHistory::takeData(const Candidate& candidate, const PasteboardRead& answer)
{
    // Refused data, or data that yields no content, moves on to the next candidate. A copy that is
    // too large or an owner that does not answer ends the whole read, without trying the other
    // types.
    switch (answer.status) {
    case PasteboardRead::Status::Answered:
        if (const std::optional<ClipEntry::Content> content = contentOf(candidate, answer.data)) {
            record(*content);
            readDone();
            return;
        }
        break;
    case PasteboardRead::Status::Refused:
        break;
    case PasteboardRead::Status::TooLarge:
        // Told once; later copies over a limit are passed over silently.
        if (!m_toldTooLarge) {
            m_toldTooLarge = true;
            m_services.log.write(
                QStringLiteral("Lumbrel: a copy larger than %1 MB was not recorded in the clipboard history")
                    .arg(limitFor(candidate.kind) / (qint64{1024} * 1024)));
        }
        readDone();
        return;
    case PasteboardRead::Status::Unanswered:
        readDone();
        return;
    }
    readNext();
}

std::optional<ClipEntry::Content> ClipboardHistory::contentOf(const Candidate& candidate,
                                                              const QByteArray& bytes)
{
    switch (candidate.kind) {
    case MimeTypes::Kind::Files: {
        // The raw bytes are wrapped as MIME data again so that MimeContents can do the parsing.
        QMimeData data;
        data.setData(candidate.type, bytes);
        const QList<QUrl> files = MimeContents(&data).fileUrls();
        if (files.isEmpty())
            return std::nullopt;
        return ClipEntry::Content::ofFiles(files);
    }
    case MimeTypes::Kind::Text: {
        const QString text = MimeTypes::decodeText(candidate.type, bytes);
        if (text.isEmpty())
            return std::nullopt;
        return ClipEntry::Content::ofText(text);
    }
    case MimeTypes::Kind::Image: {
        const QImage image = QImage::fromData(bytes);
        if (image.isNull())
            return std::nullopt;
        // The file is written before the entry exists, so a failed save gives no content and the
        // next candidate is tried.
        if (const std::optional<QUrl> file = saveImage(image))
            return ClipEntry::Content::ofImage(*file, image.size());
        return std::nullopt;
    }
    }
    return std::nullopt;
}

void ClipboardHistory::record(const ClipEntry::Content& content)
{
    // Only a text equal to the newest entry is skipped: copying A, A records one entry, but A, B,
    // A records three. Images and files are not compared.
    if (content.kind == ClipEntry::Content::Kind::Text && !m_entries.isEmpty() &&
        m_entries.first().content.kind == ClipEntry::Content::Kind::Text &&
        m_entries.first().content.text == content.text)
        return;
    m_entries.prepend(ClipEntry{QUuid::createUuid(), m_clock(), content});
    // Sizes only: what the user copied never goes to a log.
    if (content.kind == ClipEntry::Content::Kind::Text)
        qCDebug(lcClipboard).nospace() << "recorded a text of " << content.text.toUtf8().size() << " bytes";
    else
        qCDebug(lcClipboard).nospace()
            << "recorded " << content.urls.size()
            << (content.kind == ClipEntry::Content::Kind::Image ? " image" : " file(s)");
    // Trimmed before the signal, so listeners see a list already within the limit.
    trim();
    Q_EMIT entriesChanged();
}

std::optional<QUrl> ClipboardHistory::saveImage(const QImage& image)
{
    // Encoded in memory first, so an image that cannot be encoded leaves no file behind.
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return std::nullopt;

    const QString folder = m_services.paths.clipboardImages();
    const qint64 seconds = m_clock().toSecsSinceEpoch();
    // Two images within one second would share a name; the later one gets a number, as copies do.
    QString path = folder + QStringLiteral("/Clip %1.png").arg(seconds);
    // For second 1000 the names run "Clip 1000.png", "Clip 1000 2.png", "Clip 1000 3.png".
    // AppPaths::cleanUp() knows images by this pattern, so the two must change together.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder + QStringLiteral("/Clip %1 %2.png").arg(seconds).arg(n);

    QFile file(path);
    // The file is created readable and writable by its owner only. QFile buffers writes, so a full
    // disk may show only at flush(); on failure the partial file is removed.
    if (!file.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(png) != png.size() || !file.flush()) {
        file.close();
        QFile::remove(path);
        return std::nullopt;
    }
    return QUrl::fromLocalFile(path);
}

void ClipboardHistory::trim()
{
    const int limit = Prefs::clipboardLimit(m_services.settings);
    // The oldest entries are at the end and go first: 32 entries with a limit of 30 lose the last
    // two. The limit is at least 5, so the entry just recorded stays.
    while (m_entries.size() > limit)
        deleteImageFile(m_entries.takeLast());
}

void ClipboardHistory::clear()
{
    // Done before the test for an empty list, since a first copy may still be being read while
    // there are no entries.
    endRead();
    if (m_entries.isEmpty())
        return;
    for (const ClipEntry& entry : std::as_const(m_entries))
        deleteImageFile(entry);
    m_entries.clear();
    Q_EMIT entriesChanged();
}

void ClipboardHistory::copyBack(const ClipEntry& entry)
{
    Pasteboard& clipboard = m_services.clipboard;
    switch (entry.content.kind) {
    case ClipEntry::Content::Kind::Text:
        clipboard.writeString(entry.content.text);
        break;
    case ClipEntry::Content::Kind::Image: {
        // Each write replaces the whole content, so the pasteboard is cleared only when nothing is.
        const QImage image(entry.content.urls.value(0).toLocalFile());
        // Null when the entry has no address or its file is gone or unreadable.
        if (image.isNull())
            clipboard.clear();
        else
            clipboard.writeImage(image);
        break;
    }
    case ClipEntry::Content::Kind::Files:
        clipboard.writeUrls(entry.content.urls);
        break;
    }
    // Takes the count after the write as seen, so that poll() does not record the program's own
    // write as a new copy.
    m_lastChangeCount = clipboard.changeCount();
}
