#!/usr/bin/env bash
# End to end on a real X server: Lumbrel killed with SIGKILL at varied moments while it saves its
# shelves, thirty times; the saved file always loads, and each start shows every shelf again.
#   shelves_kill.sh PATH_TO_LUMBREL
# Set LUMBREL_TEST_KEEP=1 to keep the temporary folder (logs, the last saved file) after a pass.
set -uo pipefail

program=$(realpath "${1:?usage: $0 PATH_TO_LUMBREL}")
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
support="$XDG_DATA_HOME/Lumbrel"
saved="$support/shelves.json"
mkdir -p "$support"

start_desktop 1280x800 --no-tray

# Four shelves, one of them holding a text of 4 MB, so that each save takes long enough to be hit.
touch "$work/report.pdf"
python3 - "$saved" "$work/report.pdf" <<'PY'
import json, sys
shelves = [
    {"x": 60, "y": 522, "items": [{"text": "x" * (4 << 20)}, {"text": "a note"}]},
    {"x": 400, "y": 522, "items": [{"link": "https://example.com/"}]},
    {"x": 60, "y": 182, "items": [{"path": sys.argv[2]}]},
    {"x": 400, "y": 182, "items": [{"text": "last"}]},
]
json.dump(shelves, open(sys.argv[1], "w"), separators=(",", ":"))
PY

# The saved file parses and holds the four shelves with their items, in order (positions aside).
intact() {
  python3 - "$saved" "$work/report.pdf" <<'PY' 2>/dev/null
import json, sys
d = json.load(open(sys.argv[1]))
items = [[{k: v for k, v in i.items() if k != "bookmark"} for i in s["items"]] for s in d]
want = [[{"text": "x" * (4 << 20)}, {"text": "a note"}], [{"link": "https://example.com/"}],
        [{"path": sys.argv[2]}], [{"text": "last"}]]
sys.exit(0 if items == want and all(isinstance(s["x"], (int, float)) and isinstance(s["y"], (int, float)) for s in d) else 1)
PY
}
# What the support folder holds besides the file, its folders and copies set aside.
leftovers() { find "$support" -mindepth 1 -maxdepth 1 ! -name shelves.json ! -name Items ! -name ClipboardImages; }

# How long after a move the file changes on this machine (a sanitizer build or a busy one is far
# slower than a plain build), so that the kills below fall around the save wherever they run.
start calibrate "$program"
within 10 shelves_shown 4
before=$(md5sum <"$saved")
moved=$(date +%s%N)
xdotool windowmove "$(shelves | head -1)" 150 60 2>/dev/null
saved_after() { [ "$(md5sum <"$saved")" != "$before" ]; }
within 10 saved_after
save_ms=$((($(date +%s%N) - moved) / 1000000))
[ "$save_ms" -gt 3000 ] && save_ms=3000
kill -TERM "$started"
wait_exit "$started" 10
echo "     a move is saved $save_ms ms later here"

rounds=30
broken=0
unshown=0
saves=0
before=$(md5sum <"$saved")
for round in $(seq 1 $rounds); do
  start "lumbrel-$round" "$program"
  pid=$started
  if ! within 10 shelves_shown 4; then
    unshown=$((unshown + 1)); echo "     round $round: the shelves were not shown"
  fi
  # The kill falls from half the delay before the save to a fifth of it after.
  panel=$(shelves | head -1)
  xdotool windowmove "$panel" $((100 + round * 13 % 300)) $((40 + round * 7 % 200)) 2>/dev/null
  delay=$((save_ms * (50 + round * 17 % 70) / 100))
  sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
  kill -KILL "$pid"
  # Not a word from the shell about the job it killed.
  wait_exit "$pid" 5 2>/dev/null
  if ! intact; then
    broken=$((broken + 1)); echo "     round $round: the saved file does not load"
    cp "$saved" "$work/broken-$round.json" 2>/dev/null
  fi
  now=$(md5sum <"$saved")
  [ "$now" != "$before" ] && saves=$((saves + 1))
  before=$now
done

check "every start showed the four shelves" is "$unshown" 0
check "after each of $rounds kills the saved file loads in full" is "$broken" 0
# Some kills must come after a save, or the loop tested nothing.
check "saves happened between the kills ($saves of $rounds rounds)" test "$saves" -ge $((rounds / 5))
check "no temporary file is left behind" is "$(leftovers)" ""
check "no start found a damaged file" test -z "$(cat "$work"/lumbrel-*.err | grep 'did not load')"

# What a kill between a save's naming of its temporary file and its rename leaves, and what is not ours.
for name in Qk3x9Z Ab12cd; do printf 'cut short' >"$support/shelves.json.$name"; done
printf 'mine' >"$work/precious"
ln -s "$work/precious" "$support/shelves.json.Lnk123"
start last "$program"
check "a last start shows the shelves" within 10 shelves_shown 4
check "it removed what cut saves left, and only that" is "$(leftovers | sed 's|.*/||' | sort | tr '\n' ' ')" "shelves.json.Lnk123 "
check "what the link points at is untouched" is "$(cat "$work/precious")" "mine"
rm -f "$support/shelves.json.Lnk123"
screenshot shelves
kill -TERM "$started"
wait_exit "$started" 5
check "SIGTERM then ends Lumbrel cleanly" is "$status" 0
check "and the file it wrote loads" intact

summary
[ "$failed" -eq 0 ]
