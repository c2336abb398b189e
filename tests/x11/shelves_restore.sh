#!/usr/bin/env bash
# End to end on a real X server: saved shelves come back at their saved places as floating panels,
# and a SIGTERM writes them back, owner-only.
#   shelves_restore.sh PATH_TO_LUMBREL
# Set LUMBREL_TEST_KEEP=1 to keep the temporary folder (screenshot, logs) after a pass.
set -uo pipefail

program=$(realpath "${1:?usage: $0 PATH_TO_LUMBREL}")
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
mkdir -p "$XDG_DATA_HOME/Lumbrel"

start_desktop 1280x800

touch "$work/report.pdf"
# Global space: origin at the bottom left, y up. On this 800-point-high screen the first shelf's top
# edge is at X11 y = 800 - 300 - 244 = 256.
cat >"$XDG_DATA_HOME/Lumbrel/shelves.json" <<JSON
[{"x":100,"y":300,"items":[{"path":"$work/report.pdf"},{"text":"a note"}]},{"x":700,"y":120,"items":[{"link":"https://example.com/"}]}]
JSON

start lumbrel "$program"
lumbrel=$started

within 10 shelves_shown 2
check "two shelf panels are shown" test "$(shelf_count)" -eq 2

positions=$(for w in $(shelves); do
  xwininfo -id "$w" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x "," y}'
done | sort)
check "panels stand at their saved places" test "$positions" = "$(printf '100,256\n700,436')"

first=$(shelves | head -1)
# Panels are left out of the window manager's hands, which is what keeps them over every window,
# full-screen ones included (see shelf_panels.sh), on every desktop and off the window lists.
unmanaged() { xwininfo -all -id "$first" 2>/dev/null | grep -q 'Override Redirect State: yes'; }
check "panels are unmanaged windows" unmanaged
unlisted() {
  local listed
  listed=$(xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*' || true)
  ! grep -qx "$(printf '0x%x' "$first")" <<<"$listed"
}
check "panels are not on the window list that taskbars and pagers show" unlisted
xdotool set_desktop 1 2>/dev/null
on_desktop() { [ "$(xdotool get_desktop 2>/dev/null)" = "$1" ]; }
check "on another desktop" within 3 on_desktop 1
check "the panels are still shown there" test "$(shelf_count)" -eq 2
xdotool set_desktop 0 2>/dev/null
active=$(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | grep -o '0x[0-9a-f]*' || echo 0)
check "showing the panels took no focus" test "$((active))" -ne "$first"

screenshot shelves

kill -TERM "$lumbrel"
wait_exit "$lumbrel" 5
check "SIGTERM ends Lumbrel cleanly" is "$status" 0
saved="$XDG_DATA_HOME/Lumbrel/shelves.json"
check "the saved file is owner-only" test "$(stat -c %a "$saved")" = 600
check "the saved file holds the same items" \
  python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); it=[[{k:v for k,v in i.items() if k!="bookmark"} for i in s["items"]] for s in d]; sys.exit(0 if it==[[{"path":sys.argv[2]},{"text":"a note"}],[{"link":"https://example.com/"}]] and [(s["x"],s["y"]) for s in d]==[(100,300),(700,120)] else 1)' "$saved" "$work/report.pdf"
grep -q 'could not save' "$work/lumbrel.err" && { failed=$((failed + 1)); echo "FAIL - no save error"; }

summary
[ "$failed" -eq 0 ]
