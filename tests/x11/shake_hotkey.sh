#!/usr/bin/env bash
# End to end: desktop-wide input on a virtual X desktop this script starts and stops itself.
# Shaking another program's drag opens a shelf beside the pointer; a drop onto it keeps it; letting
# go elsewhere closes it after the delay; Ctrl+Alt+Space hides and shows the shelves, whatever lock
# keys are on; with another program holding Ctrl+Alt+Space, Lumbrel says so and keeps running.
#   shake_hotkey.sh PATH_TO_LUMBREL PATH_TO_DRAGSOURCE PATH_TO_KEYGRABBER
# Set LUMBREL_TEST_KEEP=1 to keep the temporary folder (screenshots, logs) after a pass.
set -uo pipefail

program=$(realpath "${1:?usage: $0 LUMBREL DRAGSOURCE KEYGRABBER}")
dragsource=$(realpath "${2:?usage: $0 LUMBREL DRAGSOURCE KEYGRABBER}")
keygrabber=$(realpath "${3:?usage: $0 LUMBREL DRAGSOURCE KEYGRABBER}")
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"

# Lumbrel writes its "no tray host" line (this desktop has none) just before its launch sequence,
# which takes the shortcut and starts watching the mouse in the same turn of its event loop.
launched() { grep -q 'no tray host' "$work/$1.err"; }
start_lumbrel() { start "$1" "$program" && within 10 launched "$1" && sleep 0.3; }

no_shelf() { [ "$(shelf_count)" -eq 0 ]; }
one_shelf() { [ "$(shelf_count)" -eq 1 ]; }
two_shelves() { [ "$(shelf_count)" -eq 2 ]; }

said() { grep -q "$2" "$work/$1.out"; }
drags_started() { [ "$(grep -c 'drag started' "$work/source.out")" -ge "$1" ]; }
between() {
  if [ "$1" -lt "$2" ] || [ "$1" -gt "$3" ]; then echo "     $1 is not within $2…$3" >&2; return 1; fi
}

# Presses on the drag source and moves until its drag starts. Moves are XTest relative motion:
# a warp (`mousemove X Y`) makes no raw motion, and the shake is seen through raw motion only.
begin_drag() {
  xdotool mousemove "$source_x" "$source_y" && sleep 0.2
  xdotool mousedown 1 && sleep 0.1
  local _
  for _ in 1 2 3 4; do xdotool mousemove_relative -- 6 0; sleep 0.03; done
}

# Five quick strokes of 40 points right and left: four counted reversals and more.
shake() {
  local _
  for _ in 1 2 3 4 5; do
    xdotool mousemove_relative -- 40 0; sleep 0.04
    xdotool mousemove_relative -- -40 0; sleep 0.04
  done
}

# --- A desktop without a tray host, which also tells when Lumbrel is up ---
start_desktop 1280x800 --no-tray

# openbox may still be starting when the desktop script returns, and a window mapped then stays
# unmapped: start the drag source again until it shows.
source_shown() { xdotool search --onlyvisible --name '^Drag Source$' >/dev/null 2>&1; }
start_source() {
  local _
  for _ in 1 2 3; do
    start source "$dragsource" 80 120 "$work/report.pdf"
    within 3 source_shown && return 0
    kill "$started" 2>/dev/null
    wait_exit "$started" 2
  done
  return 1
}

touch "$work/report.pdf"
start_source || { echo "the drag source does not show"; exit 1; }
# shellcheck disable=SC2034
{
  geometry "$(xdotool search --onlyvisible --name '^Drag Source$' | head -1)" || { echo "no drag source"; exit 1; }
  source_x=$((X + WIDTH / 2)) source_y=$((Y + HEIGHT / 2))
}

start_lumbrel first || { echo "Lumbrel did not start"; exit 1; }
first=$started
check "no shelf at the start" no_shelf

# The shake opens a shelf beside the pointer.
begin_drag
check "the drag source's drag is under way" within 5 said source 'drag started'
shake
check "shaking the drag opens a shelf" within 5 one_shelf
read -r pointer_x pointer_y < <(xdotool getmouselocation --shell | awk -F= '/^X=/ {x=$2} /^Y=/ {y=$2} END {print x, y}')
# shellcheck disable=SC2034
{
  geometry "$(shelves | head -1)"
  # The pointer stood somewhere on the last 40-point stroke when the shake was complete; the shelf
  # opens 44 points to the right of the pointer pixel's centre, centred on it vertically.
  check "the shelf opens to the right of the pointer" between "$((X - pointer_x))" 44 $((44 + 41))
  check "the shelf is centred on the pointer vertically" between "$((Y + HEIGHT / 2 - pointer_y))" -1 1
}
screenshot shake

# Let go over the shelf: it takes the file and stays.
# shellcheck disable=SC2034
{
  geometry "$(shelves | head -1)"
  dx=$(((X + WIDTH / 2 - pointer_x) / 4)) dy=$(((Y + HEIGHT / 2 - pointer_y) / 4))
}
for _ in 1 2 3 4; do xdotool mousemove_relative -- "$dx" "$dy"; sleep 0.05; done
sleep 0.5
xdotool mouseup 1
check "the drop onto the shelf is accepted as a copy" within 5 said source 'drag ended 1'
sleep 1.5
check "the shelf that took the drop stays open past the delay" one_shelf
kept=$(shelves)

# A drag out of Lumbrel's own shelf, shaken, opens no shelf; it still reaches the other program.
# The shelf's one item sits near its top left corner.
# shellcheck disable=SC2034
{
  geometry "$kept"
  xdotool mousemove $((X + 48)) $((Y + 63)) && sleep 0.2
}
xdotool mousedown 1 && sleep 0.1
for _ in 1 2 3 4; do xdotool mousemove_relative -- 0 6; sleep 0.03; done
shake
sleep 0.5
check "shaking a drag out of a shelf opens no shelf" one_shelf
read -r pointer_x pointer_y < <(xdotool getmouselocation --shell | awk -F= '/^X=/ {x=$2} /^Y=/ {y=$2} END {print x, y}')
dx=$(((source_x - pointer_x) / 4)) dy=$(((source_y - pointer_y) / 4))
for _ in 1 2 3 4; do xdotool mousemove_relative -- "$dx" "$dy"; sleep 0.05; done
sleep 0.5
xdotool mouseup 1
check "that drag was real: the other program got the file" within 5 said source 'dropped file://'
check "and the shelf keeps its item" one_shelf

# Another shaken drag opens a second shelf; let go over the desktop, the drag ends with nothing
# taken, and the unused shelf goes after the delay.
begin_drag
check "a second drag is under way" within 5 drags_started 2
shake
check "shaking it opens a second shelf" within 5 two_shelves
xdotool mousemove_relative -- 400 300 && sleep 0.2
xdotool mouseup 1
check "just after letting go it is still open" two_shelves
check "that drag ended without a drop" within 5 said source 'drag ended 0'
check "the unused shelf closes after the empty-shelf delay" within 3 one_shelf
check "the one that took the drop is the one left" is "$(shelves)" "$kept"

# Ctrl+Alt+Space hides and shows every shelf, whatever lock keys are on.
xdotool key ctrl+alt+space
check "Ctrl+Alt+Space hides the shelves" within 5 no_shelf
xdotool key ctrl+alt+space
check "Ctrl+Alt+Space shows them again" within 5 one_shelf
xdotool key Num_Lock
xdotool key ctrl+alt+space
check "with Num Lock on, Ctrl+Alt+Space still hides them" within 5 no_shelf
xdotool key ctrl+alt+space
check "and shows them" within 5 one_shelf
xdotool key Num_Lock
check "Lumbrel runs on" running "$first"

kill -TERM "$first"
wait_exit "$first" 5
check "SIGTERM ends Lumbrel with status 0" is "$status" 0

# --- Another program holds Ctrl+Alt+Space ---
start grabber "$keygrabber"
grabber=$started
check "another program holds Ctrl+Alt+Space" within 5 said grabber grabbed
start_lumbrel taken
taken=$started
check "Lumbrel says once that the shortcut is taken" within 5 says_once taken 'Ctrl+Alt+Space is taken'
check "and keeps running" runs_on "$taken"
# The shelf that took the drop is back from the first run.
check "the kept shelf is restored" within 5 one_shelf
xdotool key ctrl+alt+space
sleep 0.5
check "the shortcut reaches the other program, not Lumbrel" one_shelf
begin_drag
shake
check "shaking still opens a shelf" within 5 two_shelves
xdotool mousemove_relative -- 400 300 && sleep 0.2
xdotool mouseup 1
check "which closes when not used" within 3 one_shelf
check "the line is not repeated" says_once taken 'Ctrl+Alt+Space is taken'
kill -TERM "$taken"
wait_exit "$taken" 5
check "SIGTERM ends it with status 0" is "$status" 0
kill "$grabber" 2>/dev/null

# --- Without X11: Qt on another platform ---
QT_QPA_PLATFORM=offscreen start offscreen "$program"
elsewhere=$started
check "without X11 it says once that shaking and the shortcut are off" within 5 says_once offscreen 'no X11 display'
check "and runs on" runs_on "$elsewhere"
kill -TERM "$elsewhere"
wait_exit "$elsewhere" 5
check "SIGTERM ends that one with status 0" is "$status" 0

summary
[ "$failed" -eq 0 ]
