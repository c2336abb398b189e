#!/usr/bin/env bash
# End to end: the update feed, served by python3's http.server on 127.0.0.1. A version holding
# markup is no version and shows nothing; a newer version shows its prompt and the update row; a
# minimum above the running version hides the shelves and leaves only the update-required view,
# Ctrl+Alt+Space asks for the update, `lumbrel add` is refused with the reason and the saved
# shelves are left as they were; a feed that lowers the minimum again brings them back. Lumbrel
# here reads its feed address from the environment.
#   update_feed.sh PATH_TO_FEED_LUMBREL
# Set LUMBREL_TEST_KEEP=1 to keep the temporary folder (screenshots, logs) after a pass.
set -uo pipefail

program=$(realpath "${1:?usage: $0 PATH_TO_FEED_LUMBREL}")
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"

mkdir -p "$work/feed"
feed() { printf '%s' "$1" >"$work/feed/feed.json"; }
feed '{"version":"9.0 <a href=\"file:///etc/passwd\">release notes</a>","url":"/lumbrel.deb"}'
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$work/feed" >"$work/http.out" 2>"$work/http.err" &
pids+=($!)
port=""
within 5 grep -q 'port [0-9]' "$work/http.out" && port=$(sed -n 's/.* port \([0-9]*\).*/\1/p' "$work/http.out" | head -1)
[ -n "$port" ] || { echo "the feed server did not start"; summary; exit 1; }
export LUMBREL_TEST_UPDATE_FEED="http://127.0.0.1:$port/feed.json"
fetches() { grep -c 'GET /feed.json' "$work/http.err" || true; }

# An alert: a visible dialog window titled Lumbrel (the popup bears the title too, but is no dialog).
alert_window() {
  local w
  for w in $(xdotool search --onlyvisible --name '^Lumbrel$' 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q DIALOG && { echo "$w"; return 0; }
  done
  return 1
}
alert_shown() { alert_window >/dev/null; }
dismiss_alert() { local w; w=$(alert_window) && xdotool windowactivate --sync "$w" key Escape; }
# shellcheck disable=SC2034
popup_width() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  geometry "$(popup_window)" || return 1
  echo "$WIDTH"
}
width_is() { [ "$(popup_width)" = "$1" ]; }
quit_lumbrel() { kill -TERM "$app"; wait_exit "$app" 10; [ "$status" = 0 ]; }

start_desktop 1280x800

start lumbrel "$program"
app=$started
check "the tray icon is embedded in trayer" within 10 icon_embedded
check "the feed was fetched" within 10 test "$(fetches)" -ge 1
check "a version holding markup is offered nowhere" not_within 3 alert_shown
check "Lumbrel quits in order" quit_lumbrel
: >"$work/http.err"

feed '{"version":"9.0","url":"/lumbrel.deb"}'
start lumbrel "$program"
app=$started
check "the tray icon is embedded in trayer" within 10 icon_embedded

check "a newer version in the feed is offered at once" within 10 alert_shown
screenshot offered
check "the prompt closes with Escape" dismiss_alert
check "and stays closed" within 5 not alert_shown
check "the feed was fetched once" is "$(fetches)" 1
check "the tray popup opens" popup_open
check "the main view is 320 wide" width_is 320
screenshot update-row
check "opening the menu within ten minutes fetches nothing" is "$(fetches)" 1
xdotool key Escape
xdotool mousemove 600 400
sleep 0.3
xdotool key ctrl+alt+space
check "Ctrl+Alt+Space opens a shelf" within 5 shelves_shown 1
sleep 1
check "Lumbrel quits in order" quit_lumbrel

feed '{"version":"9.0","minimum":"9.0","url":"/lumbrel.deb"}'
mkdir -p "$XDG_DATA_HOME/Lumbrel"
printf '%s' '[{"items":[{"text":"parked before"},{"link":"https://example.org/"}],"x":100,"y":300}]' \
  >"$XDG_DATA_HOME/Lumbrel/shelves.json"
saved_before=$(md5sum <"$XDG_DATA_HOME/Lumbrel/shelves.json")
start lumbrel "$program"
app=$started
check "version 9.0, offered before, is not offered again by an automatic check" not_within 3 alert_shown
check "no shelf comes back while an update is required" not_within 2 shelves_shown 1
check "the tray popup opens" popup_open
check "it shows only the update-required view, 280 wide" within 5 width_is 280
screenshot update-required
xdotool key Escape
within 5 popup_hidden
xdotool mousemove 600 400
xdotool key ctrl+alt+space
check "Ctrl+Alt+Space asks for the update instead of showing shelves" within 5 alert_shown
dismiss_alert
check "still no shelf" not shelves_shown 1
touch "$work/parked.txt"
"$program" add "$work/parked.txt" >"$work/add.out" 2>"$work/add.err"
added=$?
check "lumbrel add is refused while an update is required (status 1)" is "$added" 1
check "and says why" grep -q "update Lumbrel to version 9.0" "$work/add.err"
check "lumbrel show is refused too" not "$program" show
check "no shelf was opened by them" not_within 2 shelves_shown 1
check "Lumbrel quits in order" quit_lumbrel
check "the saved shelves were not written over" is "$(md5sum <"$XDG_DATA_HOME/Lumbrel/shelves.json")" "$saved_before"

# The cache says required at the start; the first check finds the minimum lowered.
feed '{"version":"9.0","minimum":"0.0.1","url":"/lumbrel.deb"}'
start lumbrel "$program"
app=$started
sleep 2
check "a feed that lowers the minimum brings the main view back" popup_open
check "320 wide" within 5 width_is 320
check "and the saved shelf comes back" within 5 shelves_shown 1
check "Lumbrel quits in order" quit_lumbrel

summary
[ "$failed" -eq 0 ]
