#!/usr/bin/env bash
# End to end: Lumbrel's tray icon, its popup, the single instance, quitting, and a session
# without a tray host, on a virtual X desktop this script starts and stops itself.
#   app_shell.sh PATH_TO_LUMBREL PATH_TO_SYMBOLPICTURE TRAY_SYMBOL_SVG
# Set LUMBREL_TEST_KEEP=1 to keep the temporary folder (screenshots, logs) after a pass.
set -uo pipefail

program=$(realpath "${1:?usage: $0 LUMBREL SYMBOLPICTURE TRAY_SYMBOL_SVG}")
picture_program=$(realpath "${2:?}")
tray_symbol=$(realpath "${3:?}")
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"

# The popup is at least 100 by 30 and lies wholly on the screen.
# shellcheck disable=SC2034
popup_inside_screen() {
  local X=-1 Y=-1 WIDTH=0 HEIGHT=0 SCREEN WINDOW sw sh
  geometry "$(popup_window)" || return 1
  read -r sw sh < <(xdotool getdisplaygeometry)
  [ "$WIDTH" -ge 100 ] && [ "$HEIGHT" -ge 30 ] && [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] &&
    [ $((X + WIDTH)) -le "$sw" ] && [ $((Y + HEIGHT)) -le "$sh" ]
}

# The popup hangs by the icon: centred on it (within its width), beside its top or bottom edge.
# shellcheck disable=SC2034
popup_by_icon() {
  local X Y WIDTH HEIGHT SCREEN WINDOW icon_x icon_y icon_w icon_h
  geometry "$(icon_windows | head -1)" || return 1
  icon_x=$X icon_y=$Y icon_w=$WIDTH icon_h=$HEIGHT
  geometry "$(popup_window)" || return 1
  # Kept inside the screen it may stand off centre, but never beyond the icon's ends.
  if [ "$X" -gt $((icon_x + icon_w)) ] || [ $((X + WIDTH)) -lt "$icon_x" ]; then
    echo "     the popup spans x $X…$((X + WIDTH)), the icon $icon_x…$((icon_x + icon_w))" >&2; return 1
  fi
  local below=$((Y - icon_y - icon_h)) above=$((icon_y - Y - HEIGHT))
  if ! { [ "$below" -ge 0 ] && [ "$below" -le 12 ]; } && ! { [ "$above" -ge 0 ] && [ "$above" -le 12 ]; }; then
    echo "     the popup spans y $Y…$((Y + HEIGHT)), the icon $icon_y…$((icon_y + icon_h))" >&2; return 1
  fi
}

silent_about_tray() { ! grep -q 'no tray host' "$work/$1.err"; }

# The tray icon shows the bundled picture, drawn at the icon's size over the icon's own background
# (its corner): at most a few pixels differ, where a theme's icon would differ in hundreds.
# shellcheck disable=SC2034
icon_is_bundled_picture() {
  local X Y WIDTH HEIGHT SCREEN WINDOW background differing
  geometry "$(icon_windows | head -1)" || return 1
  import -window "$WINDOW" "$work/icon.png" 2>/dev/null || return 1
  background=$(/usr/bin/convert "$work/icon.png" -format '#%[hex:p{0,0}]' info:)
  QT_QPA_PLATFORM=offscreen "$picture_program" "$tray_symbol" "$WIDTH" "$background" "$work/icon-expected.png" 2>/dev/null || return 1
  differing=$(compare -metric AE -fuzz 5% "$work/icon.png" "$work/icon-expected.png" null: 2>&1)
  echo "     $differing of $((WIDTH * HEIGHT)) pixels differ from the bundled picture" >&2
  [ "$WIDTH" -eq "$HEIGHT" ] && [ "${differing%% *}" -le 4 ]
}

# --- A desktop with a tray host ---
start_desktop 1280x800

start first "$program"
first=$started
check "the tray icon is embedded in trayer" within 10 icon_embedded
# Everything below on this desktop goes through the icon.
[ "$failed" -eq 0 ] || exit 1
check "with a tray host, no 'no tray host' line" silent_about_tray first
check "the tray icon is Lumbrel's own picture, not the theme's" icon_is_bundled_picture

check "a click on the icon opens the popup" click_opens_popup
check "the popup lies inside the screen" popup_inside_screen
screenshot popup
xdotool key Escape
check "Escape closes the popup" within 5 popup_hidden

# The pointer far from the icon: the popup still opens by the icon, not by the pointer.
xdotool mousemove 40 700
start second "$program"
wait_exit "$started" 5
check "a second start exits 0 at once" is "$status" 0
check "the running instance opens its popup for it" within 5 popup_shown
check "by the icon, though the pointer is far from it" popup_by_icon
check "still one tray icon" is "$(icon_count)" 1
check "the first instance still runs" running "$first"
screenshot second-start

check "the popup is open for Quit" popup_open
click_quit
wait_exit "$first" 5
check "Quit in the popup ends Lumbrel with status 0" is "$status" 0
check "the icon goes away with it" within 5 icon_gone

for signal in TERM HUP; do
  start "sig$signal" "$program"
  within 10 icon_embedded
  kill -s "$signal" "$started"
  wait_exit "$started" 5
  check "SIG$signal ends Lumbrel with status 0" is "$status" 0
done

stop_desktop

# --- A desktop without a tray host ---
start_desktop 1280x800 --no-tray
start notray "$program"
lonely=$started
check "without a tray host it says so once" within 10 says_once notray 'no tray host'
check "without a tray host it keeps running" runs_on "$lonely"
start notray-again "$program"
wait_exit "$started" 5
check "a second start without a tray host exits 0" is "$status" 0
check "the running instance opens its popup beside the pointer" within 5 popup_shown
check "that popup lies inside the screen" popup_inside_screen
screenshot no-tray
check "the line is not repeated" says_once notray 'no tray host'
kill -TERM "$lonely"
wait_exit "$lonely" 5
check "SIGTERM ends it with status 0" is "$status" 0

summary
[ "$failed" -eq 0 ]
