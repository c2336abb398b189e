#!/usr/bin/env bash
# Lumbrel's resident memory on a virtual desktop with one shelf of 2,000 photos (small real JPEGs,
# made once by thumbmemory_bench --make): at its first screen, scrolled to the bottom with the mouse
# wheel a notch at a time, back to the top, and once every item is removed. Manual, never run by CTest.
#   bench/thumbmemory_app.sh BUILD_DIR [FIXTURES_DIR]      (default BUILD_DIR/bench-fixtures)
# Set LUMBREL_BENCH_SHOTS=DIR to keep a screenshot of each stage there.
set -euo pipefail
build=$(realpath "${1:-build/dev}")
fixtures=$(realpath -m "${2:-$build/bench-fixtures}")
here=$(cd "$(dirname "$0")" && pwd)
vdesk="$here/../scripts/virtual-desktop.sh"
notches=500
pause=0.05

work=$(mktemp -d "${TMPDIR:-/tmp}/lumbrel-thumbmemory.XXXXXX")
mkdir -p "$work/home" "$work/config" "$work/data/Lumbrel" "$work/cache" && mkdir -m 0700 "$work/runtime"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
export XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
unset WAYLAND_DISPLAY SESSION_MANAGER XDG_CURRENT_DESKTOP DESKTOP_SESSION QT_QPA_PLATFORMTHEME
# Past the first run: no welcome window beside the shelf.
mkdir -p "$work/config/Lumbrel"
printf '[General]\nwelcomeShown=true\n' >"$work/config/Lumbrel/Lumbrel.conf"

mapfile -t photos < <("$build/bench/thumbmemory_bench" --fixtures="$fixtures" --files=2000 --make)
python3 - "$work/data/Lumbrel/shelves.json" "${photos[@]}" <<'PY'
import json, sys
json.dump([{"x": 100, "y": 200, "items": [{"path": p} for p in sys.argv[2:]]}], open(sys.argv[1], "w"))
PY

eval "$("$vdesk" start 1280x800)"
lumbrel=""
# shellcheck disable=SC2086
trap '[ -n "$lumbrel" ] && kill "$lumbrel" 2>/dev/null; "$vdesk" stop $VDESK_PIDS; rm -rf "$work"' EXIT

rss() { awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$lumbrel/status"; }
shot() { [ -n "${LUMBREL_BENCH_SHOTS:-}" ] && mkdir -p "$LUMBREL_BENCH_SHOTS" && import -window root "$LUMBREL_BENCH_SHOTS/$1.png"; true; }
wheel() { # wheel BUTTON: a notch at a time, each screen given a moment to decode
  local i
  for ((i = 0; i < notches; i++)); do xdotool click "$1"; sleep "$pause"; done
  sleep 2
}

"$build/src/lumbrel" >"$work/lumbrel.out" 2>"$work/lumbrel.err" &
lumbrel=$!
panel=""
for _ in $(seq 100); do
  panel=$(xdotool search --onlyvisible --name '^Lumbrel Shelf$' 2>/dev/null | head -1) && [ -n "$panel" ] && break
  sleep 0.1
done
[ -n "$panel" ] || { echo "no shelf panel came up"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$panel")"
sleep 3
open=$(rss); shot open
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
wheel 5; bottom=$(rss); shot bottom
wheel 4; top=$(rss); shot top
# Every item selected and removed: the shelf shows nothing any more.
xdotool click 1 key ctrl+a Delete
sleep 2
emptied=$(rss); shot emptied

echo "Lumbrel with a shelf of ${#photos[@]} photos of 640x480, scrolled by $notches wheel notches each way:"
awk -v o="$open" -v b="$bottom" -v t="$top" -v e="$emptied" 'BEGIN {
  printf "  resident at its first screen:  %7.1f MB\n", o
  printf "  at the bottom:                 %7.1f MB (%+.1f)\n", b, b - o
  printf "  back at the top:               %7.1f MB (%+.1f)\n", t, t - o
  printf "  every item removed:            %7.1f MB (%+.1f)\n", e, e - o
}'
