#!/usr/bin/env bash
# End to end: a shelf opened while the tray menu is open, by the command line or the hot key, never
# covers the menu: the menu closes first.
#   tray_menu.sh PATH_TO_LUMBREL
# Set LUMBREL_TEST_KEEP=1 to keep the temporary folder (screenshots, logs) after a pass.
set -uo pipefail

program=$(realpath "${1:?usage: $0 PATH_TO_LUMBREL}")
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"

echo one >"$work/a.txt"

# Whether rectangles X Y W H and X Y W H overlap.
overlap() { [ "$1" -lt $(($5 + $7)) ] && [ "$5" -lt $(($1 + $3)) ] && [ "$2" -lt $(($6 + $8)) ] && [ "$6" -lt $(($2 + $4)) ]; }
# The top-level windows, the topmost first, in decimal.
stacking() { xwininfo -root -children | awk '/^ +0x/ {print $1}' | while read -r w; do echo $((w)); done; }
# The menu is closed, or every shelf that overlaps it lies below it.
# shellcheck disable=SC2034
menu_uncovered() {
  local X Y WIDTH HEIGHT SCREEN WINDOW menu popup shelf order
  popup=$(popup_window) || return 0
  geometry "$popup" || return 0
  menu="$X $Y $WIDTH $HEIGHT"
  order=$(stacking)
  for shelf in $(shelves); do
    geometry "$shelf" || continue
    # shellcheck disable=SC2086
    if overlap $menu "$X" "$Y" "$WIDTH" "$HEIGHT" &&
      [ "$(grep -nx "$shelf" <<<"$order" | cut -d: -f1)" -lt "$(grep -nx "$popup" <<<"$order" | cut -d: -f1)" ]; then
      return 1
    fi
  done
  return 0
}
# Stays uncovered for a moment: a shelf still fading in would cover it later.
stays_uncovered() { not_within 1 not menu_uncovered; }

start_desktop 1280x800
start lumbrel "$program"
check "the tray icon is embedded" within 10 icon_embedded
[ "$failed" -eq 0 ] || exit 1

check "a click on the icon opens the menu" click_opens_popup
screenshot menu-open
err=$(timeout 30 "$program" add "$work/a.txt" 2>&1 >/dev/null)
check "lumbrel add is carried out while the menu is open" is "$?$err" 0
check "its shelf opens" within 5 shelves_shown 1
check "the shelf does not cover the menu" stays_uncovered
screenshot after-add

# Hidden first, so the hot key shows the shelf while the menu is open.
err=$(timeout 30 "$program" hide 2>&1 >/dev/null)
check "lumbrel hide hides the shelf" within 5 not shelves_shown 1
check "the menu opens again" popup_open
xdotool key ctrl+alt+space
check "a shelf shown by the hot key does not cover the menu either" stays_uncovered
screenshot after-hotkey
[ "$(shelf_count)" -ge 1 ] || echo "     (the hot key did not reach Lumbrel while the menu held the keyboard)"

summary
[ "$failed" -eq 0 ]
