#!/usr/bin/env bash
# End to end on a real X server: saved shelves come back at their saved places as floating panels,
# and a SIGTERM writes them back, owner-only.
set -uo pipefail
program="$1"
here=$(cd "$(dirname "$0")" && pwd)
scripts="$here/../../scripts"

work=$(mktemp -d)
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME/Lumbrel" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# `make test` runs the unit tests offscreen; this one needs the real X server, and no session bus.
export QT_QPA_PLATFORM=xcb
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
unset WAYLAND_DISPLAY SESSION_MANAGER XDG_CURRENT_DESKTOP DESKTOP_SESSION QT_QPA_PLATFORMTHEME
passed=0 failed=0
check() { # check "what" command…
  local what="$1"; shift
  if "$@"; then passed=$((passed + 1)); echo "ok - $what"; else failed=$((failed + 1)); echo "not ok - $what"; fi
}
pid=""
VDESK_PIDS=""
finish() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$VDESK_PIDS" ] && "$scripts/virtual-desktop.sh" stop $VDESK_PIDS
  if [ "$failed" -eq 0 ] && [ -z "${LUMBREL_TEST_KEEP:-}" ]; then rm -rf "$work"; else echo "kept for inspection: $work"; fi
}
trap finish EXIT

eval "$("$scripts/virtual-desktop.sh" start 1280x800)"

touch "$work/report.pdf"
# Global space: origin at the bottom left, y up. On this 800-point-high screen the first shelf's top
# edge is at X11 y = 800 - 300 - 218 = 282.
cat >"$XDG_DATA_HOME/Lumbrel/shelves.json" <<JSON
[{"x":100,"y":300,"items":[{"path":"$work/report.pdf"},{"text":"a note"}]},{"x":700,"y":120,"items":[{"link":"https://example.com/"}]}]
JSON

"$program" 2>"$work/stderr.txt" &
pid=$!

panels() { xdotool search --name '^Lumbrel Shelf$' 2>/dev/null | while read -r w; do
  xwininfo -id "$w" 2>/dev/null | grep -q 'IsViewable' && echo "$w"; done; }
for _ in $(seq 100); do [ "$(panels | wc -l)" -ge 2 ] && break; sleep 0.1; done
check "two shelf panels are shown" test "$(panels | wc -l)" -eq 2

positions=$(for w in $(panels); do
  xwininfo -id "$w" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x "," y}'
done | sort)
check "panels stand at their saved places" test "$positions" = "$(printf '100,282\n700,462')"

first=$(panels | head -1)
state=$(xprop -id "$first" _NET_WM_STATE _NET_WM_DESKTOP 2>/dev/null)
check "panels stay above other windows" grep -q '_NET_WM_STATE_ABOVE' <<<"$state"
check "panels are outside the taskbar and pager" grep -q '_NET_WM_STATE_SKIP_TASKBAR.*_NET_WM_STATE_SKIP_PAGER\|_NET_WM_STATE_SKIP_PAGER.*_NET_WM_STATE_SKIP_TASKBAR' <<<"$state"
check "panels are on every desktop" grep -q '_NET_WM_DESKTOP(CARDINAL) = 4294967295' <<<"$state"
active=$(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | grep -o '0x[0-9a-f]*' || echo 0)
check "showing the panels took no focus" test "$((active))" -ne "$first"

import -window root "$work/shelves.png" 2>/dev/null

kill -TERM "$pid"
status=0
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
wait "$pid"; status=$?
pid=""
check "SIGTERM ends Lumbrel cleanly" test "$status" -eq 0
saved="$XDG_DATA_HOME/Lumbrel/shelves.json"
check "the saved file is owner-only" test "$(stat -c %a "$saved")" = 600
check "the saved file holds the same items" \
  python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); it=[[{k:v for k,v in i.items() if k!="bookmark"} for i in s["items"]] for s in d]; sys.exit(0 if it==[[{"path":sys.argv[2]},{"text":"a note"}],[{"link":"https://example.com/"}]] and [(s["x"],s["y"]) for s in d]==[(100,300),(700,120)] else 1)' "$saved" "$work/report.pdf"
grep -q 'could not save' "$work/stderr.txt" && { failed=$((failed + 1)); echo "not ok - no save error"; }

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
