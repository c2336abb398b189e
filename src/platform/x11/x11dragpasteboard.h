#pragma once

#include "core/platform/dragpasteboard.h"
#include "platform/x11/x11connection.h"

// The drag pasteboard as the owner of XdndSelection: every drag source takes the selection when
// its drag starts, and XFixes tells of each new owner. The owner's window id says whether the
// drag is Lumbrel's own (a window of Qt's connection).
class X11DragPasteboard final : public DragPasteboard, private X11EventClient
{
public:
    explicit X11DragPasteboard(X11Connection& x11);
    ~X11DragPasteboard() override;

    qint64 changeCount() const override { return m_changeCount; }
    bool ownDrag() const override { return m_ownDrag; }

private:
    void handleEvent(const xcb_generic_event_t& event) override;

    X11Connection& m_x11;
    xcb_atom_t m_selection = XCB_ATOM_NONE;
    qint64 m_changeCount = 0;
    bool m_ownDrag = false;
};
