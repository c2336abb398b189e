#!/usr/bin/env bash
# End to end on a real X server: files put on a shelf, then renamed and moved with the real mv while
# Lumbrel runs, are followed: the items take the new names, the saved file names them where they
# are, they come back after a restart, and a cell dragged out right after a rename hands the other
# program the file where it is now.
#   shelves_rename.sh PATH_TO_LUMBREL PATH_TO_DROPTARGET
# Set LUMBREL_TEST_KEEP=1 to keep the temporary folder (screenshots, logs) after a pass.
set -uo pipefail

program=$(realpath "${1:?usage: $0 PATH_TO_LUMBREL PATH_TO_DROPTARGET}")
target_program=$(realpath "${2:?}")
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
saved="$XDG_DATA_HOME/Lumbrel/shelves.json"

start_desktop 1280x800 --no-tray

mkdir -p "$HOME/ren" "$HOME/other"
printf 'alpha' >"$HOME/ren/alpha.txt"
printf 'beta' >"$HOME/ren/beta.txt"

# The saved file's file items as "path" lines, in shelf order, and whether each has a bookmark.
saved_files() {
  python3 -c 'import json,sys
for s in json.load(open(sys.argv[1])):
    for i in s["items"]:
        if "path" in i: print(i["path"], "bookmark" if "bookmark" in i else "no-bookmark")' "$saved" 2>/dev/null
}
holds() { [ "$(saved_files | tr '\n' ';')" = "$1" ]; }
quit_in_order() { kill -TERM "$app"; wait_exit "$app" 10; [ "$status" = 0 ]; }

start lumbrel "$program"
app=$started
xdotool mousemove 400 400
check "lumbrel add puts both files on a shelf" "$program" add "$HOME/ren/alpha.txt" "$HOME/ren/beta.txt"
check "the shelf is shown" within 10 shelves_shown 1
check "the save names both with their bookmarks" within 5 holds \
  "$HOME/ren/alpha.txt bookmark;$HOME/ren/beta.txt bookmark;"
screenshot before

mv "$HOME/ren/alpha.txt" "$HOME/ren/alpha-renamed.txt"
mv "$HOME/ren/beta.txt" "$HOME/other/beta.txt"
# Showing the shelves again looks for files gone from their paths.
"$program" hide
"$program" show
check "the saved file follows the rename and the move" within 5 holds \
  "$HOME/ren/alpha-renamed.txt bookmark;$HOME/other/beta.txt bookmark;"
screenshot after
check "Lumbrel quits in order" quit_in_order

start again "$program"
app=$started
check "after a restart the shelf is back" within 10 shelves_shown 1

# Renamed just before the drag, once the restore's own save is done: nothing else looks for it.
sleep 1.5
mv "$HOME/ren/alpha-renamed.txt" "$HOME/ren/alpha-again.txt"
start target "$target_program" 800 430
within 5 xdotool search --onlyvisible --name '^Drop Target$' >/dev/null
shelf=$(shelves | head -1)
target=$(xdotool search --onlyvisible --name '^Drop Target$' | head -1)
geometry "$shelf"; from_x=$((X + 47)); from_y=$((Y + 76))
geometry "$target"
drag "$from_x" "$from_y" $((X + 100)) $((Y + 100))
dropped() { grep -q "^uri file://$HOME/ren/alpha-again.txt\$" "$work/target.out"; }
check "a cell dragged out after a rename hands over the file where it is now" within 5 dropped
kill -TERM "$app"
wait_exit "$app" 10
check "with the files where they are now" holds \
  "$HOME/ren/alpha-again.txt bookmark;$HOME/other/beta.txt bookmark;"

summary
[ "$failed" -eq 0 ]
