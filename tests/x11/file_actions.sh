#!/usr/bin/env bash
# End to end on a real X server: a shelf's context-menu entry chosen with the keyboard copies the
# item's file into the destination folder, the toolbar's copy puts the files on the clipboard for
# another program, and its zip button makes the archive that joins the shelf.
#   file_actions.sh PATH_TO_LUMBREL
# Set LUMBREL_TEST_KEEP=1 to keep the temporary folder (screenshots, logs) after a pass.
set -uo pipefail

program=$(realpath "${1:?usage: $0 PATH_TO_LUMBREL}")
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
mkdir -p "$XDG_DATA_HOME/Lumbrel" "$XDG_CONFIG_HOME/Lumbrel" "$work/files" "$work/Outbox"

start_desktop 1280x800

printf 'hello' >"$work/files/report.txt"
cat >"$XDG_CONFIG_HOME/Lumbrel/Lumbrel.conf" <<CONF
[General]
destinationFolder=$work/Outbox
welcomeShown=true
CONF
# On this 800-point-high screen the shelf's top edge is at X11 y = 800 - 300 - 244 = 256.
cat >"$XDG_DATA_HOME/Lumbrel/shelves.json" <<JSON
[{"x":100,"y":300,"items":[{"path":"$work/files/report.txt"},{"text":"a note"}]}]
JSON

start lumbrel "$program"
lumbrel=$started
within 10 shelves_shown 1
shelf=$(shelves | head -1)
check "the shelf is shown" geometry "$shelf"
sleep 0.5

# The first cell sits under the header, at the left of the grid.
xdotool mousemove $((X + 46)) $((Y + 70)) click 3
sleep 0.6
screenshot menu
# Open, Show in File Manager, Rename…, Copy to Folder…, Move to Folder…, Send to “Outbox”.
xdotool key Down Down Down Down Down Down
sleep 0.2
xdotool key Return
copied() { [ "$(cat "$work/Outbox/report.txt" 2>/dev/null)" = hello ]; }
check "Send to “Outbox” copies the file there" within 5 copied
check "and nothing else" is "$(ls "$work/Outbox")" report.txt
check "the original stays" test -f "$work/files/report.txt"
screenshot sent

# The toolbar's buttons, left to right from the panel's bottom-left corner.
toolbar_y=$((Y + HEIGHT - 19))
xdotool mousemove $((X + 22)) "$toolbar_y" click 1
gnome_files() { [ "$(xclip -o -selection clipboard -t x-special/gnome-copied-files 2>/dev/null)" = "$(printf 'copy\nfile://%s' "$work/files/report.txt")" ]; }
check "another program pastes the file from the clipboard" within 5 gnome_files
uri_list() { xclip -o -selection clipboard -t text/uri-list 2>/dev/null | tr -d '\r' | grep -qx "file://$work/files/report.txt"; }
check "and reads its address as a URI list" uri_list
screenshot copied

xdotool mousemove $((X + 112)) "$toolbar_y" click 1
archive() { ls "$XDG_DATA_HOME"/Lumbrel/Items/*/Archive.zip 2>/dev/null | head -1; }
zipped() { [ -n "$(archive)" ] && unzip -tq "$(archive)" >/dev/null 2>&1; }
check "the zip button makes Archive.zip" within 10 zipped
check "holding the two items at its top level" is "$(unzip -Z1 "$(archive)" 2>/dev/null | tr '\n' ' ')" "report.txt Text.txt "
screenshot zipped

check "Lumbrel still runs" running "$lumbrel"
summary
[ "$failed" -eq 0 ]
