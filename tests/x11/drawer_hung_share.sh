#!/usr/bin/env bash
# End to end on a real X server: a folder drawer on a FUSE share that stops answering. The drawer
# says "not answering" (seen in a screenshot) while the program still answers its command line, the
# folder button closes and opens the drawer again at once, and SIGTERM takes the windows away and
# ends the main thread within 3 s (the kernel keeps the process until the share lets its reading
# thread go, which the share does once the test ends). Skipped (77) where FUSE cannot be mounted.
#   drawer_hung_share.sh PATH_TO_LUMBREL
# Set LUMBREL_TEST_KEEP=1 to keep the temporary folder (screenshots, logs) after a pass.
set -uo pipefail

program=$(realpath "${1:?usage: $0 LUMBREL}")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/lib.sh
source "$here/lib.sh"

gate="$work/gate"
mnt="$work/mnt"
mkdir -p "$mnt" "$XDG_DATA_HOME/Lumbrel" "$XDG_CONFIG_HOME/Lumbrel"
if [ ! -c /dev/fuse ] || ! /usr/bin/python3 -c 'import fuse' 2>/dev/null; then
  echo "skipped: no FUSE here"
  exit 77
fi
/usr/bin/python3 "$here/hungshare.py" "$gate" "$mnt" -f >"$work/share.out" 2>"$work/share.err" &
pids+=($!)
mounted() { [ -d "$mnt/share" ]; }
if ! within 5 mounted; then
  echo "skipped: the share could not be mounted: $(cat "$work/share.err")"
  exit 77
fi
# Lets the share answer again, so that nothing is left waiting on it; then unmounts it.
release() {
  rm -f "$gate"
  fusermount3 -u "$mnt" 2>/dev/null || fusermount -u "$mnt" 2>/dev/null || umount -l "$mnt" 2>/dev/null || true
}
trap 'release; cleanup' EXIT

start_desktop 1280x800
cat >"$XDG_CONFIG_HOME/Lumbrel/Lumbrel.conf" <<CONF
[General]
welcomeShown=true
drawerFolders=$mnt/share
CONF
cat >"$XDG_DATA_HOME/Lumbrel/shelves.json" <<JSON
[{"x":100,"y":500,"items":[{"text":"kept"}]}]
JSON

start lumbrel "$program"
lumbrel=$started
within 10 shelves_shown 1
check "the shelf is shown" geometry "$(shelves | head -1)"
sx=$X sy=$Y sw=$WIDTH
sleep 0.5
drawers() { xdotool search --onlyvisible --name '^Lumbrel Drawer$' 2>/dev/null || true; }
drawer_shown() { [ -n "$(drawers)" ]; }
folder_button() { xdotool mousemove $((sx + sw - 80)) $((sy + 18)) click 1; }
folder_button
check "the folder button opens a drawer on the share" within 5 drawer_shown
sleep 1
screenshot answering

: >"$gate"
# The next look at the share (every 3 s) hangs; 3 s later the drawer says so.
sleep 7.5
screenshot not_answering
check "the command line is answered while the share hangs" timeout 3 "$program" show
folder_button
gone() { [ -z "$(drawers)" ]; }
check "the folder button closes the drawer" within 3 gone
folder_button
check "and opens it again at once" within 3 drawer_shown
check "the command line is still answered" timeout 3 "$program" show

kill -TERM "$lumbrel"
no_shelves() { [ "$(shelf_count)" = 0 ] && [ -z "$(drawers)" ]; }
check "SIGTERM takes the shelves and the drawer away within 3 s" within 3 no_shelves
main_ended() { [ "$(cut -d' ' -f3 "/proc/$lumbrel/stat" 2>/dev/null || echo Z)" = Z ]; }
check "and ends the main thread" within 3 main_ended
release
ended() { ! kill -0 "$lumbrel" 2>/dev/null; }
check "the process ends once the share lets it go" within 5 ended
summary
[ "$failed" -eq 0 ]
