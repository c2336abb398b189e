#!/usr/bin/env bash
# End to end on a real X server: the folder choosers of Copy to Folder… and Move to Folder… open
# over the shelves that cover the middle of the screen, titled for what they do, take a click on
# their button, and the second one opens in the folder the first one chose.
#   folder_dialogs.sh PATH_TO_LUMBREL
# Set LUMBREL_TEST_KEEP=1 to keep the temporary folder (screenshots, logs) after a pass.
set -uo pipefail

program=$(realpath "${1:?usage: $0 PATH_TO_LUMBREL}")
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
mkdir -p "$XDG_DATA_HOME/Lumbrel" "$work/files" "$work/Outbox" "$work/started-here"

start_desktop 1280x800

printf 'a' >"$work/files/a.txt"
printf 'b' >"$work/files/b.txt"
# Two shelves side by side across the middle of the screen, where a centred dialog opens.
cat >"$XDG_DATA_HOME/Lumbrel/shelves.json" <<JSON
[{"x":380,"y":220,"items":[{"path":"$work/files/a.txt"},{"path":"$work/files/b.txt"}]},
 {"x":660,"y":220,"items":[{"text":"a note"}]}]
JSON

# Started from a folder of its own: a chooser must not open there.
(cd "$work/started-here" && start lumbrel "$program")
within 10 shelves_shown 2
# The left one holds the files.
shelf=""
for s in $(shelves); do geometry "$s"; [ "$X" -lt 500 ] && shelf=$s; done
geometry "$shelf"
sleep 0.5

# dialog TITLE: the visible window of that title.
dialog() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
dialog_shown() { [ -n "$(dialog "$1")" ]; }
# frame WINDOW: the child of the root that holds the window (the window manager's frame).
frame() {
  local w=$1 parent
  while parent=$(xwininfo -tree -id "$w" | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p') &&
    [ -n "$parent" ] && [ "$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')" != "$parent" ]; do
    w=$parent
  done
  printf '%d\n' "$w"
}
# above WINDOW: the window's frame is stacked over every visible shelf (xwininfo lists the top first).
above() {
  local order top s
  order=$(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p' | while read -r id; do printf '%d\n' "$id"; done)
  top=$(frame "$1")
  local mine; mine=$(grep -n -x "$top" <<<"$order" | cut -d: -f1)
  for s in $(shelves); do
    local at; at=$(grep -n -x "$(frame "$s")" <<<"$order" | cut -d: -f1)
    [ -n "$at" ] && [ -n "$mine" ] && [ "$at" -gt "$mine" ] || return 1
  done
}
# shelves_on_top: every shelf is stacked over the tray's window again.
shelves_on_top() {
  local tray; tray=$(xdotool search --class trayer 2>/dev/null | head -1)
  [ -n "$tray" ] || return 1
  local order; order=$(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p' | while read -r id; do printf '%d\n' "$id"; done)
  local under; under=$(grep -n -x "$(frame "$tray")" <<<"$order" | cut -d: -f1)
  for s in $(shelves); do
    local at; at=$(grep -n -x "$s" <<<"$order" | cut -d: -f1)
    [ -n "$at" ] && [ -n "$under" ] && [ "$at" -lt "$under" ] || return 1
  done
}
# choose ENTRY_DOWNS: opens a cell's context menu and picks its entry so many rows down.
choose() {
  xdotool mousemove $((X + 46)) $((Y + 70)) click 3
  sleep 0.6
  local i; for i in $(seq 1 "$1"); do xdotool key Down; done
  sleep 0.2
  xdotool key Return
}
# click_button WINDOW: the dialog's default button, right of its Directory field.
# (xwininfo's place of the client; xdotool's is off by the frame under openbox).
click_button() {
  local info x y w h
  info=$(xwininfo -id "$1")
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info"); y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  w=$(sed -n 's/.*Width: *//p' <<<"$info"); h=$(sed -n 's/.*Height: *//p' <<<"$info")
  xdotool mousemove $((x + w - 57)) $((y + h - 57)) click 1
}

# Open, Show in File Manager, Rename…, Copy to Folder…
choose 4
check "Copy to Folder opens its titled chooser" within 5 dialog_shown "Copy to Folder"
copy=$(dialog "Copy to Folder")
sleep 0.5
screenshot copy-dialog
check "and it is stacked over the shelves" above "$copy"
# With the trailing slash the field completes nothing: no popup over the button.
xdotool type --delay 20 "$work/Outbox/"
sleep 0.3
screenshot copy-typed
click_button "$copy"
copied() { [ "$(cat "$work/Outbox/a.txt" 2>/dev/null)" = a ]; }
check "its button, clicked, copies into the folder typed" within 5 copied
check "the chooser closes" within 5 not dialog_shown "Copy to Folder"

geometry "$shelf"
# The second cell; Move to Folder… is the fifth entry.
xdotool mousemove $((X + 126)) $((Y + 70)) click 3
sleep 0.6
for i in 1 2 3 4 5; do xdotool key Down; done
xdotool key Return
check "Move to Folder opens its titled chooser" within 5 dialog_shown "Move to Folder"
move=$(dialog "Move to Folder")
sleep 0.5
screenshot move-dialog
check "over the shelves" above "$move"
click_button "$move"
moved() { [ "$(cat "$work/Outbox/b.txt" 2>/dev/null)" = b ] && [ ! -e "$work/files/b.txt" ]; }
check "it opens in the folder chosen last: a click moves the file there" within 5 moved
check "nothing lands where the program was started" is "$(ls "$work/started-here")" ""
check "the shelves are back on top afterwards" within 5 shelves_on_top
screenshot after

summary
[ "$failed" -eq 0 ]
