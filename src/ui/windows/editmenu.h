#pragma once

class QMenu;

/// The program's one Edit menu (Cut, Copy, Paste, Select All acting on the focused widget), made on
/// the first call; every call returns the same menu.
QMenu* installEditMenu();
