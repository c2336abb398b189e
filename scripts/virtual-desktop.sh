#!/usr/bin/env bash
# Starts a virtual X desktop: Xvfb on a free display, openbox, and trayer as the tray host.
# Prints "DISPLAY=:N" and the process ids to stop; source-able through `eval "$(… start)"`.
#   virtual-desktop.sh start [WIDTHxHEIGHT] [--no-tray]   -> prints shell assignments
#   virtual-desktop.sh stop PID…                          -> ends those processes
set -euo pipefail

# True once the process has ended; an orphan may stay a zombie when nobody reaps it.
gone() {
  local state
  state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -c1) || true
  [ -z "$state" ] || [ "$state" = Z ]
}

case "${1:-}" in
start)
  shift
  size=1280x800
  tray=yes
  for arg in "$@"; do
    case "$arg" in
      --no-tray) tray=no ;;
      *x*) size="$arg" ;;
      *) echo "unknown option: $arg" >&2; exit 2 ;;
    esac
  done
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
  # openbox announces itself before it has finished taking over; a window mapped in that moment
  # can be left unmapped.
  sleep 0.3
  # A plain colour instead of black, so screenshots show where windows end; set after
  # openbox, which clears the root window when it takes the screen.
  xsetroot -solid '#5a6e8c' || true
  pids="$wm $xvfb"
  if [ "$tray" = yes ]; then
    trayer --edge top --align right --widthtype request --height 24 --SetDockType true \
           --transparent false --tint 0x303030 >/dev/null 2>&1 &
    pids="$! $pids"
    # trayer owns the tray selection before it maps its panel; its hidden leader window
    # exists earlier, so only the visible panel says it is ready.
    for _ in $(seq 50); do
      xdotool search --onlyvisible --class trayer >/dev/null 2>&1 && break
      sleep 0.1
    done
  fi
  echo "export DISPLAY=$DISPLAY"
  echo "VDESK_PIDS='$pids'"
  ;;
stop)
  shift
  for pid in "$@"; do kill "$pid" 2>/dev/null || true; done
  # Bounded: whatever has not ended after two seconds is killed.
  for pid in "$@"; do
    for _ in $(seq 20); do gone "$pid" && break; sleep 0.1; done
    gone "$pid" || kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  ;;
*)
  echo "usage: $0 start [WxH] [--no-tray] | stop PID…" >&2
  exit 2
  ;;
esac
