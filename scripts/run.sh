#!/usr/bin/env bash
# Starts Lumbrel. Without a display, starts it on a virtual desktop (Xvfb, openbox, trayer),
# opens its tray popup, saves a screenshot and says where it is.
set -euo pipefail
program="$1"

# Without a runtime folder (a login over ssh, a container), Qt warns at every start. The folder
# Lumbrel falls back to for its socket is private already, and the command line of another terminal
# without the variable looks there, so it stays the one door.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  runtime="${TMPDIR:-/tmp}/lumbrel-$(id -u)"
  mkdir -m 0700 "$runtime" 2>/dev/null || true
  if [ -d "$runtime" ] && [ ! -L "$runtime" ] && [ -O "$runtime" ] && [ "$(stat -c %a "$runtime")" = 700 ]; then
    export XDG_RUNTIME_DIR="$runtime"
  fi
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$program"
fi

here=$(cd "$(dirname "$0")" && pwd)
# In a session of its own, so Ctrl+C in the terminal reaches Lumbrel and this script, not the
# display: Lumbrel quits first, then the display is stopped.
eval "$(setsid "$here/virtual-desktop.sh" start 1280x800)"
# shellcheck disable=SC2086 # a list of process ids
cleanup() { "$here/virtual-desktop.sh" stop $VDESK_PIDS; }
trap cleanup EXIT

echo "No display found: Lumbrel runs on the virtual display $DISPLAY."
# The icon must go to trayer over XEmbed: no session bus, so none of the user's tray hosts
# takes it and no bus daemon is autolaunched.
DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent/lumbrel-no-bus" "$program" &
lumbrel=$!
# Lumbrel first, given five seconds to save its shelves, then the display it runs on.
stop_lumbrel() {
  local state
  kill "$lumbrel" 2>/dev/null || true
  for _ in $(seq 50); do
    state=$(sed 's/.*) //' "/proc/$lumbrel/stat" 2>/dev/null | cut -c1) || true
    { [ -z "$state" ] || [ "$state" = Z ]; } && break
    sleep 0.1
  done
  kill -KILL "$lumbrel" 2>/dev/null || true
  wait "$lumbrel" 2>/dev/null || true
}
trap 'stop_lumbrel; cleanup' EXIT
trap 'exit 0' INT TERM

# Waits up to $1 tenths of a second for a command to succeed.
poll() {
  local tries=$1; shift
  until "$@"; do
    tries=$((tries - 1)); [ "$tries" -gt 0 ] || return 1
    sleep 0.1
  done
}
# Lumbrel's icon is its window inside trayer's panel: trayer's own windows (its hidden 10x10
# leader first) are not where the icon is, and the icon's tooltip bears the same class.
icon() {
  local panel w
  for panel in $(xdotool search --onlyvisible --class trayer 2>/dev/null); do
    for w in $(xwininfo -id "$panel" -tree 2>/dev/null | awk '/^ +0x/ {print $1}'); do echo $((w)); done
  done | grep -Fx -f <(xdotool search --onlyvisible --class lumbrel 2>/dev/null) | head -1 || true
}
has_icon() { [ -n "$(icon)" ]; }
has_popup() { xdotool search --onlyvisible --name '^Lumbrel$' 2>/dev/null | grep -vqx "$(icon)"; }

# Open the tray popup, so the picture shows Lumbrel answering.
if poll 100 has_icon; then
  eval "$(xdotool getwindowgeometry --shell "$(icon)")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1 || true
  # Mapped comes a moment before painted.
  poll 50 has_popup && sleep 0.3 || echo "The tray popup did not open." >&2
else
  echo "Lumbrel's tray icon did not appear." >&2
fi
shot="$(pwd)/build/lumbrel-screenshot.png"
mkdir -p "$(dirname "$shot")"
import -display "$DISPLAY" -window root "$shot"
echo "Screenshot of the virtual display: $shot"
echo "Look again:  import -display $DISPLAY -window root shot.png"
echo "Drive it:    DISPLAY=$DISPLAY xdotool mousemove 640 400 click 1   (or: key ctrl+alt+space)"
echo "Lumbrel is running (pid $lumbrel). Press Ctrl+C to stop it."
wait $lumbrel
