#!/usr/bin/env bash
# End to end: a shelf cell dropped into a real file manager (pcmanfm, whose drop sends its wall
# clock where X wants the server's time), then the clipboard history as before: another program's
# copies are recorded, a click on an entry puts it back on the clipboard, and a later copy is
# recorded too.
#   clipboard_after_drop.sh PATH_TO_LUMBREL
# Set LUMBREL_TEST_KEEP=1 to keep the temporary folder (screenshots, logs) after a pass.
set -uo pipefail

program=$(realpath "${1:?usage: $0 PATH_TO_LUMBREL}")
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"

files="$work/files"
folder="$work/Drop Here"
mkdir -p "$XDG_DATA_HOME/Lumbrel" "$files" "$folder"
echo "parked" >"$files/parked.txt"
# A medium shelf whose top-left corner is at (60, 60) on this 800-pixel-high screen; its first
# cell's middle is at (47, 76) inside it.
echo "[{\"x\":60,\"y\":522,\"items\":[{\"path\":\"$files/parked.txt\"}]}]" >"$XDG_DATA_HOME/Lumbrel/shelves.json"
landed() { cmp -s "$files/parked.txt" "$folder/parked.txt"; }
folder_window() { xdotool search --onlyvisible --name '^Drop Here$' 2>/dev/null | head -1; }
folder_open() { [ -n "$(folder_window)" ]; }
never_refused() { ! grep -q 'Cannot set X11 selection owner' "$work/lumbrel.err"; }

start_desktop 1280x800
start lumbrel "$program"
app=$started
check "the tray icon is embedded and the shelf shown" within 10 icon_embedded
within 5 shelves_shown 1
start pcmanfm pcmanfm "$folder"
check "pcmanfm shows the folder" within 10 folder_open
sleep 1

# shellcheck disable=SC2034
{
  X= Y= WIDTH= HEIGHT= SCREEN= WINDOW=
  geometry "$(folder_window)"
  drag 107 136 $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
}
check "the shelf's file dragged into pcmanfm lands in the folder" within 5 landed
screenshot dropped

popup_open
empty=$(popup_height)
copy_text "copied after the drop"
check "another program's copy after the drop is recorded" within 5 height_is_not "$empty"
one=$(popup_height)
copy_text "copied second"
within 5 height_is $((one + 36))
click_row 2 2
check "a click on the older entry puts it back on the clipboard" within 5 clipboard_is "copied after the drop"
check "Lumbrel could take the clipboard each time" never_refused
copy_text "copied third"
popup_open
check "a later copy by another program is recorded" within 5 height_is $((one + 72))
screenshot history

click_quit
wait_exit "$app" 5
check "Quit ends Lumbrel with status 0" is "$status" 0

summary
[ "$failed" -eq 0 ]
