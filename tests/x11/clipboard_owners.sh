#!/usr/bin/env bash
# End to end: clipboard owners that could hold Lumbrel up. While a program that takes the
# clipboard again and again never answers, Ctrl+Alt+Space keeps hiding and showing the shelves at
# once and its copies are not recorded; a 100 MB copy is not recorded, is read no further than
# 4 MB, and the log says so once; copies by other programs are recorded before and after both,
# a 3 MB one sent in parts among them. Ctrl+V into a shelf while an owner that never answers has
# just taken the clipboard adds nothing and keeps Ctrl+Alt+Space prompt; from a program that
# answers, it adds the text.
#   clipboard_owners.sh PATH_TO_LUMBREL
# Set LUMBREL_TEST_KEEP=1 to keep the temporary folder (screenshots, logs) after a pass.
set -uo pipefail

program=$(realpath "${1:?usage: $0 PATH_TO_LUMBREL}")
hungowner="$(cd "$(dirname "$0")" && pwd)/hungowner.py"
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"

# toggles_to N: Ctrl+Alt+Space, and N shelves shown within 0.6 s (the fade takes 0.15 s).
toggles_to() {
  local deadline=$(($(date +%s%N) + 600000000))
  xdotool key ctrl+alt+space
  until [ "$(shelf_count)" -eq "$1" ]; do
    [ "$(date +%s%N)" -ge "$deadline" ] && { echo "     no change within 0.6 s" >&2; return 1; }
    sleep 0.02
  done
}
# Six presses, half a second apart, each taking effect at once.
toggles_promptly() {
  local _
  for _ in 1 2 3; do
    toggles_to 0 || return 1
    sleep 0.5
    toggles_to 1 || return 1
    sleep 0.5
  done
}
peak_kb() { awk '/^VmHWM/ {print $2}' "/proc/$1/status"; }
grew_less_than() { # grew_less_than PID BEFORE_KB MB
  local now; now=$(peak_kb "$1")
  [ $((now - $2)) -lt $(($3 * 1024)) ] || { echo "     the peak grew by $(((now - $2) / 1024)) MB" >&2; return 1; }
}
same_as() { timeout 5 xclip -selection clipboard -o 2>/dev/null | cmp -s - "$1"; }
logged_once() { says_once lumbrel 'larger than 4 MB was not recorded'; }
saved="$XDG_DATA_HOME/Lumbrel/shelves.json"
saved_texts() { python3 -c 'import json,sys; print("|".join(i.get("text","") for i in json.load(open(sys.argv[1]))[0]["items"]))' "$saved" 2>/dev/null; }
texts_are() { [ "$(saved_texts)" = "$1" ]; }
# Gives the shelf the keys with a click on its header strip, then pastes.
paste_into_shelf() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  geometry "$(shelves | head -1)" || return 1
  xdotool mousemove $((X + WIDTH / 2)) $((Y + 8)) click 1
  sleep 0.3
  xdotool key ctrl+v
}

start_desktop 1280x800
mkdir -p "$XDG_DATA_HOME/Lumbrel"
echo '[{"x":60,"y":522,"items":[{"text":"a shelf to show and hide"}]}]' >"$XDG_DATA_HOME/Lumbrel/shelves.json"

start lumbrel "$program"
app=$started
check "the tray icon is embedded and the shelf shown" within 10 icon_embedded
within 5 shelves_shown 1
popup_open
empty=$(popup_height)
copy_text "before"
check "a copy by xclip is recorded" within 5 height_is_not "$empty"
one=$(popup_height)
yes "a line of a copy of 3 MB, which xclip sends in parts" | head -c 3000000 >"$work/parts.txt"
xclip -selection clipboard -quiet -i "$work/parts.txt" >/dev/null 2>&1 &
pids+=($!)
check "a copy of 3 MB, sent in parts (INCR), is recorded" within 5 height_is $((one + 36))
two=$((one + 36))
click_row 1 2
check "and copied back whole" within 5 same_as "$work/parts.txt"
popup_open
# The open popup takes the keyboard, the shortcut with it.
xdotool key Escape
within 5 popup_hidden

start hung /usr/bin/python3 "$hungowner" 2
hung=$started
within 5 grep -q owning "$work/hung.out"
check "while an owner never answers and takes the clipboard every 2 s, Ctrl+Alt+Space acts at once" \
  toggles_promptly
popup_open
check "and its copies are not recorded" height_is "$two"
kill "$hung"

copy_text "after the hung owner"
check "the next copy by another program is recorded" within 5 height_is $((two + 36))
screenshot after-hung

before=$(peak_kb "$app")
head -c 104857600 /dev/zero | tr '\0' x | xclip -selection clipboard -quiet >/dev/null 2>&1 &
pids+=($!)
check "a copy of 100 MB is not recorded, and the log says so" within 10 logged_once
check "Lumbrel's memory grew by less than 40 MB reading it" grew_less_than "$app" "$before" 40
head -c 8388608 /dev/zero | tr '\0' y | xclip -selection clipboard -quiet >/dev/null 2>&1 &
pids+=($!)
sleep 2
check "a second large copy is not recorded either, and not said again" logged_once
copy_text "after the large copies"
check "then a copy by another program is recorded" within 5 height_is $((two + 72))
check "no large copy is among the entries" not_within 1 height_is_not $((two + 72))
xdotool key Escape
within 5 popup_hidden

# Pressed before the history has given up on the owner, so nothing knows yet that it never answers.
start hung_once /usr/bin/python3 "$hungowner"
hung=$started
within 5 grep -q owning "$work/hung_once.out"
paste_into_shelf
check "Ctrl+V into a shelf while the owner never answers leaves Ctrl+Alt+Space acting at once" \
  toggles_promptly
check "and adds nothing" not_within 3 not texts_are "a shelf to show and hide"
kill "$hung"
copy_text "pasted into the shelf"
sleep 0.5
paste_into_shelf
check "Ctrl+V from an owner that answers adds its text" \
  within 5 texts_are "a shelf to show and hide|pasted into the shelf"
screenshot pasted
popup_open

click_quit
wait_exit "$app" 5
check "Quit ends Lumbrel with status 0" is "$status" 0

summary
[ "$failed" -eq 0 ]
