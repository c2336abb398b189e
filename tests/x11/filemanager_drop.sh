#!/usr/bin/env bash
# End to end with a real file manager (pcmanfm): a text dragged from a shelf into a folder becomes a
# file there (X Direct Save), a link its "Link.txt", and the drag handle's drag of a file and two
# texts puts three files into the folder.
#   filemanager_drop.sh PATH_TO_LUMBREL
# Set LUMBREL_TEST_KEEP=1 to keep the temporary folder (screenshots, logs) after a pass.
set -uo pipefail

program=$(realpath "${1:?usage: $0 LUMBREL}")
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
command -v pcmanfm >/dev/null || { echo "pcmanfm is not installed (scripts/install-deps.sh)"; exit 1; }
mkdir -p "$XDG_DATA_HOME/Lumbrel" "$work/files" "$work/target"

holds() { [ -f "$work/target/$1" ] && [ "$(cat "$work/target/$1")" = "$2" ]; }
file_count() { find "$work/target" -mindepth 1 -maxdepth 1 | wc -l; }
count_is() { [ "$(file_count)" -eq "$1" ]; }

start_desktop 1280x800 --no-tray

# Three medium shelves (272 x 244) at X11 (40, 14), (40, 274) and (40, 534).
echo "a file" >"$work/files/one.txt"
cat >"$XDG_DATA_HOME/Lumbrel/shelves.json" <<JSON
[{"x":40,"y":542,"items":[{"text":"words for a folder"}]},
 {"x":40,"y":282,"items":[{"link":"https://example.com/page"}]},
 {"x":40,"y":22,"items":[{"path":"$work/files/one.txt"},{"text":"first note"},{"text":"second note"}]}]
JSON
start lumbrel "$program"
lumbrel=$started
check "three shelves are shown" within 10 shelves_shown 3

start pcmanfm pcmanfm --no-desktop "$work/target"
fm_window() { xdotool search --onlyvisible --class pcmanfm 2>/dev/null | head -1; }
fm_shown() { [ -n "$(fm_window)" ]; }
check "pcmanfm shows the folder" within 10 fm_shown
fm=$(fm_window)
xdotool windowsize "$fm" 700 500 windowmove "$fm" 500 100 2>/dev/null
sleep 1
# A free place in the folder's view, away from any file.
into=(1000 450)

drag 87 116 "${into[@]}"
check "a text dragged from a cell into the folder is a file there" within 5 holds Text.txt "words for a folder"

drag 87 376 "${into[@]}"
check "a link dragged from a cell is its Link.txt there" within 5 holds Link.txt "https://example.com/page"

# An empty folder again, so that no name is taken (pcmanfm would ask what to do).
mkdir "$work/earlier" && mv "$work/target"/* "$work/earlier/"
check "the folder is empty again" within 5 count_is 0
# The drag handle of the third shelf, in its toolbar.
drag 230 759 "${into[@]}"
check "the handle's drag of a file and two texts gives the folder three files" within 5 count_is 3
check "the file is copied" holds one.txt "a file"
check "the first text is a file" holds "Text.txt" "first note"
check "the second text is a file of its own name" holds "Text 2.txt" "second note"
screenshot folder

check "Lumbrel is still running" kill -0 "$lumbrel"
summary
[ "$failed" -eq 0 ]
