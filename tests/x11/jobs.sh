#!/usr/bin/env bash
# End to end on a real X server: a long zip shows its line on the shelf (what it does, a progress
# bar, a stop button) and a click on stop ends it with nothing left of it; SIGTERM during another
# zip ends Lumbrel within 3 s, and nothing stays in Items/ that the saved shelves do not name.
#   jobs.sh PATH_TO_LUMBREL
# Set LUMBREL_TEST_KEEP=1 to keep the temporary folder (screenshots, logs) after a pass.
set -uo pipefail

program=$(realpath "${1:?usage: $0 PATH_TO_LUMBREL}")
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
mkdir -p "$XDG_DATA_HOME/Lumbrel" "$XDG_CONFIG_HOME/Lumbrel" "$work/files/big"

start_desktop 1280x800

# Text that deflates slowly and to three quarters.
for n in 1 2 3 4; do
  head -c 80M /dev/urandom | base64 -w 1000 >"$work/files/big/part$n.log"
done
cat >"$XDG_CONFIG_HOME/Lumbrel/Lumbrel.conf" <<CONF
[General]
welcomeShown=true
CONF
cat >"$XDG_DATA_HOME/Lumbrel/shelves.json" <<JSON
[{"x":100,"y":300,"items":[{"path":"$work/files/big"},{"text":"a note"}]}]
JSON
items="$XDG_DATA_HOME/Lumbrel/Items"

# On one core (the first this script may use) the zip takes seconds however many it would spread over.
cpu=$(taskset -pc $$ | sed 's/.*: //; s/[-,].*//')
start lumbrel taskset -c "$cpu" "$program"
lumbrel=$started
within 10 shelves_shown 1
shelf=$(shelves | head -1)
check "the shelf is shown" geometry "$shelf"
sleep 0.5

toolbar_y=$((Y + HEIGHT - 19))
zip_button() { xdotool mousemove $((X + 112)) "$toolbar_y" click 1; }
# The archive, under its own name or a temporary one: anything in Items/ but the note's file.
archives() { find "$items" -type f ! -name Text.txt 2>/dev/null; }
zip_started() { [ -n "$(archives)" ]; }
no_archive() { [ -z "$(archives)" ]; }

zip_button
check "the zip starts writing its archive" within 5 zip_started
sleep 1
screenshot zipping
# The job's line sits just above the toolbar, its stop button at the right end.
xdotool mousemove $((X + WIDTH - 13)) $((Y + HEIGHT - 41)) click 1
check "a click on stop ends the zip with nothing left of its archive" within 3 no_archive
check "and no archive appears later" not_within 2 zip_started
screenshot stopped

zip_button
check "another zip starts" within 5 zip_started
sleep 1
began=$(date +%s%N)
kill -TERM "$lumbrel"
wait_exit "$lumbrel" 3
check "SIGTERM during a zip ends Lumbrel within 3 s" is "$status" 0
echo "     took $((($(date +%s%N) - began) / 1000000)) ms"
check "no archive is left" no_archive
stray() {
  local folder
  for folder in "$items"/*/; do
    [ -d "$folder" ] || continue
    grep -q "$(basename "$folder")" "$XDG_DATA_HOME/Lumbrel/shelves.json" || echo "$folder"
  done
}
check "nothing stays in Items/ that shelves.json does not name" is "$(stray)" ""
check "the shelf is saved whole" grep -q '"a note"' "$XDG_DATA_HOME/Lumbrel/shelves.json"
rm -rf "$work/files/big"

summary
[ "$failed" -eq 0 ]
