#!/usr/bin/env bash
# End to end on two monitors of one X screen (RandR monitors, as a laptop and an external display
# show up): a shelf opened by Ctrl+Alt+Space with the pointer on the first pixel row of the second
# monitor, beside the primary one or below it, opens on that monitor; when that monitor is removed
# while Lumbrel runs, its shelves come onto the one left, inside it and apart, and are saved there.
#   two_monitors.sh PATH_TO_LUMBREL
# Set LUMBREL_TEST_KEEP=1 to keep the temporary folder (screenshots, logs) after a pass.
set -uo pipefail

program=$(realpath "${1:?usage: $0 PATH_TO_LUMBREL}")
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"

# Lumbrel writes its "no tray host" line (this desktop has none) just before its launch sequence,
# which takes the shortcut in the same turn of its event loop.
launched() { grep -q 'no tray host' "$work/$1.err"; }

# on_monitor X Y: the one shelf lies wholly on the 1280x800 monitor whose top left is X,Y.
# shellcheck disable=SC2034 # SCREEN and WINDOW come with the geometry, unused
on_monitor() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  geometry "$(shelves | head -1)" &&
    [ "$X" -ge "$1" ] && [ "$Y" -ge "$2" ] && [ $((X + WIDTH)) -le $(($1 + 1280)) ] && [ $((Y + HEIGHT)) -le $(($2 + 800)) ]
}
# Says where the shelf is instead.
# shellcheck disable=SC2034
lands_on_monitor() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  within 3 on_monitor "$@" && return 0
  geometry "$(shelves | head -1)" && echo "     the shelf is at $X,$Y (${WIDTH}x$HEIGHT)" >&2
  return 1
}

start_desktop 2560x1600 --no-tray
# Only now: Xvfb forgets its monitors when its last client leaves, and the window manager stays.
xrandr --setmonitor '*primary' 1280/338x800/211+0+0 screen >/dev/null ||
  { echo "cannot set the RandR monitors"; exit 1; }

# The second monitor beside the primary one, then below it; a fresh Lumbrel for each layout, which
# reads the monitors at its start, with no shelf.
for layout in beside:1280:0 below:0:800; do
  IFS=: read -r name x y <<<"$layout"
  xrandr --delmonitor second >/dev/null 2>&1
  xrandr --setmonitor second "1280/338x800/211+$x+$y" none >/dev/null
  check "the monitors are the primary and one $name it" \
    test "$(xrandr --listmonitors | grep -c '^ [0-9]')" -eq 2
  XDG_DATA_HOME="$work/data-$name" start "$name" "$program"
  lumbrel=$started
  within 10 launched "$name" && sleep 0.3
  xdotool mousemove $((x + 640)) "$y" && sleep 0.2
  xdotool key ctrl+alt+space
  check "Ctrl+Alt+Space with no shelf opens one" within 5 shelves_shown 1
  check "with the pointer on the first row of the monitor $name, the shelf opens there" \
    lands_on_monitor "$x" "$y"
  screenshot "$name"
  kill -TERM "$lumbrel"
  wait_exit "$lumbrel" 5
  check "Lumbrel ends cleanly" is "$status" 0
done

# Two shelves on the monitor beside, which then goes.
xrandr --delmonitor second >/dev/null 2>&1
xrandr --setmonitor second 1280/338x800/211+1280+0 none >/dev/null
XDG_DATA_HOME="$work/data-gone" start gone "$program"
lumbrel=$started
within 10 launched gone && sleep 0.3
xdotool mousemove 1900 400 && sleep 0.2
"$program" add --link https://example.org/one >/dev/null 2>&1
check "a shelf opens on the monitor beside" within 5 shelves_shown 1
xdotool mousemove 1900 600 && sleep 0.2
# shellcheck disable=SC2034
all_on_primary() {
  local window X Y WIDTH HEIGHT SCREEN WINDOW seen=""
  for window in $(shelves); do
    geometry "$window" || return 1
    [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1280 ] && [ $((Y + HEIGHT)) -le 800 ] || return 1
    case " $seen " in *" $X,$Y "*) return 1 ;; esac
    seen="$seen $X,$Y"
  done
}
"$program" add --link https://example.org/two >/dev/null 2>&1
check "a second shelf opens, at the pointer" within 5 shelves_shown 2
check "both shelves are off the primary monitor" not all_on_primary
screenshot before-removal
xrandr --delmonitor second >/dev/null
check "the monitor beside is removed" test "$(xrandr --listmonitors | grep -c '^ [0-9]')" -eq 1
check "every shelf comes inside the monitor left, none on another" within 5 all_on_primary
screenshot after-removal
saved_inside() {
  python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); sys.exit(0 if len(d)==2 and all(0<=s["x"]<=1280-200 for s in d) else 1)' \
    "$work/data-gone/Lumbrel/shelves.json" 2>/dev/null
}
check "the saved positions follow" within 5 saved_inside
kill -TERM "$lumbrel"
wait_exit "$lumbrel" 5

summary
[ "$failed" -eq 0 ]
