/*
 * Runs clipboard reads one at a time over a private xcb connection, driven by a socket notifier
 * and a one-shot timer. read() queues a request, startNext() hands it to begin(), and the owner's
 * events come back through dispatch() and handle() to takeProperty(), which gathers the bytes
 * until finish() reports them. m_current is the one request waiting for its owner, and while it is
 * set nothing else leaves m_queue. finish() schedules the next startNext() through the event loop,
 * so the thread must run one. Calls that wait for a reply can pull events into xcb's own queue
 * without the socket signalling again, which is why start() and startNext() end with dispatch().
 */
#include "platform/x11/x11selectionreader.h"

#include "platform/x11/x11connection.h"
#include "platform/x11/xcbsupport.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <xcb/xfixes.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

// X protocol targets are upper-case names; content types have a slash, or are lower-case names
// such as the hints of password managers (x-kde-passwordManagerHint).
bool isContentType(const QString& name)
{
    return name.contains(u'/') || name != name.toUpper();
}

// isContentType() rejects UTF8_STRING because it equals its upper-case form, so typesOf() lists
// that target under this name instead.
const QString kUtf8Text = QStringLiteral("text/plain;charset=utf-8");

} // namespace

// Each early return leaves m_c null, which is what isOpen() tests and what makes start() do
// nothing.
X11SelectionReader::X11SelectionReader(Reports reports) : m_reports(std::move(reports))
{
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    // xcb_connect() returns a connection object even when it fails, so the failed one still has to
    // be released with xcb_disconnect().
    if (xcb_connection_has_error(c)) {
        qCWarning(lcX11) << "cannot open a connection to the X display for the clipboard";
        xcb_disconnect(c);
        return;
    }
    // This reply belongs to xcb's cache and must not be freed, unlike the version reply below.
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(c, &xcb_xfixes_id);
    const XcbSupport::Reply<xcb_xfixes_query_version_reply_t> version{
        xfixes && xfixes->present
            ? xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 5, 0), nullptr)
            : nullptr};
    // A version reply exists only if the extension is present, so past this check xfixes can be
    // dereferenced for its first event.
    if (!version || version->major_version < 2) {
        qCWarning(lcX11) << "the X server lacks XFixes 2: the clipboard is read through Qt";
        xcb_disconnect(c);
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    // Stopping at rem 1 keeps screens.data on a real screen. With two screens and screenNumber 1,
    // one step takes rem from 2 to 1 and the loop ends on the second.
    for (int i = 0; i < screenNumber && screens.rem > 1; ++i)
        xcb_screen_next(&screens);
    m_root = screens.data->root;
    m_xfixesFirstEvent = xfixes->first_event;
    m_clipboard = XcbSupport::atom(c, "CLIPBOARD");
    m_targets = XcbSupport::atom(c, "TARGETS");
    m_incr = XcbSupport::atom(c, "INCR");
    m_utf8 = XcbSupport::atom(c, "UTF8_STRING");
    // One property name serves all requests, since each request has its own window and properties
    // belong to a window.
    m_property = XcbSupport::atom(c, "LUMBREL_CLIPBOARD");
    // Set last, so an open reader has its root, event base and atoms filled in.
    m_c = c;
}

// stop() clears m_c, so this disconnects only a reader that was opened but not stopped.
X11SelectionReader::~X11SelectionReader()
{
    if (m_c)
        xcb_disconnect(m_c);
}

void X11SelectionReader::start()
{
    if (!m_c)
        return;
    // Selected before the owner is asked for, so a change between the two requests still arrives
    // as an event and is not lost.
    xcb_xfixes_select_selection_input(m_c, m_root, m_clipboard,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    const XcbSupport::Reply<xcb_get_selection_owner_reply_t> owner{
        xcb_get_selection_owner_reply(m_c, xcb_get_selection_owner(m_c, m_clipboard), nullptr)};
    // The time it took the selection is unknown: requests to it carry the current time.
    m_owner = {owner ? owner->owner : xcb_window_t(XCB_WINDOW_NONE), XCB_CURRENT_TIME};
    m_reports.ownerChanged(m_owner, false);

    // The notifier and the timer work through the event loop of the thread they are created on,
    // which is why start() has to run on the reader's thread.
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_c), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { dispatch(); });
    m_deadline = new QTimer(this);
    m_deadline->setSingleShot(true);
    connect(m_deadline, &QTimer::timeout, this, [this] {
        // Recorded before finish(), so requests still queued for this ownership are answered
        // Unanswered by begin() instead of each waiting kWaitMs again.
        m_skipped = m_owner;
        m_reports.skipped(m_owner);
        finish(PasteboardRead::Status::Unanswered);
    });
    // The round trip above may have read events the socket no longer announces.
    dispatch();
}

// The order matters: requests are ended while the connection is still there to destroy their
// window, and the notifier goes before the disconnect closes its descriptor. A startNext() that
// finish() has queued may still run later and does nothing once m_c is null.
void X11SelectionReader::stop()
{
    failAll();
    delete m_notifier;
    m_notifier = nullptr;
    delete m_deadline;
    m_deadline = nullptr;
    if (m_c)
        xcb_disconnect(m_c);
    m_c = nullptr;
    // Qt lets an object be pushed to another thread only from the thread it lives on, so this
    // cannot be left to the main thread.
    moveToThread(QCoreApplication::instance()->thread());
}

void X11SelectionReader::read(quint64 id, const QString& type, qint64 limit)
{
    Request request;
    request.id = id;
    request.type = type;
    // The caller's limit is ignored for a list of types; 64 KiB holds 16384 atoms of 4 bytes.
    request.limit = type.isEmpty() ? kTypesLimit : limit;
    m_queue.push_back(std::move(request));
    startNext();
}

void X11SelectionReader::dispatch()
{
    if (!m_c)
        return;
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_c)) {
        handle(*event);
        std::free(event);
    }
    // m_c stays set after a break, so a request sent later still reaches this check through
    // startNext() and is refused at once, not at the deadline.
    if (xcb_connection_has_error(m_c)) {
        qCWarning(lcX11) << "the clipboard's connection to the X display broke";
        // A closed socket stays readable, and the notifier would fire over and over.
        m_notifier->setEnabled(false);
        failAll();
    }
}

void X11SelectionReader::handle(const xcb_generic_event_t& event)
{
    // The top bit marks events sent by another client. Owners deliver SelectionNotify that way, so
    // it would match no case with the bit left in.
    const quint8 type = event.response_type & 0x7f;
    if (type == m_xfixesFirstEvent + XCB_XFIXES_SELECTION_NOTIFY) {
        const auto& notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t&>(event);
        if (notify.selection != m_clipboard)
            return;
        // The other two subtypes mean that the owner's window or client went away, which leaves
        // the clipboard without an owner.
        const bool taken = notify.subtype == XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER;
        m_owner = {taken ? notify.owner : xcb_window_t(XCB_WINDOW_NONE), notify.selection_timestamp};
        // These atoms describe what the previous owner offered.
        m_typeAtoms.clear();
        // What a read under way was reading is gone.
        if (m_current)
            finish(PasteboardRead::Status::Refused);
        // Reported after the interrupted read was answered, so its Refused comes before the news
        // of the new owner.
        m_reports.ownerChanged(m_owner, true);
    } else if (type == XCB_SELECTION_NOTIFY) {
        const auto& notify = reinterpret_cast<const xcb_selection_notify_event_t&>(event);
        // A late answer to a request already finished names that request's window and is dropped
        // here.
        if (!m_current || notify.requestor != m_current->window)
            return;
        if (notify.property == XCB_ATOM_NONE)
            finish(PasteboardRead::Status::Refused);
        else
            takeProperty(true);
    } else if (type == XCB_PROPERTY_NOTIFY) {
        const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        // The owner's first write comes before its SelectionNotify, while incremental is still
        // false, so it is not taken for a chunk. The state check passes over the notifications
        // caused by our own deletions.
        if (m_current && m_current->incremental && notify.window == m_current->window &&
            notify.atom == m_property && notify.state == XCB_PROPERTY_NEW_VALUE)
            takeProperty(false);
    }
}

void X11SelectionReader::startNext()
{
    // begin() may answer a request without setting m_current, so the loop goes on until one is
    // really waiting or the queue is empty.
    while (m_c && !m_current && !m_queue.empty()) {
        Request request = std::move(m_queue.front());
        m_queue.pop_front();
        begin(std::move(request));
    }
    // Looking up an atom reads from the socket too.
    dispatch();
}

void X11SelectionReader::begin(Request request)
{
    if (m_owner.window == XCB_WINDOW_NONE || m_skipped == m_owner) {
        PasteboardRead read;
        read.status = m_owner.window == XCB_WINDOW_NONE ? PasteboardRead::Status::Refused
                                                        : PasteboardRead::Status::Unanswered;
        m_reports.answered(request.id, read);
        return;
    }
    const xcb_atom_t target = request.type.isEmpty() ? m_targets : targetFor(request.type);
    // A window of its own for each request: destroying it ends a transfer the owner has not
    // finished, and nothing of it can reach the next request.
    request.window = xcb_generate_id(m_c);
    // Chunks of an INCR transfer are announced only by property changes on this window.
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(m_c, XCB_COPY_FROM_PARENT, request.window, m_root, -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    // The time the owner took the selection: an owner refuses requests from before its time.
    xcb_convert_selection(m_c, request.window, m_clipboard, target, m_property, m_owner.since);
    // Without the flush the request could sit in xcb's output buffer while the deadline runs.
    xcb_flush(m_c);
    m_current = std::move(request);
    // Not restarted for chunks, so kWaitMs bounds the whole transfer.
    m_deadline->start(kWaitMs);
}

void X11SelectionReader::takeProperty(bool first)
{
    Request& request = *m_current;
    // One 32-bit unit more than the room left shows a content beyond the limit.
    const qint64 room = std::max<qint64>(0, request.limit - request.data.size());
    // With a limit of 10 and no data yet, this asks for 3 units, or 12 bytes: 11 or 12 bytes
    // exceed the limit by length, and more leaves bytes_after above zero. The cap keeps the byte
    // count within 32 bits.
    const auto units = uint32_t(std::min<qint64>(room / 4 + 1, 0x3fffffff));
    const XcbSupport::Reply<xcb_get_property_reply_t> reply{xcb_get_property_reply(
        m_c, xcb_get_property(m_c, 1, request.window, m_property, XCB_GET_PROPERTY_TYPE_ANY, 0, units),
        nullptr)};
    if (!reply) {
        finish(PasteboardRead::Status::Refused);
        return;
    }
    const int length = xcb_get_property_value_length(reply.get());
    const auto* value = static_cast<const char*>(xcb_get_property_value(reply.get()));
    if (first && reply->type == m_incr) {
        // The owner sends the content in chunks, each after the last was deleted; the reply
        // above deleted the announcement. It holds a lower bound of the size.
        request.incremental = true;
        // Stays 0 when the announcement is malformed; the limit is then enforced on the chunks
        // alone.
        quint32 size = 0;
        if (reply->format == 32 && length >= 4)
            std::memcpy(&size, value, sizeof size);
        if (qint64(size) > request.limit)
            finish(PasteboardRead::Status::TooLarge);
        return;
    }
    if (reply->bytes_after > 0 || request.data.size() + length > request.limit) {
        finish(PasteboardRead::Status::TooLarge);
        return;
    }
    // An empty chunk is how the owner marks the end of an INCR transfer. An empty property outside
    // one is simply an empty answer.
    if (request.incremental && length == 0) {
        finish(PasteboardRead::Status::Answered);
        return;
    }
    request.data.append(value, length);
    if (!request.incremental)
        finish(PasteboardRead::Status::Answered);
}

// Needs a current request. It is moved out and cleared before the report, so the callback finds
// the reader free. Bytes gathered so far are dropped unless the status is Answered.
void X11SelectionReader::finish(PasteboardRead::Status status)
{
    m_deadline->stop();
    Request request = std::move(*m_current);
    m_current.reset();
    xcb_destroy_window(m_c, request.window);
    xcb_flush(m_c);
    PasteboardRead read;
    read.status = status;
    if (status == PasteboardRead::Status::Answered) {
        if (request.type.isEmpty())
            read.types = typesOf(request.data);
        else
            read.data = std::move(request.data);
    }
    m_reports.answered(request.id, read);
    // Queued so that a request finished from inside the event handling starts none there.
    QMetaObject::invokeMethod(
        this, [this] { startNext(); }, Qt::QueuedConnection);
}

QStringList X11SelectionReader::typesOf(const QByteArray& bytes)
{
    // The division drops a trailing partial atom: 10 bytes give 2 atoms, and the copy below reads
    // 8.
    QList<xcb_atom_t> atoms(bytes.size() / qsizetype(sizeof(xcb_atom_t)));
    std::memcpy(atoms.data(), bytes.constData(), size_t(atoms.size()) * sizeof(xcb_atom_t));
    // The names not known yet, asked for together: one wait instead of one per atom.
    std::map<xcb_atom_t, xcb_get_atom_name_cookie_t> asked;
    for (const xcb_atom_t atom : m_atomNames.unknown(atoms))
        asked.emplace(atom, xcb_get_atom_name(m_c, atom));
    // Replies are collected only after all the questions are sent. An atom whose name the server
    // does not return stays unknown and is left out of the list.
    for (const auto& [atom, cookie] : asked) {
        const XcbSupport::Reply<xcb_get_atom_name_reply_t> reply{
            xcb_get_atom_name_reply(m_c, cookie, nullptr)};
        if (reply)
            m_atomNames.learn(atom, QString::fromUtf8(xcb_get_atom_name_name(reply.get()),
                                                      xcb_get_atom_name_name_length(reply.get())));
    }
    QStringList types;
    m_typeAtoms.clear();
    for (const xcb_atom_t atom : std::as_const(atoms)) {
        const QString* name = m_atomNames.find(atom);
        if (!name || !isContentType(*name) || m_typeAtoms.contains(*name))
            continue;
        types.append(*name);
        m_typeAtoms.insert(*name, atom);
    }
    m_atomNames.trim(atoms);
    // Most X programs offer their text only as UTF8_STRING.
    if (atoms.contains(m_utf8) && !m_typeAtoms.contains(kUtf8Text)) {
        // Reading this type later makes targetFor() ask the owner for UTF8_STRING. An owner that
        // offers the type itself keeps its own atom.
        types.append(kUtf8Text);
        m_typeAtoms.insert(kUtf8Text, m_utf8);
    }
    return types;
}

// Prefers the atom from the owner's last TARGETS answer. Otherwise, as when no list was read since
// the owner changed, the type's name is looked up on the server.
xcb_atom_t X11SelectionReader::targetFor(const QString& type)
{
    if (const auto found = m_typeAtoms.constFind(type); found != m_typeAtoms.cend())
        return *found;
    return XcbSupport::atom(m_c, type.toUtf8().constData());
}

void X11SelectionReader::failAll()
{
    // finish() destroys the request's window, so it needs the connection.
    if (m_current && m_c)
        finish(PasteboardRead::Status::Refused);
    m_current.reset();
    for (const Request& queued : m_queue)
        m_reports.answered(queued.id, PasteboardRead());
    m_queue.clear();
}
