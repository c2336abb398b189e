#!/usr/bin/env bash
# Starts a virtual X desktop: Xvfb on a free display, openbox, and trayer as the tray host.
# Prints "DISPLAY=:N" and the process ids to stop; source-able through `eval "$(… start)"`.
#   virtual-desktop.sh start [WIDTHxHEIGHT]   -> prints shell assignments
#   virtual-desktop.sh stop PID…              -> ends those processes
set -euo pipefail

case "${1:-}" in
start)
  size="${2:-1280x800}"
  fifo=$(mktemp -u); mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  xvfb=$!
  read -r number <"$fifo"; rm -f "$fifo"
  export DISPLAY=":$number"
  openbox >/dev/null 2>&1 &
  wm=$!
  # Wait for the window manager to take the screen before the tray host maps its window.
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break
    sleep 0.1
  done
  trayer --edge top --align right --widthtype request --height 24 --SetDockType true \
         --transparent false --tint 0x303030 >/dev/null 2>&1 &
  tray=$!
  for _ in $(seq 50); do
    xprop -root 2>/dev/null | grep -q '_NET_SYSTEM_TRAY' && break
    xdotool search --class trayer >/dev/null 2>&1 && break
    sleep 0.1
  done
  echo "export DISPLAY=$DISPLAY"
  echo "VDESK_PIDS='$tray $wm $xvfb'"
  ;;
stop)
  shift
  for pid in "$@"; do kill "$pid" 2>/dev/null || true; done
  for pid in "$@"; do wait "$pid" 2>/dev/null || true; done
  ;;
*)
  echo "usage: $0 start [WxH] | stop PID…" >&2
  exit 2
  ;;
esac
