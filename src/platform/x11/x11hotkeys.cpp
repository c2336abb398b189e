/*
 * Grabs key combinations on the root window and emits pressed with the id a combination was
 * grabbed under. The server compares modifiers exactly, so each combination is grabbed once for
 * every set of lock keys that lockVariants finds, and handleEvent strips those locks again through
 * m_lockMask. A grab is all or nothing: m_grabs holds just those the server accepted in full, and
 * release and the destructor undo them from the keycodes and lock sets stored there.
 */
#include "platform/x11/x11hotkeys.h"

#include <xcb/xcb_keysyms.h>

#include <X11/keysym.h>

#include <cstdlib>

namespace {

// The shared key codes and modifier bits as X11 keysyms and modifier masks.
xcb_keysym_t keysymFor(quint32 keyCode)
{
    // A key code without a case here yields no symbol, which makes grab return false.
    switch (keyCode) {
    case HotKeyCode::space:
        return XK_space;
    case HotKeyCode::escape:
        return XK_Escape;
    default:
        return XCB_NO_SYMBOL;
    }
}

// Translates bit by bit and ignores bits it does not know: command with shift gives 0x40 | 0x01 =
// 0x41.
uint16_t maskFor(quint32 modifiers)
{
    uint16_t mask = 0;
    if (modifiers & HotKeyCode::command)
        mask |= XCB_MOD_MASK_4; // the Super key
    if (modifiers & HotKeyCode::shift)
        mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & HotKeyCode::option)
        mask |= XCB_MOD_MASK_1; // Alt
    if (modifiers & HotKeyCode::control)
        mask |= XCB_MOD_MASK_CONTROL;
    return mask;
}

} // namespace

X11HotKeys::X11HotKeys(X11Connection& x11, QObject* parent) : HotKeys(parent), m_x11(x11)
{
    // When the connection is closed m_symbols stays null and grab refuses, so m_grabs stays empty
    // and the destructor sends nothing.
    if (!m_x11.isOpen())
        return;
    m_symbols = xcb_key_symbols_alloc(m_x11.connection());
    m_x11.addClient(this);
}

X11HotKeys::~X11HotKeys()
{
    for (const Grab& grab : std::as_const(m_grabs))
        ungrab(grab);
    // The ungrab requests are merely buffered until this flush.
    if (m_x11.isOpen())
        xcb_flush(m_x11.connection());
    m_x11.removeClient(this);
    if (m_symbols)
        xcb_key_symbols_free(m_symbols);
}

// Num Lock and Scroll Lock have no fixed modifier bit, so the server's mapping is searched for
// them. With Num Lock on 0x10 and no Scroll Lock the result is 0, 0x02, 0x10 and 0x12, where 0x02
// is Caps Lock; with Scroll Lock on a bit of its own there are eight sets.
QList<uint16_t> X11HotKeys::lockVariants()
{
    xcb_connection_t* c = m_x11.connection();
    uint16_t numLock = 0;
    uint16_t scrollLock = 0;
    xcb_get_modifier_mapping_reply_t* mapping =
        xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr);
    // Without a reply just Caps Lock is covered.
    if (mapping) {
        const xcb_keycode_t* keycodes = xcb_get_modifier_mapping_keycodes(mapping);
        const int perModifier = mapping->keycodes_per_modifier;
        for (int modifier = 0; modifier < 8; ++modifier) {
            for (int i = 0; i < perModifier; ++i) {
                // The table holds perModifier keycodes for each of the eight modifiers, padded
                // with 0. A key found in row 4 has the bit 1 << 4 = 0x10.
                const xcb_keycode_t keycode = keycodes[modifier * perModifier + i];
                if (keycode == 0)
                    continue;
                const xcb_keysym_t keysym = xcb_key_symbols_get_keysym(m_symbols, keycode, 0);
                if (keysym == XK_Num_Lock)
                    numLock = uint16_t(1u << modifier);
                else if (keysym == XK_Scroll_Lock)
                    scrollLock = uint16_t(1u << modifier);
            }
        }
        std::free(mapping);
    }
    // Shared by all grabs, and worked out anew at each one.
    m_lockMask = uint16_t(XCB_MOD_MASK_LOCK | numLock | scrollLock);
    QList<uint16_t> variants{0};
    for (const uint16_t lock : {uint16_t(XCB_MOD_MASK_LOCK), numLock, scrollLock}) {
        if (lock == 0)
            continue;
        // Taken before the list grows, so each lock is combined with the sets that were there
        // before it.
        const qsizetype count = variants.size();
        for (qsizetype i = 0; i < count; ++i) {
            // Two locks may share one modifier bit, which would produce the same set twice.
            if (!variants.contains(uint16_t(variants[i] | lock)))
                variants.append(uint16_t(variants[i] | lock));
        }
    }
    return variants;
}

bool X11HotKeys::grab(quint32 id, quint32 keyCode, quint32 modifiers)
{
    // An id in use is refused, so it has to be released before it can stand for another
    // combination.
    if (!m_x11.isOpen() || !m_symbols || m_grabs.contains(id))
        return false;
    const xcb_keysym_t keysym = keysymFor(keyCode);
    if (keysym == XCB_NO_SYMBOL)
        return false;
    Grab grab;
    grab.modifiers = maskFor(modifiers);
    // A symbol can sit on several keys, and each of them is grabbed. The list ends with
    // XCB_NO_SYMBOL and is ours to free; it may be null.
    if (xcb_keycode_t* keycodes = xcb_key_symbols_get_keycode(m_symbols, keysym)) {
        for (const xcb_keycode_t* k = keycodes; *k != XCB_NO_SYMBOL; ++k) {
            if (!grab.keycodes.contains(*k))
                grab.keycodes.append(*k);
        }
        std::free(keycodes);
    }
    if (grab.keycodes.isEmpty())
        return false;
    grab.lockVariants = lockVariants();

    xcb_connection_t* c = m_x11.connection();
    // All grabs are sent before the first check, so they share a trip to the server: one keycode
    // with four lock sets makes four requests.
    QList<xcb_void_cookie_t> cookies;
    for (const xcb_keycode_t keycode : std::as_const(grab.keycodes)) {
        for (const uint16_t lock : std::as_const(grab.lockVariants))
            cookies.append(xcb_grab_key_checked(c, 0, m_x11.root(), uint16_t(grab.modifiers | lock), keycode,
                                                XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    }
    bool refused = false;
    // Goes on after a refusal, because xcb holds the error of each checked request until it is
    // collected.
    for (const xcb_void_cookie_t cookie : std::as_const(cookies)) {
        if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
            refused = true;
            qCDebug(lcX11) << "key grab refused, X error" << error->error_code;
            std::free(error);
        }
    }
    // The round trips may have read events that the socket will not announce again.
    m_x11.handleQueuedSoon();
    // Some of the grabs may have succeeded, so all are undone; otherwise the key would fire under
    // some lock states and be kept from other programs.
    if (refused) {
        // Ungrabbing what another client holds leaves its grab alone.
        ungrab(grab);
        xcb_flush(c);
        return false;
    }
    m_grabs.insert(id, grab);
    return true;
}

void X11HotKeys::release(quint32 id)
{
    const auto it = m_grabs.constFind(id);
    if (it == m_grabs.cend())
        return;
    // Comes before the erase, since it reads the stored entry.
    ungrab(*it);
    m_grabs.erase(it);
    xcb_flush(m_x11.connection());
}

// Leaves the flush to the caller, so that several grabs can go out together.
void X11HotKeys::ungrab(const Grab& grab)
{
    for (const xcb_keycode_t keycode : grab.keycodes) {
        for (const uint16_t lock : grab.lockVariants)
            xcb_ungrab_key(m_x11.connection(), keycode, m_x11.root(), uint16_t(grab.modifiers | lock));
    }
}

void X11HotKeys::handleEvent(const xcb_generic_event_t& event)
{
    switch (event.response_type & 0x7f) {
    case XCB_KEY_PRESS: {
        const auto& key = reinterpret_cast<const xcb_key_press_event_t&>(event);
        // Auto-repeat sends a release and a press of the same key with the same time. Such a press
        // is skipped, so holding the key gives one signal.
        if (key.detail == m_releasedKey && key.time == m_releasedAt)
            return;
        // Keeps the eight modifier bits without the locks and drops the mouse buttons above them:
        // with a lock mask of 0x12, Super and Num Lock arrive as 0x50 and become 0x40, as maskFor
        // gives for command.
        const uint16_t state = uint16_t(key.state & ~m_lockMask & 0xff);
        for (auto it = m_grabs.cbegin(); it != m_grabs.cend(); ++it) {
            if (it->modifiers == state && it->keycodes.contains(key.detail)) {
                Q_EMIT pressed(it.key());
                return;
            }
        }
        break;
    }
    case XCB_KEY_RELEASE: {
        const auto& key = reinterpret_cast<const xcb_key_release_event_t&>(event);
        m_releasedKey = key.detail;
        m_releasedAt = key.time;
        break;
    }
    // Refreshes the table that later grabs look keys up in; entries already in m_grabs keep the
    // keycodes they were grabbed with.
    case XCB_MAPPING_NOTIFY:
        xcb_refresh_keyboard_mapping(m_symbols, reinterpret_cast<xcb_mapping_notify_event_t*>(
                                                    const_cast<xcb_generic_event_t*>(&event)));
        break;
    default:
        break;
    }
}
