#pragma once

class DragPasteboard;
class GlobalMouse;
class HotKeyTable;

// The desktop-wide input that only an X11 session offers: the mouse seen everywhere, the drag
// pasteboard, and shortcuts taken from every program. Without it (`available` false) the pieces
// are inert: the mouse never reports, the count stays, shortcuts are refused.
struct DesktopInput
{
    GlobalMouse& mouse;
    DragPasteboard& drag;
    HotKeyTable& hotKeys;
    bool available;
};
