#pragma once

// Where Ctrl+Alt+Space stands, for the menu's hint and the General tab.
enum class HotKeyState
{
    /// Lumbrel holds it: a press shows or hides the shelves.
    Held,
    /// Switched off in the settings: given back to the other programs.
    Off,
    /// Another program holds it, so it never reaches Lumbrel.
    TakenElsewhere,
    /// No desktop-wide shortcuts in this session (no X11).
    Unavailable,
};
