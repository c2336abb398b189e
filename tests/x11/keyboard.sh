#!/usr/bin/env bash
# End to end: Lumbrel from the keyboard alone. Ctrl+Alt+Space shows a shelf that takes the keyboard,
# so the Ctrl+V that follows lands on it; Escape gives the keyboard back to the window that had it;
# `lumbrel menu` opens the tray menu with the keyboard on its first entry, and Return gives it.
#   keyboard.sh PATH_TO_LUMBREL PATH_TO_OTHERWINDOW
# Set LUMBREL_TEST_KEEP=1 to keep the temporary folder (screenshots, logs) after a pass.
set -uo pipefail

program=$(realpath "${1:?usage: $0 LUMBREL OTHERWINDOW}")
otherwindow=$(realpath "${2:?usage: $0 LUMBREL OTHERWINDOW}")
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"

saved="$XDG_DATA_HOME/Lumbrel/shelves.json"
# saved_texts: the texts of every saved shelf, one shelf a line.
saved_texts() {
  python3 -c 'import json,sys; [print(" ".join(i.get("text","") for i in s["items"])) for s in json.load(open(sys.argv[1]))]' "$saved" 2>/dev/null
}
saved_has() { saved_texts | grep -qx "$1"; }
focused_name() { xdotool getwindowname "$(xdotool getwindowfocus 2>/dev/null)" 2>/dev/null; }
focus_on() { [ "$(focused_name)" = "$1" ]; }
other_shown() { xdotool search --onlyvisible --name '^Other Window$' >/dev/null 2>&1; }
embedded_then_idle() { icon_embedded && sleep 0.5; }

start_desktop 1280x800
start other "$otherwindow"
check "another program's window shows" within 10 other_shown
start lumbrel "$program"
check "the tray icon is embedded" within 10 embedded_then_idle
xdotool windowactivate --sync "$(xdotool search --onlyvisible --name '^Other Window$' | head -1)" 2>/dev/null
check "the other window has the keyboard" within 5 focus_on "Other Window"

printf 'typed elsewhere' | xclip -selection clipboard -i
xdotool key ctrl+alt+space
check "Ctrl+Alt+Space shows a shelf" within 5 shelves_shown 1
check "the shelf has the keyboard" within 5 focus_on "Lumbrel Shelf"
xdotool key ctrl+v
check "the Ctrl+V that follows lands on the shelf" within 5 saved_has "typed elsewhere"
screenshot pasted
xdotool key Escape
check "Escape gives the keyboard back to the window that had it" within 5 focus_on "Other Window"
check "the shelf stays" shelves_shown 1

timeout 10 "$program" menu
check "lumbrel menu opens the tray menu" within 5 popup_shown
screenshot menu
xdotool key Return
check "Return gives the first entry: a new shelf" within 5 shelves_shown 2
check "the new shelf has the keyboard" within 5 focus_on "Lumbrel Shelf"
printf 'second' | xclip -selection clipboard -i
xdotool key ctrl+v
check "a paste lands on the new shelf" within 5 saved_has "second"

summary
[ "$failed" -eq 0 ]
