#pragma once

#include "core/platform/hotkeys.h"
#include "platform/x11/x11connection.h"

#include <QHash>
#include <QList>

// NOLINTNEXTLINE(bugprone-reserved-identifier): xcb-keysyms' own name for its table
struct _XCBKeySymbols;

// Shortcuts as passive key grabs on the root window, one for every combination of the lock
// modifiers (Caps Lock, Num Lock, Scroll Lock) so they work whatever lights are on. Grabs are
// checked: a combination another client holds (BadAccess) is refused as a whole.
class X11HotKeys final : public HotKeys, private X11EventClient
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(X11HotKeys)

public:
    explicit X11HotKeys(X11Connection& x11, QObject* parent = nullptr);
    ~X11HotKeys() override;

    bool grab(quint32 id, quint32 keyCode, quint32 modifiers) override;
    void release(quint32 id) override;

private:
    struct Grab
    {
        QList<xcb_keycode_t> keycodes;
        uint16_t modifiers;
        QList<uint16_t> lockVariants;
    };

    void handleEvent(const xcb_generic_event_t& event) override;
    QList<uint16_t> lockVariants();
    void ungrab(const Grab& grab);

    X11Connection& m_x11;
    _XCBKeySymbols* m_symbols = nullptr;
    QHash<quint32, Grab> m_grabs;
    uint16_t m_lockMask = 0;
    // Auto-repeat sends a release and a press with one timestamp: such a press is no new press.
    xcb_keycode_t m_releasedKey = 0;
    xcb_timestamp_t m_releasedAt = 0;
};
