#!/usr/bin/env bash
# Runs a command on a virtual X desktop of its own (scripts/virtual-desktop.sh: Xvfb, openbox and
# trayer as the tray host), with a throwaway home and XDG folders and no session bus, as the
# end-to-end tests have it; ends the desktop afterwards and exits with the command's status.
#   bench/on_desktop.sh COMMAND [ARG…]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
vdesk="$here/../scripts/virtual-desktop.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/lumbrel-bench.XXXXXX")
mkdir -p "$work/home" "$work/config" "$work/data" "$work/cache"
mkdir -m 0700 "$work/runtime"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime"
# Past the first run: the welcome window would be open and take the pointer's motion.
mkdir -p "$work/config/Lumbrel"
printf '[General]\nwelcomeShown=true\n' >"$work/config/Lumbrel/Lumbrel.conf"
# A bus address that leads nowhere: Qt would otherwise launch a session bus that outlives the run.
export QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
unset WAYLAND_DISPLAY SESSION_MANAGER XDG_CURRENT_DESKTOP DESKTOP_SESSION QT_QPA_PLATFORMTHEME

VDESK_PIDS=""
cleanup() {
  # shellcheck disable=SC2086 # several process ids on purpose
  [ -n "$VDESK_PIDS" ] && "$vdesk" stop $VDESK_PIDS
  rm -rf "$work"
}
trap cleanup EXIT
eval "$("$vdesk" start 1280x800)"
status=0
"$@" || status=$?
exit "$status"
