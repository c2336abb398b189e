#!/usr/bin/env bash
# Lumbrel idle, with the clipboard history polling, against a bare Qt program with the same timer
# (clipboard_bench --bare-timer): CPU time over the idle period and resident memory at its end,
# both on one virtual X desktop with a tray host, side by side. Goal: at most 1.5 times the bare
# program's CPU time and at most 20 MB more memory. Always exits 0 once it has run.
#   bench/clipboard_idle.sh PATH_TO_LUMBREL PATH_TO_CLIPBOARD_BENCH [SECONDS]
set -euo pipefail

lumbrel=$(realpath "${1:?usage: $0 PATH_TO_LUMBREL PATH_TO_CLIPBOARD_BENCH [SECONDS]}")
bare=$(realpath "${2:?usage: $0 PATH_TO_LUMBREL PATH_TO_CLIPBOARD_BENCH [SECONDS]}")
seconds="${3:-60}"
here=$(cd "$(dirname "$0")" && pwd)
vdesk="$here/../scripts/virtual-desktop.sh"

# A home of its own, as in the end-to-end tests: no shelves, no settings, no session bus.
work=$(mktemp -d "${TMPDIR:-/tmp}/lumbrel-bench.XXXXXX")
mkdir -p "$work/home" "$work/config" "$work/data" "$work/cache"
mkdir -m 0700 "$work/runtime"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime"
export QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
unset WAYLAND_DISPLAY SESSION_MANAGER XDG_CURRENT_DESKTOP DESKTOP_SESSION QT_QPA_PLATFORMTHEME

VDESK_PIDS=""
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  # shellcheck disable=SC2086
  [ -n "$VDESK_PIDS" ] && "$vdesk" stop $VDESK_PIDS
  rm -rf "$work"
}
trap cleanup EXIT

# Nanoseconds on a CPU, summed over the threads of process $1.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%d", sum }'; }
rss_kb() { awk '/^VmRSS:/ { print $2 }' /proc/"$1"/status; }

eval "$("$vdesk" start 1280x800)"
"$lumbrel" >"$work/lumbrel.log" 2>&1 &
pids+=($!); lumbrel_pid=$!
"$bare" --bare-timer >"$work/bare.log" 2>&1 &
pids+=($!); bare_pid=$!

# Past the start-up of both (the icon embedded, the history polling), then idle.
sleep 5
l0=$(cpu_ns "$lumbrel_pid"); b0=$(cpu_ns "$bare_pid")
sleep "$seconds"
l1=$(cpu_ns "$lumbrel_pid"); b1=$(cpu_ns "$bare_pid")
lrss=$(rss_kb "$lumbrel_pid"); brss=$(rss_kb "$bare_pid")

awk -v s="$seconds" -v lc=$((l1 - l0)) -v bc=$((b1 - b0)) -v lm="$lrss" -v bm="$brss" 'BEGIN {
  printf "Clipboard history: %d s idle, polling every 0.6 s\n", s
  printf "  %-28s %14s %12s\n", "", "CPU ms", "memory MB"
  printf "  %-28s %14.1f %12.1f\n", "Lumbrel", lc / 1e6, lm / 1024
  printf "  %-28s %14.1f %12.1f\n", "bare Qt, the same timer", bc / 1e6, bm / 1024
  ratio = bc > 0 ? lc / bc : 0
  extra = (lm - bm) / 1024
  printf "  CPU %.2f times the bare program (goal: at most 1.5) %s\n", ratio, ratio <= 1.5 ? "met" : "MISSED"
  printf "  memory %+.1f MB over it (goal: at most 20) %s\n", extra, extra <= 20 ? "met" : "MISSED"
}'
