#!/usr/bin/env bash
# End to end: the clipboard history and the tray menu on a real X clipboard. Other programs
# (xclip, and a helper that adds a password manager's hint) copy; the history records what it
# should; a click on a row of the menu copies it again for xclip to read; Quit ends Lumbrel.
#   clipboard_menu.sh PATH_TO_LUMBREL PATH_TO_CLIPOWNER
# Set LUMBREL_TEST_KEEP=1 to keep the temporary folder (screenshots, logs) after a pass.
set -uo pipefail

program=$(realpath "${1:?usage: $0 PATH_TO_LUMBREL PATH_TO_CLIPOWNER}")
clipowner=$(realpath "${2:?usage: $0 PATH_TO_LUMBREL PATH_TO_CLIPOWNER}")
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
pids=()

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
  for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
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
# True when the command stays false for $1 seconds.
not_within() { ! within "$@"; }

ended() {
  local state
  state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -c1) || true
  [ -z "$state" ] || [ "$state" = Z ]
}

# Waits up to $2 seconds for process $1 to end; sets $status to its exit status, or "running".
wait_exit() {
  status=running
  if within "$2" ended "$1"; then
    wait "$1"; status=$?
  fi
}

is() { [ "$1" = "$2" ] || { echo "     expected '$2', got '$1'" >&2; return 1; }; }
screenshot() { sleep 0.2; import -window root "$work/$1.png" && echo "Screenshot: $work/$1.png"; }

# --- Other programs on the clipboard ---
# xclip in the foreground (-quiet) serves the clipboard until another program takes it.
copy_text() {
  printf '%s' "$1" | xclip -selection clipboard -quiet >/dev/null 2>&1 &
  pids+=($!)
}
copy_png() {
  xclip -selection clipboard -t image/png -i "$1" -quiet >/dev/null 2>&1 &
  pids+=($!)
}
clipboard_is() { [ "$(timeout 5 xclip -selection clipboard -o 2>/dev/null)" = "$1" ]; }

# --- The tray icon and its popup (as in app_shell.sh) ---
icon_windows() {
  local panel ids w
  ids=$(xdotool search --onlyvisible --class lumbrel 2>/dev/null) || return 0
  for panel in $(xdotool search --onlyvisible --class trayer 2>/dev/null); do
    for w in $(xwininfo -id "$panel" -tree 2>/dev/null | awk '/^ +0x/ {print $1}'); do
      echo $((w))
    done
  done | grep -Fx -f <(echo "$ids") || true
}
icon_embedded() { [ "$(icon_windows | grep -c .)" -ge 1 ]; }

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

# Sets X, Y, WIDTH, HEIGHT to window $1's place on the screen; fails without a window.
geometry() {
  [ -n "$1" ] || return 1
  eval "$(xdotool getwindowgeometry --shell "$1" 2>/dev/null)"
}

# shellcheck disable=SC2034 # SCREEN and WINDOW come with the geometry, unused
click_icon() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  geometry "$(icon_windows | head -1)" || return 1
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
}
open_popup() { popup_shown || { click_icon && within 5 popup_shown; }; }

# shellcheck disable=SC2034
popup_height() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  geometry "$(popup_window)" || return 1
  echo "$HEIGHT"
}
height_is() { [ "$(popup_height)" = "$1" ]; }
height_is_not() { local h; h=$(popup_height) && [ "$h" != "$1" ]; }

# The history list ends above the bottom of the popup by its 12-point margin, the Quit row
# (24 high), the divider and the 8 points on either side of it: 53 in all. Each row is 36 high,
# 34 of it the row. Clicks row $1 (1 = newest) of $2 rows, left of its button.
# shellcheck disable=SC2034
click_row() {
  local X Y WIDTH HEIGHT SCREEN WINDOW top
  geometry "$(popup_window)" || return 1
  top=$((Y + HEIGHT - 53 - 36 * $2))
  xdotool mousemove $((X + WIDTH / 2 - 40)) $((top + 36 * ($1 - 1) + 17)) click 1
}
# Quit sits at the right end of the bottom row.
# shellcheck disable=SC2034
click_quit() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  geometry "$(popup_window)" || return 1
  xdotool mousemove $((X + WIDTH - 36)) $((Y + HEIGHT - 24)) click 1
}

images() { find "$XDG_DATA_HOME/Lumbrel/ClipboardImages" -name 'Clip *.png' 2>/dev/null | grep -c . || true; }
one_image() { [ "$(images)" = 1 ]; }

# --- The checks ---
eval "$("$vdesk" start 1280x800)" || { echo "cannot start the virtual desktop"; exit 1; }
echo "Virtual desktop on $DISPLAY"

copy_text "copied before Lumbrel started"
within 5 clipboard_is "copied before Lumbrel started" || echo "     xclip did not take the clipboard" >&2

"$program" >"$work/lumbrel.out" 2>"$work/lumbrel.err" &
app=$!
pids+=("$app")
check "the tray icon is embedded in trayer" within 10 icon_embedded
[ "$failed" -eq 0 ] || exit 1

check "a click on the tray icon opens the popup" open_popup
empty=$(popup_height)
screenshot empty-history
check "what was on the clipboard at the start is not recorded" not_within 2 height_is_not "$empty"

# The popup stays open: the rows appear in it as the history records them.
copy_text "alpha"
check "text copied with xclip appears in the open menu" within 5 height_is_not "$empty"
one=$(popup_height)
copy_text "beta, copied second"
check "a second text adds a row of 36 points" within 5 height_is $((one + 36))
two=$((one + 36))

"$clipowner" "hunter2" "x-kde-passwordManagerHint=secret" >"$work/clipowner.out" 2>"$work/clipowner.err" &
pids+=($!)
within 5 clipboard_is "hunter2" || echo "     the helper did not take the clipboard" >&2
check "text with the password manager's hint is not recorded" not_within 2 height_is_not "$two"
screenshot two-entries

# alpha's owner (xclip) ended when beta took the clipboard; the history kept the text itself.
click_row 2 2
check "a click on a row closes the menu" within 5 popup_hidden
check "and puts its text back, as xclip reads it, after its owner quit" within 5 clipboard_is "alpha"
sleep 1.5 # more than two polls: a copy-back recorded as a new copy would show by now

check "a click on the tray icon opens the popup again" open_popup
check "it lists the same two entries: copying back recorded nothing" height_is "$two"
click_row 1 2
check "the newest row is still beta's" within 5 clipboard_is "beta, copied second"

# The same program without the hint is recorded: the hint alone kept hunter2 out.
open_popup
"$clipowner" "no hint this time" >"$work/clipowner2.out" 2>"$work/clipowner2.err" &
pids+=($!)
check "the same program's text without the hint is recorded" within 5 height_is $((two + 36))

convert -size 120x80 gradient:red-blue "$work/picture.png"
copy_png "$work/picture.png"
check "a copied image is kept as one PNG file" within 5 one_image
check "and shows as a row of its own" within 5 height_is $((two + 72))
screenshot four-entries

click_quit
wait_exit "$app" 5
check "Quit in the menu ends Lumbrel with status 0" is "$status" 0

summary
[ "$failed" -eq 0 ]
