#!/usr/bin/env bash
# End to end on a real X server: drags from another program onto shelves (files in their order, a
# text, files promised through X Direct Save), a cell dragged onto another shelf and onto its own,
# the drag handle's drags into another program, and the header strip that moves a panel.
#   shelf_dragdrop.sh PATH_TO_LUMBREL PATH_TO_DROPSOURCE PATH_TO_DROPTARGET
# Set LUMBREL_TEST_KEEP=1 to keep the temporary folder (screenshot, logs) after a pass.
set -uo pipefail

program=$(realpath "${1:?usage: $0 LUMBREL DROPSOURCE DROPTARGET}")
source_program=$(realpath "${2:?}")
target_program=$(realpath "${3:?}")
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
mkdir -p "$work/data/Lumbrel" "$work/files"

stop() { kill "$1" 2>/dev/null; wait "$1" 2>/dev/null; }

# The visible window titled $1 whose top-left corner is at $2,$3 (or anywhere without them).
window() {
  local w
  for w in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
    geometry "$w" || continue
    if [ -z "${2:-}" ] || { [ "$X" -eq "$2" ] && [ "$Y" -eq "$3" ]; }; then echo "$w"; return 0; fi
  done
  return 1
}

# Drags from point ($3,$4) of window $1 to point ($5,$6) of window $2.
drag_between() {
  local fx fy
  geometry "$1"; fx=$((X + $3)); fy=$((Y + $4))
  geometry "$2"
  drag "$fx" "$fy" $((X + $5)) $((Y + $6))
}
# Starts the drop source, logged as $1, with the arguments after $2, and drags from it onto the
# middle of shelf window $2; the source keeps running as $source_pid.
drop_from_source() { # drop_from_source NAME SHELF ARG…
  local name="$1" shelf="$2"; shift 2
  start "$name" "$source_program" 800 60 "$@"
  source_pid=$started
  within 5 window '^Drop Source$' >/dev/null
  drag_between "$(window '^Drop Source$')" "$shelf" 100 100 "${middle[@]}"
}

saved="$XDG_DATA_HOME/Lumbrel/shelves.json"
# The items of saved shelf $1 (0 first), one a line: "text:…", "link:…", "path:…".
items() {
  python3 - "$saved" "$1" <<'PY' 2>/dev/null
import json, sys
shelf = json.load(open(sys.argv[1]))[int(sys.argv[2])]
for item in shelf["items"]:
    for key in ("text", "link", "path"):
        if key in item:
            print(key + ":" + item[key].replace("\n", "\\n"))
PY
}
items_are() { # items_are SHELF LINE…
  local shelf="$1"; shift
  [ "$(items "$shelf")" = "$(printf '%s\n' "$@")" ]
}
origin_is() { # origin_is SHELF X Y: the saved bottom-left corner, in the global space (y up)
  python3 -c 'import json,sys; s=json.load(open(sys.argv[1]))[int(sys.argv[2])]; sys.exit(0 if (round(s["x"]),round(s["y"]))==(int(sys.argv[3]),int(sys.argv[4])) else 1)' \
    "$saved" "$1" "$2" "$3" 2>/dev/null
}
has_line() { grep -qxF "$2" "$work/$1.out" 2>/dev/null; }
lines_of() { grep -c "^$2" "$work/$1.out" 2>/dev/null || true; }
ended_drops() { [ "$(lines_of "$1" end)" -ge "$2" ]; }

start_desktop 1280x800 --no-tray

# Four medium shelves (272 x 244); on this 800-pixel-high screen a shelf whose top edge is at X11
# y = 60 has its bottom at global y = 800 - 60 - 244 = 496, one at X11 y = 400 at 156.
for f in c.txt a.txt b.txt one.txt two.txt three.txt; do echo "$f" >"$work/files/$f"; done
files="$work/files"
cat >"$saved" <<JSON
[{"x":60,"y":496,"items":[{"text":"first"}]},
 {"x":400,"y":496,"items":[{"link":"https://example.com/"}]},
 {"x":60,"y":156,"items":[{"text":"hello from a shelf"}]},
 {"x":400,"y":156,"items":[{"path":"$files/one.txt"},{"path":"$files/two.txt"},{"path":"$files/three.txt"}]}]
JSON

start lumbrel "$program"
lumbrel=$started
check "four shelves are shown" within 10 shelves_shown 4
A=$(window '^Lumbrel Shelf$' 60 60)
B=$(window '^Lumbrel Shelf$' 400 60)
C=$(window '^Lumbrel Shelf$' 60 400)
D=$(window '^Lumbrel Shelf$' 400 400)
check "each shelf stands at its saved place" test -n "$A" -a -n "$B" -a -n "$C" -a -n "$D"
sleep 0.5

# Places inside a medium panel: the centre, the first two cells, the drag handle, the header's free part.
middle=(136 110)
cell0=(47 76)
cell1=(131 76)
handle=(190 225)
strip=(150 16)

drop_from_source source "$A" "$files/c.txt" "$files/a.txt" "$files/b.txt"
check "files dragged from another program arrive in the drag's order" \
  within 5 items_are 0 "text:first" "path:$files/c.txt" "path:$files/a.txt" "path:$files/b.txt"
check "the other program was asked to copy, not to move" within 3 has_line source "drag ended copy"
stop "$source_pid"

drag_between "$A" "$B" "${cell1[@]}" "${middle[@]}"
check "a cell dragged onto another shelf is copied there" \
  within 5 items_are 1 "link:https://example.com/" "path:$files/c.txt"
check "the shelf it came from keeps it" items_are 0 "text:first" "path:$files/c.txt" "path:$files/a.txt" "path:$files/b.txt"

drag_between "$A" "$A" "${cell0[@]}" 200 150
sleep 1.5
check "a cell dragged back onto its own panel adds nothing" \
  items_are 0 "text:first" "path:$files/c.txt" "path:$files/a.txt" "path:$files/b.txt"

start target "$target_program" 800 430
target_pid=$started
within 5 window '^Drop Target$' >/dev/null
T=$(window '^Drop Target$')
drag_between "$D" "$T" "${handle[@]}" 100 100
within 5 ended_drops target 1
check "the handle with three items delivers three entries, in order" \
  test "$(grep '^uri ' "$work/target.out" | head -3)" = "$(printf 'uri file://%s\n' "$files/one.txt" "$files/two.txt" "$files/three.txt")"
check "the handle's drag is a copy" has_line target "action copy"
check "the shelf still holds what was dragged out" \
  items_are 3 "path:$files/one.txt" "path:$files/two.txt" "path:$files/three.txt"

drag_between "$C" "$T" "${handle[@]}" 100 100
within 5 ended_drops target 2
check "a text item dragged by the handle arrives as text" has_line target "text hello from a shelf"
stop "$target_pid"

drop_from_source source-text "$C" --text "words from elsewhere"
check "a text dragged from another program arrives as text" \
  within 5 items_are 2 "text:hello from a shelf" "text:words from elsewhere"
stop "$source_pid"

# File managers name this machine in their URIs in several ways; a name that is not UTF-8 has no
# path the shelf could keep, so it is refused while the others of the drag arrive.
echo local >"$files/local.txt"; echo host >"$files/host.txt"; echo latin >"$files/caf"$'\xe9'".txt"
drop_from_source source-uris "$C" --uri "file://localhost$files/local.txt" \
  --uri "file://$files/caf%E9.txt" --uri "file://$(uname -n)$files/host.txt"
check "files named by localhost or this machine's name arrive as its files, a name not in UTF-8 does not" \
  within 5 items_are 2 "text:hello from a shelf" "text:words from elsewhere" "path:$files/local.txt" "path:$files/host.txt"
stop "$source_pid"

items_dir="$XDG_DATA_HOME/Lumbrel/Items"
promised() { # promised NAME CONTENT: shelf A's fifth or later item is NAME in a fresh Items folder, holding CONTENT
  local path
  path=$(items 0 | grep "^path:$items_dir/[0-9A-F-]*/$1\$" | head -1 | cut -c6-)
  [ -n "$path" ] && [ "$(cat "$path")" = "$2" ]
}
drop_from_source source-xds "$A" --xds $'../../escape\001\n.txt'
check "a file promised through X Direct Save lands in a fresh folder" within 5 promised escape.txt "written by the source"
check "a hostile suggested name writes nothing outside that folder" \
  test "$(find "$work" -name 'escape*' | grep -vc "^$items_dir/[0-9A-F-]*/escape.txt\$")" -eq 0
stop "$source_pid"

drop_from_source source-fallback "$A" --xds "handed.txt" --xds-answer F
check "a promise the source cannot keep itself is written from the bytes it hands over" \
  within 5 promised handed.txt "bytes handed over"
stop "$source_pid"
handed=$(items 0 | grep "/handed.txt\$" | cut -c6-)
check "the file written from those bytes is the user's alone" test "$(stat -c %a "$handed")" = 600
check "so are its folder, Items and the support folder an older version left 0755" \
  test "$(stat -c %a "$(dirname "$handed")" "$items_dir" "$XDG_DATA_HOME/Lumbrel" | sort -u)" = 700

geometry "$B"; bx=$X; by=$Y
drag $((bx + strip[0])) $((by + strip[1])) $((bx + strip[0] + 80)) $((by + strip[1] + 60))
moved_by() { geometry "$B"; [ "$((X - bx))" -eq 80 ] && [ "$((Y - by))" -eq 60 ]; }
check "the header's free part moves the panel" within 3 moved_by
check "the moved panel's place is saved" within 3 origin_is 1 480 436

screenshot shelves
check "Lumbrel is still running" kill -0 "$lumbrel"

summary
[ "$failed" -eq 0 ]
