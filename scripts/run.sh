#!/usr/bin/env bash
# Starts Lumbrel. Without a display, starts it on a virtual desktop (Xvfb, openbox, trayer),
# saves a screenshot a few seconds later and says where it is.
set -euo pipefail
program="$1"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$program"
fi

here=$(cd "$(dirname "$0")" && pwd)
eval "$("$here/virtual-desktop.sh" start 1280x800)"
cleanup() { "$here/virtual-desktop.sh" stop $VDESK_PIDS; }
trap cleanup EXIT

echo "No display found: Lumbrel runs on the virtual display $DISPLAY."
"$program" &
lumbrel=$!
trap 'kill $lumbrel 2>/dev/null || true; wait $lumbrel 2>/dev/null || true; cleanup' EXIT
trap 'exit 0' INT TERM

sleep 3
# Open the tray popup, so the picture shows Lumbrel answering.
icon=$(xdotool search --class trayer 2>/dev/null | head -1 || true)
if [ -n "$icon" ]; then
  eval "$(xdotool getwindowgeometry --shell "$icon")"
  xdotool mousemove $((X + WIDTH - 12)) $((Y + HEIGHT / 2)) click 1 || true
  sleep 1
fi
shot="$(pwd)/build/lumbrel-screenshot.png"
mkdir -p "$(dirname "$shot")"
import -display "$DISPLAY" -window root "$shot"
echo "Screenshot of the virtual display: $shot"
echo "Lumbrel is running (pid $lumbrel). Press Ctrl+C to stop it."
wait $lumbrel
