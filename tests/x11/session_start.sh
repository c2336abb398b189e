#!/usr/bin/env bash
# End to end: how Lumbrel starts in the sessions it meets. In a Wayland session (weston on the virtual
# X desktop, with Xwayland and Qt's Wayland plugin installed) it runs on Xwayland's X11 display, so
# Ctrl+Alt+Space works; it runs natively when the user asks for Wayland; with no display it says so in one
# line and exits 1; with no session bus it leaves no bus daemon behind.
#   session_start.sh PATH_TO_LUMBREL PATH_TO_DRAGSOURCE
# Set LUMBREL_TEST_KEEP=1 to keep the temporary folder (logs) after a pass.
set -uo pipefail

program=$(realpath "${1:?usage: $0 LUMBREL DRAGSOURCE}")
dragsource=$(realpath "${2:?usage: $0 LUMBREL DRAGSOURCE}")
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"

# launched NAME: Lumbrel NAME has reached its launch sequence (no session here has a tray host).
launched() { grep -q 'no tray host' "$work/$1.err"; }
# A bus daemon or its launcher started with this test's home: what Lumbrel's start would leave.
bus_left() {
  local pid
  for pid in $(pgrep -u "$(id -u)" -x dbus-daemon; pgrep -u "$(id -u)" -x dbus-launch); do
    grep -qzx "HOME=$HOME" "/proc/$pid/environ" 2>/dev/null && return 0
  done
  return 1
}
# Lumbrel as the user would start it in the session: no platform chosen, no bus address.
as_user=(env -u QT_QPA_PLATFORM -u DBUS_SESSION_BUS_ADDRESS)
one_line() { [ "$(wc -l <"$work/$1.err")" -eq 1 ]; }

# --- Neither display ---
start none "${as_user[@]}" -u DISPLAY -u WAYLAND_DISPLAY "$program"
wait_exit "$started" 10
check "with no display Lumbrel exits with status 1" is "$status" 1
check "saying so in one line" one_line none
check "that names the displays" grep -q '^Lumbrel: no display to open (DISPLAY not set, WAYLAND_DISPLAY not set)' "$work/none.err"

# --- A Wayland session: weston inside the virtual X desktop, with Xwayland ---
start_desktop 1280x800 --no-tray
start weston weston --backend=x11-backend.so --xwayland --socket=lumbrel-wayland --width=1000 --height=700 \
  --idle-time=0 --log="$work/weston.log"
weston=$started
xwayland_said() { grep -q 'xserver listening on display' "$work/weston.log" 2>/dev/null; }
within 10 xwayland_said || { echo "weston gives no Xwayland display"; exit 1; }
xwayland=$(grep -o 'xserver listening on display :[0-9]*' "$work/weston.log" | grep -o ':[0-9]*')
desktop_display=$DISPLAY
export DISPLAY=$xwayland WAYLAND_DISPLAY=lumbrel-wayland
echo "Wayland session lumbrel-wayland, Xwayland on $DISPLAY"

# Without qt6-wayland and without DISPLAY: one line and status 1, no abort. A copy of Lumbrel whose
# qt.conf shows Qt a plugin folder with the X11 platform alone.
mkdir -p "$work/bin" "$work/plugins/platforms"
cp "$program" "$work/bin/lumbrel"
ln -s "$(qtpaths6 --plugin-dir)/platforms/libqxcb.so" "$work/plugins/platforms/"
printf '[Paths]\nPlugins=%s\n' "$work/plugins" >"$work/bin/qt.conf"
start no_plugin "${as_user[@]}" -u DISPLAY "$work/bin/lumbrel"
wait_exit "$started" 10
check "with Wayland's display but no plugin to open it Lumbrel exits with status 1" is "$status" 1
check "saying so in one line" one_line no_plugin

# An X11 application has the keyboard, as Xwayland's grabs need.
touch "$work/report.pdf"
start source "$dragsource" 80 120 "$work/report.pdf"
source=$started
source_focused() {
  local window
  window=$(xdotool search --onlyvisible --name '^Drag Source$' 2>/dev/null | head -1)
  [ -n "$window" ] && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]
}
within 10 source_focused || { echo "the X11 window on Xwayland does not take the keyboard"; exit 1; }

start xwayland "${as_user[@]}" "$program"
first=$started
check "Lumbrel starts in the Wayland session" within 10 launched xwayland
check "it has the desktop-wide input" not grep -q 'no X11 display' "$work/xwayland.err"
xdotool key ctrl+alt+space
check "Ctrl+Alt+Space opens a shelf" within 5 shelves_shown 1
# own_shelf PID: the shown shelf is a window of that process on the X display.
own_shelf() {
  local shown
  shown=$(shelves)
  [ -n "$shown" ] && is "$shown" "$(xdotool search --pid "$1" --name '^Lumbrel Shelf$' 2>/dev/null)"
}
check "an X11 window on Xwayland" own_shelf "$first"
no_shelf() { [ "$(shelf_count)" -eq 0 ]; }
xdotool key ctrl+alt+space
check "and hides it" within 5 no_shelf
kill -TERM "$first"
wait_exit "$first" 5
check "SIGTERM ends it with status 0" is "$status" 0
check "no bus daemon started for it is left" not bus_left

# Native Wayland only when the user asks for it: then the X11 features are off, and it says so.
start native "${as_user[@]}" QT_QPA_PLATFORM=wayland "$program"
native=$started
check "asked for Wayland, Lumbrel runs natively" within 10 launched native
check "saying once that the shake and Ctrl+Alt+Space are off" says_once native 'Ctrl+Alt+Space are off'
check "and runs on" runs_on "$native"
kill -TERM "$native"
wait_exit "$native" 5
check "SIGTERM ends it with status 0" is "$status" 0

kill -TERM "$source"
wait_exit "$source" 5
kill -TERM "$weston"
wait_exit "$weston" 5
export DISPLAY=$desktop_display
unset WAYLAND_DISPLAY

# --- An X11 session without a session bus ---
start plain "${as_user[@]}" "$program"
plain=$started
check "on plain X11 with no bus address Lumbrel starts" within 10 launched plain
kill -TERM "$plain"
wait_exit "$plain" 5
check "SIGTERM ends it with status 0" is "$status" 0
check "no bus daemon started for it is left" not bus_left

summary
[ "$failed" -eq 0 ]
