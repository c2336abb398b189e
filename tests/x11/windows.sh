#!/usr/bin/env bash
# End to end: the welcome on the first run, and the settings, welcome and information windows opened
# from the tray menu; a setting changed with the keyboard is stored, launch at login writes a valid
# autostart entry and removes it again.
#   windows.sh PATH_TO_LUMBREL
# Set LUMBREL_TEST_KEEP=1 to keep the temporary folder (screenshots, logs) after a pass.
set -uo pipefail

program=$(realpath "${1:?usage: $0 PATH_TO_LUMBREL}")
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"

conf="$XDG_CONFIG_HOME/Lumbrel/Lumbrel.conf"
entry="$XDG_CONFIG_HOME/autostart/lumbrel.desktop"

window_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
shown() { [ -n "$(window_named "$1")" ]; }
hidden() { ! shown "$1"; }
stored() { grep -qx "$1" "$conf" 2>/dev/null; }
# Gives the window the keyboard and types KEYS into it.
keys() { local w; w=$(window_named "$1"); shift; xdotool windowactivate --sync "$w" >/dev/null 2>&1; xdotool key --delay 60 "$@"; }
close_window() { keys "$1" alt+F4; within 5 hidden "$1"; }

# Buttons of the popup, from its bottom-left corner: the bottom row 24 high in a 12-point margin,
# "About, Terms & Privacy" the row above it.
# shellcheck disable=SC2034
click_popup() { # click_popup X_FROM_LEFT Y_FROM_BOTTOM
  local X Y WIDTH HEIGHT SCREEN WINDOW
  geometry "$(popup_window)" || return 1
  xdotool mousemove $((X + $1)) $((Y + HEIGHT - $2)) click 1
}
click_preferences() { popup_open && click_popup 40 24; }
click_how_it_works() { popup_open && click_popup 130 24; }
click_about() { popup_open && click_popup 60 56; }

# The first run: nothing stored yet.
rm -f "$conf"
start_desktop 1280x800
start lumbrel "$program"
check "the tray icon is embedded in trayer" within 10 icon_embedded
check "the first run opens the welcome" within 5 shown "Welcome to Lumbrel"
check "and remembers that it did" within 5 stored "welcomeShown=true"
screenshot welcome

keys "Welcome to Lumbrel" Return
check "Return in the welcome closes it" within 5 hidden "Welcome to Lumbrel"
check "and shows a shelf" within 5 shelves_shown 1

click_how_it_works
check "How it works opens the welcome again" within 5 shown "Welcome to Lumbrel"
keys "Welcome to Lumbrel" Escape
check "Escape closes the welcome" within 5 hidden "Welcome to Lumbrel"

click_preferences
check "Preferences… opens the settings" within 5 shown "Lumbrel Preferences"
screenshot settings-general
# The first control has the keyboard: Launch at login.
keys "Lumbrel Preferences" space
check "launch at login writes the autostart entry" within 5 test -f "$entry"
check "which desktop-file-validate accepts" desktop-file-validate "$entry"
check "and which starts this program" grep -qx "Exec=$program" "$entry"
keys "Lumbrel Preferences" Tab space
check "the next control, reached with Tab, turns shaking off at once" within 5 stored "shakeEnabled=false"
keys "Lumbrel Preferences" shift+Tab space
check "launch at login off removes the entry" within 5 not test -e "$entry"
keys "Lumbrel Preferences" ctrl+Tab
screenshot settings-clipboard
keys "Lumbrel Preferences" ctrl+Tab
screenshot settings-actions
close_window "Lumbrel Preferences"
click_preferences
check "the settings open again, the same window" within 5 shown "Lumbrel Preferences"
keys "Lumbrel Preferences" Escape
check "Escape closes the settings" within 5 hidden "Lumbrel Preferences"

click_about
check "About, Terms & Privacy opens the information window" within 5 shown "About Lumbrel"
screenshot info
# size NAME: the window's client size as WIDTHxHEIGHT.
size() { xwininfo -id "$(window_named "$1")" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
check "it opens at 760 x 540" is "$(size "About Lumbrel")" 760x540
keys "About Lumbrel" Escape
check "Escape closes it" within 5 hidden "About Lumbrel"

popup_open && click_quit
wait_exit "$started" 5
check "Quit ends Lumbrel with status 0" is "$status" 0

summary
[ "$failed" -eq 0 ]
