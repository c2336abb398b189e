#!/usr/bin/env bash
# End to end: a screen reader's view of Lumbrel through AT-SPI on a private session bus. Whether the
# accessibility bus starts after Lumbrel or before it, once it says it is enabled (as when Orca
# starts) the tree holds the shelf's window by its name, its items as a named list, and the tray
# popup as a window. Skipped without python3-pyatspi and at-spi2-core.
#   accessibility.sh PATH_TO_LUMBREL
# Set LUMBREL_TEST_KEEP=1 to keep the temporary folder (screenshots, logs) after a pass.
set -uo pipefail

program=$(realpath "${1:?usage: $0 PATH_TO_LUMBREL}")
launcher=/usr/libexec/at-spi-bus-launcher
if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || [ ! -x "$launcher" ]; then
  echo "skipped: python3-pyatspi or at-spi2-core is not installed"
  exit 0
fi
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"

# The tree as "role|name" lines, depth first from Lumbrel's application; nothing when it is absent.
tree() {
  timeout 20 /usr/bin/python3 - <<'PY' 2>>"$work/walk.err"
import pyatspi
desktop = pyatspi.Registry.getDesktop(0)
def walk(node, depth):
    if node is None or depth > 12:
        return
    print(f"{node.getRoleName()}|{node.name}")
    for child in node:
        walk(child, depth + 1)
for i in range(desktop.childCount):
    app = desktop.getChildAtIndex(i)
    if app is not None and app.name.lower() == "lumbrel":
        walk(app, 0)
PY
}
tree_has() { tree >"$work/tree.txt"; grep -qE "$1" "$work/tree.txt"; }
set_enabled() {
  dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:IsEnabled "variant:boolean:$1" >/dev/null
}
bus_up() { dbus-send --session --dest=org.freedesktop.DBus --print-reply / org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true; }
# The popup's entries lie under a window of their own, not under the shelf's.
popup_is_a_window() {
  awk -F'|' '/^(frame|window)\|/ {top=$2} /^push button\|New Shelf$/ {print top}' "$work/tree.txt" | grep -qx 'Lumbrel'
}
icon_then_idle() { icon_embedded && sleep 0.5; }

start_desktop 1280x800
start bus dbus-daemon --session --nofork --print-address=1
within 5 test -s "$work/bus.out" || { echo "no session bus"; exit 1; }
DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus.out")
export DBUS_SESSION_BUS_ADDRESS
unset AT_SPI_BUS_ADDRESS
echo "a file" >"$work/a.txt"

walk_finds_everything() {
  local when="$1"
  check "$when: the shelf's window is named by its items" within 15 tree_has '^(frame|window)\|Shelf · 1 item'
  check "$when: the items are a named list" tree_has '^list\|Items on this shelf$'
  timeout 10 "$program" menu
  check "$when: the tray popup shows" within 5 popup_shown
  check "$when: the tray popup is a window in the tree, with its entries" within 15 tree_has '^push button\|New Shelf$'
  check "$when: the popup is a window of its own" popup_is_a_window
  xdotool key Escape
}

# The accessibility bus starts after Lumbrel, and is enabled after that.
start lumbrel "$program"
lumbrel=$started
check "the tray icon is embedded" within 10 icon_then_idle
xdotool mousemove 400 400
timeout 10 "$program" add "$work/a.txt"
check "a shelf shows" within 5 shelves_shown 1
start launcher "$launcher" --launch-immediately
launcher_pid=$started
# The launcher ends the bus it started only when asked to end, not when killed: asked first.
trap 'kill -TERM "$launcher_pid" 2>/dev/null; wait_exit "$launcher_pid" 5; cleanup' EXIT
check "the accessibility bus starts" within 10 bus_up
sleep 1
set_enabled true
walk_finds_everything "a bus started later"
kill -TERM "$lumbrel"
wait_exit "$lumbrel" 10

# The bus runs, disabled, when Lumbrel starts; a screen reader enables it later.
set_enabled false
start lumbrel2 "$program"
lumbrel=$started
check "Lumbrel starts again" within 10 icon_then_idle
check "the shelf is restored" within 5 shelves_shown 1
sleep 1
set_enabled true
walk_finds_everything "switched on after the start"
screenshot accessible
kill -TERM "$lumbrel"
wait_exit "$lumbrel" 10

summary
[ "$failed" -eq 0 ]
