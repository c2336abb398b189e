#!/usr/bin/env bash
# End to end on a real X server with openbox: shelf panels among other applications' windows. Their
# tooltips show while another window is active; a quick click on the header strip leaves the panel
# in place and a click gives the panel its keys, which move, select and open the menu; shelves stay over a full-screen window, also after
# hiding and showing them (the keyboard going to the shelf and back on Escape) and for a shelf opened
# while that window has the focus.
#   shelf_panels.sh PATH_TO_LUMBREL PATH_TO_OTHERWINDOW
# Set LUMBREL_TEST_KEEP=1 to keep the temporary folder (screenshots, logs) after a pass.
set -uo pipefail

program=$(realpath "${1:?usage: $0 LUMBREL OTHERWINDOW}")
other_program=$(realpath "${2:?}")
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
mkdir -p "$XDG_DATA_HOME/Lumbrel" "$work/files"

saved="$XDG_DATA_HOME/Lumbrel/shelves.json"
item_count() { python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1]))[0]["items"]))' "$saved" 2>/dev/null; }
items_are() { [ "$(item_count)" = "$1" ]; }
# What the first saved item is: "text", "link" or "file".
first_item() {
  python3 -c 'import json,sys; i = json.load(open(sys.argv[1]))[0]["items"][0]; print(next((k for k in ("text", "link") if k in i), "file"))' "$saved" 2>/dev/null
}
# menus_shown N: Lumbrel shows N menus: its windows named after it that are not tooltips.
menus_shown() {
  local w count=0
  for w in $(xdotool search --onlyvisible --class lumbrel 2>/dev/null); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = Lumbrel ] || continue
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q TOOLTIP || count=$((count + 1))
  done
  [ "$count" -eq "$1" ]
}

# The other application's window, and whether it has the focus.
other_window() { xdotool search --onlyvisible --name '^Other Window$' 2>/dev/null | head -1; }
other_shown() { [ -n "$(other_window)" ]; }
other_active() {
  local active other
  active=$(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | grep -o '0x[0-9a-f]*') || return 1
  other=$(other_window)
  [ -n "$other" ] && [ "$((active))" -eq "$other" ]
}
# The child of the root that holds window $1: the window manager's frame around it, or itself.
top_level() {
  local w=$1 parent root
  root=$(xwininfo -root | awk '/Window id:/ {print $4}')
  while parent=$(xwininfo -tree -id "$w" 2>/dev/null | awk '/Parent window id:/ {print $4}') &&
        [ -n "$parent" ] && [ "$((parent))" -ne "$((root))" ]; do
    w=$parent
  done
  printf '0x%x\n' "$((w))"
}
no_shelves() { [ "$(shelf_count)" -eq 0 ]; }
# Lumbrel's visible tooltip windows.
tooltip_shown() {
  local w
  for w in $(xdotool search --onlyvisible --class lumbrel 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q TOOLTIP && return 0
  done
  return 1
}
# The colour of the screen's pixel X,Y as #RRGGBB.
pixel() {
  import -window root "$work/pixel.png" 2>/dev/null &&
    /usr/bin/convert "$work/pixel.png" -format "#%[hex:p{$1,$2}]" info: 2>/dev/null
}
# Every visible shelf shows at its centre (not the other window's red), and stands above the other
# window in the X server's stacking order (bottom to top).
# shellcheck disable=SC2034
shelves_over_other() {
  local w X Y WIDTH HEIGHT SCREEN WINDOW order other_at shelf_at
  [ "$(shelf_count)" -ge "${1:-1}" ] || return 1
  order=$(xwininfo -root -children 2>/dev/null | awk '/^ +0x/ {print $1}' | tac)
  other_at=$(grep -n -x "$(top_level "$(other_window)")" <<<"$order" | cut -d: -f1)
  for w in $(shelves); do
    geometry "$w" || return 1
    [ "$(pixel $((X + WIDTH / 2)) $((Y + HEIGHT / 2)))" != "#D0342C" ] || return 1
    shelf_at=$(grep -n -x "$(top_level "$w")" <<<"$order" | cut -d: -f1)
    [ -n "$shelf_at" ] && [ -n "$other_at" ] && [ "$shelf_at" -gt "$other_at" ] || return 1
  done
}

start_desktop 1280x800 --no-tray

# One medium shelf (272 x 244) whose top left corner is at X11 (100, 100).
echo one >"$work/files/one.txt"
cat >"$saved" <<JSON
[{"x":100,"y":456,"items":[{"path":"$work/files/one.txt"},{"text":"a note"}]}]
JSON
start lumbrel "$program"
lumbrel=$started
check "the shelf is shown" within 10 shelves_shown 1
shelf=$(shelves | head -1)

start other "$other_program"
other=$started
check "another application's window opens and has the focus" within 5 other_active

# Places inside the panel: the first cell, the header strip's free part, the close button.
cell0=(147 176)
strip=(250 116)
close_button=(120 118)

xdotool mousemove 640 600; sleep 0.2
xdotool mousemove "${cell0[@]}"
check "hovering a cell while another window is active shows its tooltip" within 5 tooltip_shown
check "the other window still has the focus" other_active
screenshot tooltip
xdotool mousemove 640 600
within 3 tooltip_shown

geometry "$shelf"; x0=$X; y0=$Y
xdotool mousemove "${strip[@]}" click 1; sleep 0.3
xdotool mousemove 700 500; sleep 0.5
stays() { geometry "$shelf"; [ "$X" -eq "$x0" ] && [ "$Y" -eq "$y0" ]; }
check "a quick click on the header strip leaves the panel where it was" stays
xdotool click 1; sleep 0.3
check "nor does the next click move it" stays

xdotool mousemove "${strip[@]}"; sleep 0.2
xdotool mousedown 1; sleep 0.1
for i in $(seq 1 10); do xdotool mousemove $((strip[0] + 6 * i)) $((strip[1] + 4 * i)); sleep 0.03; done
xdotool mouseup 1; sleep 0.3
moved() { geometry "$shelf"; [ "$X" -eq $((x0 + 60)) ] && [ "$Y" -eq $((y0 + 40)) ]; }
check "a press-drag on the strip moves the panel with the pointer" within 3 moved
xdotool mousemove 700 500; sleep 0.3
check "and it stays there after the release" moved

# The panel moved by (60, 40): so did its cell. The click selects the file; Space unselects it again,
# Right and Space select the note instead, the menu key opens its menu, and Delete takes it off.
xdotool mousemove $((cell0[0] + 60)) $((cell0[1] + 40)) click 1; sleep 0.2
xdotool key space Right space; sleep 0.2
xdotool key Menu
check "the menu key opens one menu" within 3 menus_shown 1
screenshot menu-key
xdotool key Escape
check "Escape closes it" within 3 menus_shown 0
xdotool key Delete
check "a click gives the panel the keys, which select: Delete takes the note off" within 3 items_are 1
check "and leaves the file" is "$(first_item)" file
stop() { kill "$1" 2>/dev/null; wait "$1" 2>/dev/null; }
stop "$other"

start fullscreen "$other_program" --fullscreen
other=$started
check "a full-screen window opens and has the focus" within 5 other_active
sleep 0.5
check "the shelf stays over the full-screen window" within 3 shelves_over_other 1
screenshot fullscreen
xdotool key ctrl+alt+space
check "Ctrl+Alt+Space hides the shelf" within 3 no_shelves
xdotool key ctrl+alt+space
check "Ctrl+Alt+Space shows it again over the full-screen window" within 3 shelves_over_other 1
# Shown from the keyboard, the shelf takes it (a paste would land there); Escape gives it back.
shelf_focused() { [ "$(xdotool getwindowname "$(xdotool getwindowfocus 2>/dev/null)" 2>/dev/null)" = "Lumbrel Shelf" ]; }
check "showing it gives the shelf the keyboard" within 3 shelf_focused
xdotool key Escape
check "Escape gives the keyboard back to the full-screen window" within 3 other_active
check "the shelf stays over it" shelves_over_other 1

geometry "$shelf"
xdotool mousemove $((X + close_button[0] - 100)) $((Y + close_button[1] - 100)) click 1
check "the close button closes the shelf" within 3 no_shelves
xdotool windowactivate "$(other_window)" 2>/dev/null
check "the full-screen window has the focus again" within 3 other_active
xdotool mousemove 640 400
xdotool key ctrl+alt+space
check "a new shelf opens over the full-screen window that has the focus" within 3 shelves_over_other 1
screenshot fullscreen-new-shelf
stop "$other"

check "Lumbrel is still running" kill -0 "$lumbrel"
summary
[ "$failed" -eq 0 ]
