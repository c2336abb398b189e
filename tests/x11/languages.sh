#!/usr/bin/env bash
# End to end: Lumbrel in German and in Arabic. The shelf's window and the tray menu speak the
# user's language; under Arabic they mirror, the menu's symbols on its right. Screenshots of both.
#   languages.sh PATH_TO_LUMBREL
# Set LUMBREL_TEST_KEEP=1 to keep the temporary folder (screenshots, logs) after a pass.
set -uo pipefail

program=$(realpath "${1:?usage: $0 PATH_TO_LUMBREL}")
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"

# titled NAME: a shown window of Lumbrel's has that title (_NET_WM_NAME, in UTF-8).
titled() {
  local window
  for window in $(xdotool search --onlyvisible --classname lumbrel 2>/dev/null); do
    xprop -id "$window" _NET_WM_NAME 2>/dev/null | grep -qF "= \"$1\"" && return 0
  done
  return 1
}
icon_then_idle() { icon_embedded && sleep 0.5; }
# darker_side LEFT|RIGHT: the popup's strip of 40 pixels on that side holds more ink (its symbols)
# than the strip on the other side.
# shellcheck disable=SC2034
darker_side() {
  local X Y WIDTH HEIGHT SCREEN WINDOW left right
  geometry "$(popup_window)" || return 1
  left=$(convert "$work/$2.png" -crop "40x$((HEIGHT - 140))+$((X + 4))+$((Y + 4))" -colorspace gray -format '%[fx:mean]' info:)
  right=$(convert "$work/$2.png" -crop "40x$((HEIGHT - 140))+$((X + WIDTH - 44))+$((Y + 4))" -colorspace gray -format '%[fx:mean]' info:)
  echo "     left strip $left, right strip $right" >&2
  if [ "$1" = LEFT ]; then awk -v l="$left" -v r="$right" 'BEGIN { exit !(l < r) }'; else awk -v l="$left" -v r="$right" 'BEGIN { exit !(r < l) }'; fi
}

start_desktop 1280x800
echo "a file" >"$work/a.txt"
for run in de:de_DE.UTF-8:Lumbrel-Ablage:LEFT ar:ar_EG.UTF-8:'رف Lumbrel':RIGHT; do
  IFS=: read -r name locale shelf side <<<"$run"
  LANG=$locale XDG_DATA_HOME="$work/data-$name" start "$name" "$program"
  lumbrel=$started
  check "$name: the tray icon is embedded" within 10 icon_then_idle
  xdotool mousemove 400 400
  LANG=$locale timeout 10 "$program" add "$work/a.txt"
  check "$name: the shelf's window has its title in the language" within 5 titled "$shelf"
  LANG=$locale timeout 10 "$program" menu
  check "$name: the tray menu opens" within 5 popup_shown
  screenshot "$name"
  check "$name: the menu's symbols are on its $side" darker_side "$side" "$name"
  xdotool key Escape
  kill -TERM "$lumbrel"
  wait_exit "$lumbrel" 10
  check "$name: Lumbrel ends cleanly" is "$status" 0
done

summary
[ "$failed" -eq 0 ]
