#!/usr/bin/env bash
# End to end: the clipboard history and the tray menu on a real X clipboard. Other programs
# (xclip, and a helper that adds a password manager's hint) copy; the history records what it
# should; a click on a row of the menu copies it again for xclip to read; Quit ends Lumbrel.
#   clipboard_menu.sh PATH_TO_LUMBREL PATH_TO_CLIPOWNER
# Set LUMBREL_TEST_KEEP=1 to keep the temporary folder (screenshots, logs) after a pass.
set -uo pipefail

program=$(realpath "${1:?usage: $0 PATH_TO_LUMBREL PATH_TO_CLIPOWNER}")
clipowner=$(realpath "${2:?usage: $0 PATH_TO_LUMBREL PATH_TO_CLIPOWNER}")
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"

# --- Other programs on the clipboard ---
# xclip in the foreground (-quiet) serves the clipboard until another program takes it.
copy_text() {
  printf '%s' "$1" | xclip -selection clipboard -quiet >/dev/null 2>&1 &
  pids+=($!)
}
copy_png() {
  xclip -selection clipboard -t image/png -i "$1" -quiet >/dev/null 2>&1 &
  pids+=($!)
}
clipboard_is() { [ "$(timeout 5 xclip -selection clipboard -o 2>/dev/null)" = "$1" ]; }

# --- The popup ---
# shellcheck disable=SC2034
popup_height() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  geometry "$(popup_window)" || return 1
  echo "$HEIGHT"
}
height_is() { [ "$(popup_height)" = "$1" ]; }
height_is_not() { local h; h=$(popup_height) && [ "$h" != "$1" ]; }

# The history list ends above the bottom of the popup by its 12-point margin, the Quit row
# (24 high), the update row above it (24 and 8 apart), the divider and the 8 points on either side
# of it: 85 in all. Each row is 36 high,
# 34 of it the row. Clicks row $1 (1 = newest) of $2 rows, left of its button.
# shellcheck disable=SC2034
click_row() {
  local X Y WIDTH HEIGHT SCREEN WINDOW top
  geometry "$(popup_window)" || return 1
  top=$((Y + HEIGHT - 85 - 36 * $2))
  xdotool mousemove $((X + WIDTH / 2 - 40)) $((top + 36 * ($1 - 1) + 17)) click 1
}

images() { find "$XDG_DATA_HOME/Lumbrel/ClipboardImages" -name 'Clip *.png' 2>/dev/null | grep -c . || true; }
one_image() { [ "$(images)" = 1 ]; }

# --- The checks ---
start_desktop 1280x800

copy_text "copied before Lumbrel started"
within 5 clipboard_is "copied before Lumbrel started" || echo "     xclip did not take the clipboard" >&2

start lumbrel "$program"
app=$started
check "the tray icon is embedded in trayer" within 10 icon_embedded
[ "$failed" -eq 0 ] || exit 1

check "a click on the tray icon opens the popup" popup_open
empty=$(popup_height)
screenshot empty-history
check "what was on the clipboard at the start is not recorded" not_within 2 height_is_not "$empty"

# The popup stays open: the rows appear in it as the history records them.
copy_text "alpha"
check "text copied with xclip appears in the open menu" within 5 height_is_not "$empty"
one=$(popup_height)
copy_text "beta, copied second"
check "a second text adds a row of 36 points" within 5 height_is $((one + 36))
two=$((one + 36))

start clipowner "$clipowner" "hunter2" "x-kde-passwordManagerHint=secret"
within 5 clipboard_is "hunter2" || echo "     the helper did not take the clipboard" >&2
check "text with the password manager's hint is not recorded" not_within 2 height_is_not "$two"
screenshot two-entries

# alpha's owner (xclip) ended when beta took the clipboard; the history kept the text itself.
click_row 2 2
check "a click on a row closes the menu" within 5 popup_hidden
check "and puts its text back, as xclip reads it, after its owner quit" within 5 clipboard_is "alpha"
sleep 1.5 # more than two polls: a copy-back recorded as a new copy would show by now

check "a click on the tray icon opens the popup again" popup_open
check "it lists the same two entries: copying back recorded nothing" height_is "$two"
click_row 1 2
check "the newest row is still beta's" within 5 clipboard_is "beta, copied second"

# The same program without the hint is recorded: the hint alone kept hunter2 out.
popup_open
start clipowner2 "$clipowner" "no hint this time"
check "the same program's text without the hint is recorded" within 5 height_is $((two + 36))

convert -size 120x80 gradient:red-blue "$work/picture.png"
copy_png "$work/picture.png"
check "a copied image is kept as one PNG file" within 5 one_image
check "and shows as a row of its own" within 5 height_is $((two + 72))
screenshot four-entries

click_quit
wait_exit "$app" 5
check "Quit in the menu ends Lumbrel with status 0" is "$status" 0

summary
[ "$failed" -eq 0 ]
