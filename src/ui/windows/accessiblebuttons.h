#pragma once

// Buttons as a screen reader presses them: "Press" gives its answer at once and the button's work
// (a folder chooser, a message, a menu, each with an event loop of its own) runs at the next turn,
// instead of holding the screen reader until it is over. Push and tool buttons that do not toggle;
// check boxes and radio buttons keep Qt's own. Installed once, before the first window.
namespace AccessibleButtons {

void install();

} // namespace AccessibleButtons
