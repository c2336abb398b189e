/*
 * Sends reads to a selection reader on its own thread and writes to QClipboard, and uses
 * QClipboard for both when no reader could be opened. A read gets a number, waits in m_pending and
 * is matched with the answer, which comes back as a queued call on this object's thread; the map
 * and the counters therefore need no lock. A write raises the change count at once and notes that
 * an owner change is still to come, which ownerChanged then leaves uncounted.
 */
#include "platform/x11/x11clipboard.h"

#include "core/platform/mimecontents.h"
#include "platform/x11/xcbsupport.h"

#include <QClipboard>
#include <QMetaObject>
#include <QMimeData>

X11Clipboard::X11Clipboard(QClipboard* clipboard, QObject* parent)
    : Pasteboard(parent), m_clipboard(clipboard), m_qt(clipboard)
{
    // Returning early leaves m_reader null, which the reads, the change count and the destructor
    // take as the sign that m_qt does the work.
    xcb_connection_t* qt = XcbSupport::qtConnection();
    if (!qt)
        return;
    const xcb_setup_t* setup = xcb_get_setup(qt);
    m_ownBase = setup->resource_id_base;
    m_ownMask = setup->resource_id_mask;

    // Called on the reader's thread: each report is handed to the main thread.
    X11SelectionReader::Reports reports;
    reports.ownerChanged = [this](X11SelectionReader::Owner owner, bool counts) {
        QMetaObject::invokeMethod(
            this, [this, owner, counts] { ownerChanged(owner, counts); }, Qt::QueuedConnection);
    };
    reports.skipped = [this](X11SelectionReader::Owner owner) {
        QMetaObject::invokeMethod(
            this, [this, owner] { m_skipped = owner; }, Qt::QueuedConnection);
    };
    reports.answered = [this](quint64 id, const PasteboardRead& read) {
        QMetaObject::invokeMethod(
            this, [this, id, read] { answered(id, read); }, Qt::QueuedConnection);
    };
    auto reader = std::make_unique<X11SelectionReader>(std::move(reports));
    if (!reader->isOpen())
        return;
    m_reader = std::move(reader);
    m_thread.setObjectName(QStringLiteral("clipboard reader"));
    // Moved before the thread starts, so that start and each later queued call run over there.
    m_reader->moveToThread(&m_thread);
    m_thread.start();
    QMetaObject::invokeMethod(m_reader.get(), &X11SelectionReader::start, Qt::QueuedConnection);
}

X11Clipboard::~X11Clipboard()
{
    if (!m_reader)
        return;
    // Needs the event loop of the reader's thread, so it comes before quit. The wait after it lets
    // m_thread, and then m_reader, be destroyed with nothing running.
    QMetaObject::invokeMethod(m_reader.get(), &X11SelectionReader::stop, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

qint64 X11Clipboard::changeCount() const
{
    return m_reader ? m_changeCount : m_qt.changeCount();
}

std::unique_ptr<PasteboardContents> X11Clipboard::contents() const
{
    // An empty m_skipped equals no owner, and a new owner ends the match by itself, so m_skipped
    // is never reset.
    if (m_reader && m_skipped == m_owner)
        return std::make_unique<MimeContents>(nullptr);
    return m_qt.contents();
}

void X11Clipboard::requestTypes(QObject* context, ReadDone done)
{
    // The empty type name marks a request for the list of types.
    if (m_reader)
        request(QString(), 0, context, std::move(done));
    else
        m_qt.requestTypes(context, std::move(done));
}

void X11Clipboard::requestData(const QString& type, qint64 limit, QObject* context, ReadDone done)
{
    if (m_reader)
        request(type, limit, context, std::move(done));
    else
        m_qt.requestData(type, limit, context, std::move(done));
}

void X11Clipboard::request(const QString& type, qint64 limit, QObject* context, ReadDone done)
{
    const quint64 id = ++m_lastRequest;
    m_pending.emplace(id, Pending{context, std::move(done)});
    X11SelectionReader* reader = m_reader.get();
    QMetaObject::invokeMethod(
        reader, [reader, id, type, limit] { reader->read(id, type, limit); }, Qt::QueuedConnection);
}

void X11Clipboard::answered(quint64 id, const PasteboardRead& read)
{
    const auto found = m_pending.find(id);
    if (found == m_pending.end())
        return;
    // The entry leaves the map before done runs, so a callback may start another request. An
    // answer whose context has been deleted meanwhile is dropped.
    const Pending pending = std::move(found->second);
    m_pending.erase(found);
    if (pending.context)
        pending.done(read);
}

void X11Clipboard::ownerChanged(X11SelectionReader::Owner owner, bool counts)
{
    // Stored even for a change that does not count, because contents compares it with m_skipped.
    m_owner = owner;
    if (!counts)
        return;
    // Clearing the mask bits leaves the base of the connection that made the window: with base
    // 0x400000 and mask 0x1fffff, 0x400007 is ours and 0x600007 is not.
    const bool ours = owner.window != XCB_WINDOW_NONE && (owner.window & ~m_ownMask) == m_ownBase;
    if (ours && m_unseenWrites > 0) {
        --m_unseenWrites;
        return;
    }
    ++m_changeCount;
    Q_EMIT changed();
}

// Must follow the write, as it asks whether Qt now owns the clipboard. If it does not, no owner
// change is awaited: a leftover count would swallow a later copy made in one of our own windows.
void X11Clipboard::wrote()
{
    if (!m_reader)
        return;
    // Its owner change reaches the reader later; the history must not see it as another copy.
    if (m_clipboard->ownsClipboard())
        ++m_unseenWrites;
    ++m_changeCount;
    Q_EMIT changed();
}

void X11Clipboard::writeString(const QString& text)
{
    m_qt.writeString(text);
    wrote();
}

void X11Clipboard::writeUrls(const QList<QUrl>& urls)
{
    m_qt.writeUrls(urls);
    wrote();
}

void X11Clipboard::writeImage(const QImage& image)
{
    m_qt.writeImage(image);
    wrote();
}

void X11Clipboard::writeData(std::unique_ptr<QMimeData> data)
{
    m_qt.writeData(std::move(data));
    wrote();
}

void X11Clipboard::clear()
{
    m_qt.clear();
    wrote();
}
