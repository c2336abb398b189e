# shellcheck shell=bash
# What the end-to-end scripts share; each sources it once it has read its arguments:
#   source "$(dirname "$0")/lib.sh"
# Sourcing makes the private work folder ($work, with HOME and the XDG folders in it), isolates the
# session and installs the clean-up. A script then counts its checks with `check`, ends with
# `summary` and `[ "$failed" -eq 0 ]`, and keeps the work folder on failure or with LUMBREL_TEST_KEEP=1.

vdesk="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts" && pwd)/virtual-desktop.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/lumbrel-e2e.XXXXXX")
mkdir -p "$work/home" "$work/config" "$work/data" "$work/cache" "$work/state"
mkdir -m 0700 "$work/runtime"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_CACHE_HOME="$work/cache" XDG_STATE_HOME="$work/state" XDG_RUNTIME_DIR="$work/runtime"
# Not the first run, unless a script removes this: the welcome window would cover the desktop.
mkdir -p "$work/config/Lumbrel"
printf '[General]\nwelcomeShown=true\n' >"$work/config/Lumbrel/Lumbrel.conf"
# The xcb platform even under `make test` (offscreen); no session bus, so the icon goes to
# trayer over XEmbed and nothing autolaunches a bus daemon; no link to the user's session.
export QT_QPA_PLATFORM=xcb
# Under the asan preset, the leaks of third-party libraries that are not ours to fix.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/lsan.supp}"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
unset WAYLAND_DISPLAY SESSION_MANAGER XDG_CURRENT_DESKTOP DESKTOP_SESSION QT_QPA_PLATFORMTHEME
# The English texts the checks look for, whatever language the tester uses; a script that tries a
# language sets it for the program alone.
export LANG=C.UTF-8
unset LANGUAGE LC_ALL LC_MESSAGES

passed=0
failed=0
VDESK_PIDS=""
pids=()  # processes the clean-up kills: `start` adds its own, a script appends what it starts itself
summarised=""

# --- Counting ---

# check WHAT COMMAND…: runs the command and counts it as passed or failed under WHAT.
check() {
  local what="$1"; shift
  if "$@"; then
    passed=$((passed + 1)); echo "ok   - $what"
  else
    failed=$((failed + 1)); echo "FAIL - $what"
  fi
}

# Prints the final "N passed, M failed" line, once.
summary() {
  [ -n "$summarised" ] && return
  summarised=yes
  echo "$passed passed, $failed failed"
}

# not COMMAND…: the command fails.
not() { ! "$@"; }

# is ACTUAL EXPECTED: equal strings; says what came instead.
is() { [ "$1" = "$2" ] || { echo "     expected '$2', got '$1'" >&2; return 1; }; }

# On exit: counts checks cut short as a failure, kills what is left, shows the first stderr lines of
# every program on failure, stops the virtual desktop, and removes or keeps the work folder.
cleanup() {
  local pid log
  if [ -z "$summarised" ]; then
    failed=$((failed + 1)); echo "FAIL - the remaining checks did not run"
  fi
  for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  if [ "$failed" -gt 0 ]; then
    for log in "$work"/*.err; do
      [ -s "$log" ] && { echo "--- stderr of $(basename "$log" .err):"; head -20 "$log"; }
    done
  fi
  stop_desktop
  if [ "$failed" -eq 0 ] && [ -z "${LUMBREL_TEST_KEEP:-}" ]; then
    rm -rf "$work"
  else
    echo "Kept screenshots and logs in $work"
  fi
  summary
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# --- Waiting, boundedly ---

# within SECONDS COMMAND…: polls the command every 50 ms until it succeeds, for at most SECONDS.
within() {
  local deadline=$(($(date +%s%N) + ${1%.*} * 1000000000)); shift
  until "$@"; do
    [ "$(date +%s%N)" -ge "$deadline" ] && return 1
    sleep 0.05
  done
}
# not_within SECONDS COMMAND…: true when the command stays false for SECONDS.
not_within() { ! within "$@"; }

# ended PID: the process is gone; zombies count as ended, their exit status waits for `wait`.
ended() {
  local state
  state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -c1) || true
  [ -z "$state" ] || [ "$state" = Z ]
}
# running PID: the process has not ended.
running() { ! ended "$1"; }
# runs_on PID: still running a moment later; a crash right after a log line would show by then.
runs_on() { sleep 0.3; running "$1"; }

# wait_exit PID SECONDS: waits that long for the process to end; sets $status to its exit status,
# or "running". Not in a subshell: only this shell can reap its children.
# shellcheck disable=SC2034 # the scripts read $status
wait_exit() {
  status=running
  local pid left=()
  if within "$2" ended "$1"; then
    wait "$1"; status=$?
    # Reaped: its id may be reused, so the clean-up must not kill it.
    for pid in "${pids[@]}"; do [ "$pid" = "$1" ] || left+=("$pid"); done
    pids=("${left[@]}")
  fi
}

# --- Programs and the desktop ---

# start NAME COMMAND…: runs the command in the background, output in $work/NAME.out and .err;
# sets $started to its pid.
start() {
  local name="$1"; shift
  "$@" >"$work/$name.out" 2>"$work/$name.err" &
  started=$!
  pids+=("$started")
}

# says_once NAME PATTERN: program NAME's stderr has exactly one line matching PATTERN.
says_once() { [ "$(grep -c "$2" "$work/$1.err")" = 1 ]; }

# start_desktop [WIDTHxHEIGHT] [--no-tray]: starts Xvfb, openbox and (unless --no-tray) trayer, and
# sets DISPLAY; ends the script when it cannot.
start_desktop() {
  local assignments
  if ! assignments=$("$vdesk" start "$@") || ! eval "$assignments"; then
    echo "cannot start the virtual desktop"; exit 1
  fi
  echo "Virtual desktop on $DISPLAY"
}
# Stops the virtual desktop, if one runs.
stop_desktop() {
  # shellcheck disable=SC2086
  [ -n "$VDESK_PIDS" ] && "$vdesk" stop $VDESK_PIDS
  VDESK_PIDS=""
}

# screenshot NAME: the whole screen, a moment after the last change, into $work/NAME.png.
screenshot() { sleep 0.2; import -window root "$work/$1.png" 2>/dev/null && echo "Screenshot: $work/$1.png"; }

# geometry WINDOW: sets X, Y, WIDTH, HEIGHT (and SCREEN, WINDOW) to the window's place on the
# screen; fails without a window.
geometry() {
  [ -n "$1" ] || return 1
  eval "$(xdotool getwindowgeometry --shell "$1" 2>/dev/null)"
}

# A drag as a person makes it: press, move in steps, rest over the target, let go; then the pointer
# waits at the bottom of the screen.
drag() { # drag FROM_X FROM_Y TO_X TO_Y
  local i steps=12
  xdotool mousemove "$1" "$2"; sleep 0.2
  xdotool mousedown 1; sleep 0.15
  for i in $(seq 1 $steps); do
    xdotool mousemove $(($1 + ($3 - $1) * i / steps)) $(($2 + ($4 - $2) * i / steps)); sleep 0.04
  done
  xdotool mousemove "$3" $(($4 + 2)); sleep 0.4
  xdotool mousemove "$3" "$4"; sleep 0.3
  xdotool mouseup 1; sleep 0.3
  xdotool mousemove 640 790
}

# --- Lumbrel's windows ---

# The visible shelf panels, one window id a line.
shelves() { xdotool search --onlyvisible --name '^Lumbrel Shelf$' 2>/dev/null || true; }
shelf_count() { shelves | grep -c . || true; }
# shelves_shown N: at least N shelves are shown.
shelves_shown() { [ "$(shelf_count)" -ge "$1" ]; }

# The embedded tray icons: Lumbrel's visible windows inside trayer's panel.
icon_windows() {
  local panel ids w
  ids=$(xdotool search --onlyvisible --class lumbrel 2>/dev/null) || return 0
  for panel in $(xdotool search --onlyvisible --class trayer 2>/dev/null); do
    for w in $(xwininfo -id "$panel" -tree 2>/dev/null | awk '/^ +0x/ {print $1}'); do
      echo $((w))
    done
  done | grep -Fx -f <(echo "$ids") || true
}
icon_count() { icon_windows | grep -c . || true; }
icon_embedded() { [ "$(icon_count)" -ge 1 ]; }
icon_gone() { [ "$(icon_count)" -eq 0 ]; }

# The tray popup: a visible window titled "Lumbrel" that is neither the tray icon nor the icon's
# tooltip (which bears the same title while the pointer rests on the icon).
popup_window() {
  local icons w
  icons=$(icon_windows)
  for w in $(xdotool search --onlyvisible --name '^Lumbrel$' 2>/dev/null); do
    grep -qFx "$w" <<<"$icons" && continue
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q TOOLTIP && continue
    echo "$w"
    return 0
  done
  return 1
}
popup_shown() { popup_window >/dev/null; }
popup_hidden() { ! popup_shown; }

# The popup's height: it grows by a row for each entry the clipboard history records.
# shellcheck disable=SC2034
popup_height() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  geometry "$(popup_window)" || return 1
  echo "$HEIGHT"
}
height_is() { [ "$(popup_height)" = "$1" ]; }
height_is_not() { local h; h=$(popup_height) && [ "$h" != "$1" ]; }

# copy_text TEXT: another program copies TEXT. xclip in the foreground (-quiet) serves the
# clipboard until another program takes it.
copy_text() {
  printf '%s' "$1" | xclip -selection clipboard -quiet >/dev/null 2>&1 &
  pids+=($!)
}

# The history list ends above the bottom of the popup by its 12-point margin, the Quit row
# (24 high), the about row above it (24 high, 8 apart), the divider and the 8 points on either
# side of it: 85 in all (a build without an update feed has no update row). Each row is 36 high,
# 34 of it the row. Clicks row $1 (1 = newest) of $2 rows, left of its button.
# shellcheck disable=SC2034
click_row() {
  local X Y WIDTH HEIGHT SCREEN WINDOW top
  geometry "$(popup_window)" || return 1
  top=$((Y + HEIGHT - 85 - 36 * $2))
  xdotool mousemove $((X + WIDTH / 2 - 40)) $((top + 36 * ($1 - 1) + 17)) click 1
}

# clipboard_is TEXT: the clipboard holds TEXT, as another program reads it.
clipboard_is() { [ "$(timeout 5 xclip -selection clipboard -o 2>/dev/null)" = "$1" ]; }

# Clicks the middle of the tray icon.
# shellcheck disable=SC2034 # SCREEN and WINDOW come with the geometry, unused
click_icon() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  geometry "$(icon_windows | head -1)" || return 1
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
}
click_opens_popup() { click_icon && within 5 popup_shown; }
# Opens the popup unless it is open.
popup_open() { popup_shown || click_opens_popup; }

# The Quit button ends the last row of the popup, at its right: 12 px margin, a row 24 px high.
# shellcheck disable=SC2034
click_quit() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  geometry "$(popup_window)" || return 1
  xdotool mousemove $((X + WIDTH - 36)) $((Y + HEIGHT - 24)) click 1
}
