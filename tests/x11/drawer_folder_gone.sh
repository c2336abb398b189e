#!/usr/bin/env bash
# End to end on a real X server: a folder drawer whose folder's parent is renamed (inotify says nothing
# of it) shows the folder as unavailable within a second or two and refuses a drop from another
# program; once a folder is back at the path, the drawer lists it and takes the drop.
#   drawer_folder_gone.sh PATH_TO_LUMBREL PATH_TO_DROPSOURCE
# Set LUMBREL_TEST_KEEP=1 to keep the temporary folder (screenshots, logs) after a pass.
set -uo pipefail

program=$(realpath "${1:?usage: $0 LUMBREL DROPSOURCE}")
dropsource=$(realpath "${2:?}")
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
mkdir -p "$XDG_DATA_HOME/Lumbrel" "$XDG_CONFIG_HOME/Lumbrel" "$work/files" "$work/Parent/Inbox"

start_desktop 1280x800

printf 'one' >"$work/files/one.txt"
printf 'old' >"$work/Parent/Inbox/already.txt"
cat >"$XDG_CONFIG_HOME/Lumbrel/Lumbrel.conf" <<CONF
[General]
welcomeShown=true
drawerFolders=$work/Parent/Inbox
CONF
cat >"$XDG_DATA_HOME/Lumbrel/shelves.json" <<JSON
[{"x":100,"y":500,"items":[{"text":"kept"}]}]
JSON

start lumbrel "$program"
within 10 shelves_shown 1
shelf=$(shelves | head -1)
check "the shelf is shown" geometry "$shelf"
sx=$X sy=$Y sw=$WIDTH
sleep 0.5

drawers() { xdotool search --onlyvisible --name '^Lumbrel Drawer$' 2>/dev/null || true; }
drawer_shown() { [ -n "$(drawers)" ]; }
xdotool mousemove $((sx + sw - 80)) $((sy + 18)) click 1
check "the folder button opens a drawer" within 5 drawer_shown
check "the drawer has a place" geometry "$(drawers | head -1)"
dx=$X dy=$Y

mv "$work/Parent" "$work/Renamed"
sleep 2
screenshot parent_renamed

start source "$dropsource" 800 100 "$work/files/one.txt"
sleep 1
drag 850 130 $((dx + 120)) $((dy + 100))
ended() { grep -q "^drag ended" "$work/source.out" 2>/dev/null; }
check "the drag ends" within 5 ended
check "the drawer refuses the drop" grep -q "^drag ended none" "$work/source.out"
check "nothing reaches the renamed folder" test ! -e "$work/Renamed/Inbox/one.txt"

mkdir -p "$work/Parent/Inbox"
sleep 2
: >"$work/source.out"
drag 850 130 $((dx + 120)) $((dy + 100))
arrived() { [ -f "$work/Parent/Inbox/one.txt" ]; }
check "a folder back at the path takes the drop" within 5 arrived
screenshot back
summary
[ "$failed" -eq 0 ]
