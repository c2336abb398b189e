#!/usr/bin/env bash
# End to end on a real X server: a folder drawer opened from a shelf's folder button under the shelf,
# two files dropped into it from another program, a shelf item dragged onto it with Shift held
# (moved, and gone from the shelf), and an entry dragged out of it into another program's window.
#   drawer.sh PATH_TO_LUMBREL PATH_TO_DROPSOURCE PATH_TO_DROPTARGET
# Set LUMBREL_TEST_KEEP=1 to keep the temporary folder (screenshots, logs) after a pass.
set -uo pipefail

program=$(realpath "${1:?usage: $0 LUMBREL DROPSOURCE DROPTARGET}")
dropsource=$(realpath "${2:?}")
droptarget=$(realpath "${3:?}")
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
mkdir -p "$XDG_DATA_HOME/Lumbrel" "$XDG_CONFIG_HOME/Lumbrel" "$work/files" "$work/Inbox"

start_desktop 1280x800

printf 'one' >"$work/files/one.txt"
printf 'two' >"$work/files/two.txt"
printf 'kept' >"$work/files/shelved.txt"
printf 'old' >"$work/Inbox/already.txt"
cat >"$XDG_CONFIG_HOME/Lumbrel/Lumbrel.conf" <<CONF
[General]
welcomeShown=true
drawerFolders=$work/Inbox
CONF
# The shelf's top edge at X11 y = 800 - 500 - 244 = 56: the drawer hangs below it.
cat >"$XDG_DATA_HOME/Lumbrel/shelves.json" <<JSON
[{"x":100,"y":500,"items":[{"path":"$work/files/shelved.txt"}]}]
JSON

start lumbrel "$program"
within 10 shelves_shown 1
shelf=$(shelves | head -1)
check "the shelf is shown" geometry "$shelf"
sx=$X sy=$Y sw=$WIDTH sh=$HEIGHT
sleep 0.5

drawers() { xdotool search --onlyvisible --name '^Lumbrel Drawer$' 2>/dev/null || true; }
drawer_shown() { [ -n "$(drawers)" ]; }
# The folder button sits in the header, left of the paste and new-shelf buttons.
xdotool mousemove $((sx + sw - 80)) $((sy + 18)) click 1
check "the folder button opens a drawer" within 5 drawer_shown
drawer=$(drawers | head -1)
check "the drawer has a place" geometry "$drawer"
check "as wide as the shelf" is "$WIDTH" "$sw"
check "202 high" is "$HEIGHT" 202
check "its top 18 points behind the shelf's bottom" is "$Y" $((sy + sh - 18))
dx=$X dy=$Y
screenshot opened

start source "$dropsource" 800 100 "$work/files/one.txt" "$work/files/two.txt"
sleep 1
drag 850 130 $((dx + 120)) $((dy + 100))
both() { [ -f "$work/Inbox/one.txt" ] && [ -f "$work/Inbox/two.txt" ]; }
check "two files dropped from another program are copied in" within 5 both
check "and stay where they were" test -f "$work/files/one.txt"
screenshot dropped

# The shelf's only cell, dragged with Shift held onto the drawer.
xdotool keydown shift
drag $((sx + 46)) $((sy + 70)) $((dx + 120)) $((dy + 120))
xdotool keyup shift
moved() { [ -f "$work/Inbox/shelved.txt" ] && [ ! -e "$work/files/shelved.txt" ]; }
check "a shelf item dragged with Shift is moved into the folder" within 5 moved
screenshot moved

start target "$droptarget" 800 400
sleep 1
# The first entry of the drawer: already.txt sorts first.
drag $((dx + 46)) $((dy + 18 + 28 + 30)) 900 450
arrived() { grep -q "^uri file://$work/Inbox/" "$work/target.out" 2>/dev/null; }
check "an entry dragged out reaches another program as a file" within 5 arrived
screenshot dragged_out
summary
