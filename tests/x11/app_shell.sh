#!/usr/bin/env bash
# End to end: Lumbrel's tray icon, its popup, the single instance, quitting, and a session
# without a tray host, on a virtual X desktop this script starts and stops itself.
#   app_shell.sh PATH_TO_LUMBREL
# Set LUMBREL_TEST_KEEP=1 to keep the temporary folder (screenshots, logs) after a pass.
set -uo pipefail

program=$(realpath "${1:?usage: $0 PATH_TO_LUMBREL}")
here=$(cd "$(dirname "$0")" && pwd)
vdesk="$here/../../scripts/virtual-desktop.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/lumbrel-e2e.XXXXXX")
mkdir -p "$work/home" "$work/config" "$work/data" "$work/cache" "$work/state"
mkdir -m 0700 "$work/runtime"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_CACHE_HOME="$work/cache" XDG_STATE_HOME="$work/state" XDG_RUNTIME_DIR="$work/runtime"
# The xcb platform even under `make test` (offscreen); no session bus, so the icon goes to
# trayer over XEmbed and nothing autolaunches a bus daemon; no link to the user's session.
export QT_QPA_PLATFORM=xcb
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
unset WAYLAND_DISPLAY SESSION_MANAGER XDG_CURRENT_DESKTOP DESKTOP_SESSION QT_QPA_PLATFORMTHEME

passed=0
failed=0
VDESK_PIDS=""
apps=()

summarised=""
summary() {
  [ -n "$summarised" ] && return
  summarised=yes
  echo "$passed passed, $failed failed"
}

cleanup() {
  local pid log
  if [ -z "$summarised" ]; then
    failed=$((failed + 1)); echo "FAIL - the remaining checks did not run"
  fi
  for pid in "${apps[@]}"; do kill -KILL "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  if [ "$failed" -gt 0 ]; then
    for log in "$work"/*.err; do
      [ -s "$log" ] && { echo "--- stderr of $(basename "$log" .err):"; head -20 "$log"; }
    done
  fi
  # shellcheck disable=SC2086
  [ -n "$VDESK_PIDS" ] && "$vdesk" stop $VDESK_PIDS
  if [ "$failed" -eq 0 ] && [ -z "${LUMBREL_TEST_KEEP:-}" ]; then
    rm -rf "$work"
  else
    echo "Kept screenshots and logs in $work"
  fi
  summary
}
trap cleanup EXIT
trap 'exit 130' INT TERM

check() { # check "what" command…
  local what="$1"; shift
  if "$@"; then
    passed=$((passed + 1)); echo "ok   - $what"
  else
    failed=$((failed + 1)); echo "FAIL - $what"
  fi
}

# Polls a command every 50 ms for at most $1 seconds.
within() {
  local deadline=$(($(date +%s%N) + ${1%.*} * 1000000000)); shift
  until "$@"; do
    [ "$(date +%s%N)" -ge "$deadline" ] && return 1
    sleep 0.05
  done
}

ended() { # zombies count as ended: the exit status waits for `wait`
  local state
  state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -c1) || true
  [ -z "$state" ] || [ "$state" = Z ]
}
running() { ! ended "$1"; }
runs_on() { sleep 0.3; running "$1"; } # a crash right after the log line would show by then

# Waits up to $2 seconds for process $1 to end; sets $status to its exit status, or "running".
# Not in a subshell: only this shell can reap its children.
wait_exit() {
  status=running
  local pid left=()
  if within "$2" ended "$1"; then
    wait "$1"; status=$?
    # Reaped: its id may be reused, so the clean-up must not kill it.
    for pid in "${apps[@]}"; do [ "$pid" = "$1" ] || left+=("$pid"); done
    apps=("${left[@]}")
  fi
}

start_app() { # start_app NAME -> sets $app to the pid, stderr in $work/NAME.err
  "$program" >"$work/$1.out" 2>"$work/$1.err" &
  app=$!
  apps+=("$app")
}

# The embedded icons: Lumbrel's visible windows inside trayer's panel.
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

# The popup: a visible window titled "Lumbrel" that is neither the tray icon nor the icon's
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
click_opens_popup() { click_icon && within 5 popup_shown; }
popup_open() { popup_shown || click_opens_popup; }

# Sets X, Y, WIDTH, HEIGHT to window $1's place on the screen; fails without a window.
geometry() {
  [ -n "$1" ] || return 1
  eval "$(xdotool getwindowgeometry --shell "$1" 2>/dev/null)"
}

# shellcheck disable=SC2034
popup_inside_screen() {
  local X=-1 Y=-1 WIDTH=0 HEIGHT=0 SCREEN WINDOW sw sh
  geometry "$(popup_window)" || return 1
  read -r sw sh < <(xdotool getdisplaygeometry)
  [ "$WIDTH" -ge 100 ] && [ "$HEIGHT" -ge 30 ] && [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] &&
    [ $((X + WIDTH)) -le "$sw" ] && [ $((Y + HEIGHT)) -le "$sh" ]
}

# shellcheck disable=SC2034 # SCREEN and WINDOW come with the geometry, unused
click_icon() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  geometry "$(icon_windows | head -1)" || return 1
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
}

# The Quit button ends the last row of the popup, at its right: 12 px margin, a row 24 px high.
# shellcheck disable=SC2034
click_quit() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  geometry "$(popup_window)" || return 1
  xdotool mousemove $((X + WIDTH - 36)) $((Y + HEIGHT - 24)) click 1
}

screenshot() { sleep 0.2; import -window root "$work/$1.png" && echo "Screenshot: $work/$1.png"; }

is() { [ "$1" = "$2" ] || { echo "     expected '$2', got '$1'" >&2; return 1; }; }
says_no_tray_once() { [ "$(grep -c 'no tray host' "$work/$1.err")" = 1 ]; }
silent_about_tray() { ! grep -q 'no tray host' "$work/$1.err"; }

# --- A desktop with a tray host ---
eval "$("$vdesk" start 1280x800)" || { echo "cannot start the virtual desktop"; exit 1; }
echo "Virtual desktop on $DISPLAY"

start_app first
first=$app
check "the tray icon is embedded in trayer" within 10 icon_embedded
# Everything below on this desktop goes through the icon.
[ "$failed" -eq 0 ] || exit 1
check "with a tray host, no 'no tray host' line" silent_about_tray first

check "a click on the icon opens the popup" click_opens_popup
check "the popup lies inside the screen" popup_inside_screen
screenshot popup
xdotool key Escape
check "Escape closes the popup" within 5 popup_hidden

start_app second
wait_exit "$app" 5
check "a second start exits 0 at once" is "$status" 0
check "the running instance opens its popup for it" within 5 popup_shown
check "still one tray icon" is "$(icon_count)" 1
check "the first instance still runs" running "$first"
screenshot second-start

check "the popup is open for Quit" popup_open
click_quit
wait_exit "$first" 5
check "Quit in the popup ends Lumbrel with status 0" is "$status" 0
check "the icon goes away with it" within 5 icon_gone

for signal in TERM HUP; do
  start_app "sig$signal"
  within 10 icon_embedded
  kill -s "$signal" "$app"
  wait_exit "$app" 5
  check "SIG$signal ends Lumbrel with status 0" is "$status" 0
done

# shellcheck disable=SC2086
"$vdesk" stop $VDESK_PIDS
VDESK_PIDS=""

# --- A desktop without a tray host ---
eval "$("$vdesk" start 1280x800 --no-tray)" || { echo "cannot start the virtual desktop"; exit 1; }
start_app notray
lonely=$app
check "without a tray host it says so once" within 10 says_no_tray_once notray
check "without a tray host it keeps running" runs_on "$lonely"
start_app notray-again
wait_exit "$app" 5
check "a second start without a tray host exits 0" is "$status" 0
check "the running instance opens its popup beside the pointer" within 5 popup_shown
check "that popup lies inside the screen" popup_inside_screen
screenshot no-tray
check "the line is not repeated" says_no_tray_once notray
kill -TERM "$lonely"
wait_exit "$lonely" 5
check "SIGTERM ends it with status 0" is "$status" 0

summary
[ "$failed" -eq 0 ]
