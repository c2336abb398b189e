#!/usr/bin/env bash
# Lumbrel's CPU time with no drag, beside a bare Qt program with the same two X connections, on a
# virtual desktop: first with the pointer still, then with it moving (XTest relative motion, as a
# mouse does) but no button held. Manual, never run by CTest; takes twice SECONDS.
#   bench/idle_cpu.sh BUILD_DIR [SECONDS]          (default 60)
# The goal: Lumbrel's time indistinguishable from the bare program's in both phases.
set -euo pipefail
build=$(realpath "${1:-build/dev}")
seconds="${2:-60}"
here=$(cd "$(dirname "$0")" && pwd)
vdesk="$here/../scripts/virtual-desktop.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/lumbrel-idle.XXXXXX")
mkdir -p "$work/home" "$work/config" "$work/data" && mkdir -m 0700 "$work/runtime"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime"
export QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
unset WAYLAND_DISPLAY SESSION_MANAGER

eval "$("$vdesk" start 1280x800)"
pids=()
# shellcheck disable=SC2086
trap 'kill "${pids[@]}" 2>/dev/null || true; "$vdesk" stop $VDESK_PIDS; rm -rf "$work"' EXIT

# User plus system time of a process so far, in seconds.
cpu() { awk -v hz="$(getconf CLK_TCK)" '{ sub(/.*\) /, ""); printf "%.2f", ($12 + $13) / hz }' "/proc/$1/stat"; }

phase() { # phase NAME MOVING
  "$build/src/lumbrel" 2>/dev/null &
  local lumbrel=$!
  "$build/bench/shake_bench" --idle="$((seconds + 5))" >/dev/null &
  local bare=$!
  pids=("$lumbrel" "$bare")
  sleep 3 # both past their start-up
  local l0 b0 end
  l0=$(cpu "$lumbrel") b0=$(cpu "$bare")
  end=$(($(date +%s) + seconds))
  while [ "$(date +%s)" -lt "$end" ]; do
    if [ "$2" = yes ]; then
      xdotool mousemove_relative -- 7 3; sleep 0.02; xdotool mousemove_relative -- -7 -3; sleep 0.02
    else
      sleep 1
    fi
  done
  awk -v what="$1, ${seconds} s:" -v l="$(cpu "$lumbrel")" -v l0="$l0" -v b="$(cpu "$bare")" -v b0="$b0" \
    'BEGIN { printf "%-34s Lumbrel %6.2f s   bare Qt program %6.2f s\n", what, l - l0, b - b0 }'
  kill "$lumbrel" "$bare"
  wait "$lumbrel" "$bare" 2>/dev/null || true
}

phase "pointer still" no
phase "pointer moving, no button" yes
