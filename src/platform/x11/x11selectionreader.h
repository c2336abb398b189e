#pragma once

#include "core/platform/pasteboardread.h"
#include "platform/x11/x11atomnames.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

#include <xcb/xcb.h>

#include <deque>
#include <functional>
#include <optional>

class QSocketNotifier;
class QTimer;

// Reads the CLIPBOARD selection on an X connection of its own, meant to run on a thread of its
// own, so that an owner that answers slowly or never holds up nothing else: TARGETS first, then
// the one type asked for, INCR transfers included, each request within a bounded wait and a size
// limit. Owner changes come from XFixes. After an unanswered request the same ownership (window
// and the time it took the selection) is not asked again.
class X11SelectionReader final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(X11SelectionReader)

public:
    /// Who holds the clipboard: its window (none when empty) and the server time it took it at.
    struct Owner
    {
        xcb_window_t window = XCB_WINDOW_NONE;
        xcb_timestamp_t since = XCB_CURRENT_TIME;
        bool operator==(const Owner&) const = default;
    };

    /// What the reader reports, called on its own thread.
    struct Reports
    {
        /// A new owner; `counts` is false for the one found at start.
        std::function<void(Owner owner, bool counts)> ownerChanged;
        /// `owner` left a request unanswered and is skipped until the owner changes.
        std::function<void(Owner owner)> skipped;
        std::function<void(quint64 id, const PasteboardRead& read)> answered;
    };

    /// How long one request may take, transfer included.
    static constexpr int kWaitMs = 2000;
    /// The most a list of types may take: some thousand of them.
    static constexpr qint64 kTypesLimit = qint64{64} * 1024;

    /// Opens the connection on the calling thread; isOpen() is false without X11 or XFixes.
    explicit X11SelectionReader(Reports reports);
    ~X11SelectionReader() override;

    bool isOpen() const { return m_c != nullptr; }

    /// On the reader's thread: starts watching the owner and serving requests.
    void start();
    /// On the reader's thread: ends every request Refused, closes the connection and hands the
    /// reader back to the main thread.
    void stop();
    /// On the reader's thread: queues a request for the types (an empty `type`) or for the bytes
    /// of `type`, at most `limit` of them (kTypesLimit for the types).
    void read(quint64 id, const QString& type, qint64 limit);

private:
    struct Request
    {
        quint64 id = 0;
        QString type;
        qint64 limit = 0;
        xcb_window_t window = XCB_WINDOW_NONE;
        bool incremental = false;
        QByteArray data;
    };

    void dispatch();
    void handle(const xcb_generic_event_t& event);
    /// Starts queued requests until one waits for its owner.
    void startNext();
    /// Asks the owner for `request`, or answers it at once when nobody can answer.
    void begin(Request request);
    /// Reads the property the owner wrote: all of it, the start of an INCR transfer, or a chunk.
    void takeProperty(bool first);
    void finish(PasteboardRead::Status status);
    /// The content types among the atoms of a TARGETS answer; remembers their atoms.
    QStringList typesOf(const QByteArray& bytes);
    xcb_atom_t targetFor(const QString& type);
    /// Ends every request, the current one and those queued, Refused.
    void failAll();

    Reports m_reports;
    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    quint8 m_xfixesFirstEvent = 0;
    xcb_atom_t m_clipboard = XCB_ATOM_NONE;
    xcb_atom_t m_targets = XCB_ATOM_NONE;
    xcb_atom_t m_incr = XCB_ATOM_NONE;
    xcb_atom_t m_utf8 = XCB_ATOM_NONE;
    xcb_atom_t m_property = XCB_ATOM_NONE;
    QSocketNotifier* m_notifier = nullptr;
    QTimer* m_deadline = nullptr;
    Owner m_owner;
    std::optional<Owner> m_skipped;
    std::optional<Request> m_current;
    std::deque<Request> m_queue;
    /// The atoms of the types the current owner offered, by type.
    QHash<QString, xcb_atom_t> m_typeAtoms;
    X11AtomNames m_atomNames;
};
