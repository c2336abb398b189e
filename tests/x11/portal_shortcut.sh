#!/usr/bin/env bash
# End to end: under Wayland (WAYLAND_DISPLAY set, Lumbrel on Xwayland's stand-in, Xvfb) the shortcut
# comes from the desktop portal's GlobalShortcuts interface, here a fake portal (python3-dbus) on a
# private session bus: Lumbrel asks for Ctrl+Alt+Space as its preferred trigger, holds no X11 key
# grab, and each activation the portal sends hides or shows the shelves; at the end its session is
# closed. Without a portal on the bus, the X11 grab stands in.
#   portal_shortcut.sh PATH_TO_LUMBREL
# Set LUMBREL_TEST_KEEP=1 to keep the temporary folder (screenshots, logs) after a pass.
set -uo pipefail

program=$(realpath "${1:?usage: $0 PATH_TO_LUMBREL}")
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=SCRIPTDIR/lib.sh
source "$here/lib.sh"

no_shelf() { [ "$(shelf_count)" -eq 0 ]; }
one_shelf() { [ "$(shelf_count)" -eq 1 ]; }
portal_said() { grep -q "$1" "$work/portal.out"; }
other_grab() { [ "$(/usr/bin/python3 "$here/grabkeys.py")" = "$1" ]; }
activate() {
  dbus-send --session --print-reply --dest=org.freedesktop.portal.Desktop /test \
    org.lumbrel.FakePortal.Activate string:"$1" >/dev/null
}

mkdir -p "$XDG_DATA_HOME/Lumbrel"
echo '[{"x":60,"y":400,"items":[{"text":"a shelf to show and hide"}]}]' >"$XDG_DATA_HOME/Lumbrel/shelves.json"
start_desktop 1280x800
start bus dbus-daemon --session --nofork --print-address
check "a private session bus starts" within 5 grep -q unix: "$work/bus.out"
DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus.out")
export DBUS_SESSION_BUS_ADDRESS
start portal /usr/bin/python3 "$here/fakeportal.py"
portal=$started
check "the fake portal serves on it" within 5 portal_said serving

WAYLAND_DISPLAY=wayland-lumbrel-test start lumbrel "$program"
app=$started
check "the shelf is shown" within 10 one_shelf
check "Lumbrel asks the portal for its shortcut, Ctrl+Alt+Space preferred" \
  within 5 portal_said "bound lumbrel-1 CTRL+ALT+space"
check "and holds no X11 grab of the keys" other_grab grabbed
activate lumbrel-1
check "the portal's activation hides the shelf" within 5 no_shelf
activate lumbrel-1
check "the next one shows it" within 5 one_shelf
kill -TERM "$app"
wait_exit "$app" 5
check "SIGTERM ends Lumbrel with status 0" is "$status" 0
check "its portal session is closed" within 5 portal_said "^closed "

# The same session without a portal on the bus: the X11 grab.
kill "$portal" 2>/dev/null
WAYLAND_DISPLAY=wayland-lumbrel-test start fallback "$program"
fallback=$started
check "without a portal the shelf is shown" within 10 one_shelf
check "and Lumbrel holds the X11 grab" within 5 other_grab BadAccess
kill -TERM "$fallback"
wait_exit "$fallback" 5
summary
[ "$failed" -eq 0 ]
