#!/usr/bin/env bash
# End to end: the command line against a running Lumbrel, and `add` with none running.
#   command_line.sh PATH_TO_LUMBREL
# Set LUMBREL_TEST_KEEP=1 to keep the temporary folder (screenshots, logs) after a pass.
set -uo pipefail

program=$(realpath "${1:?usage: $0 PATH_TO_LUMBREL}")
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"

# The Lumbrel instances of this test (its own XDG_RUNTIME_DIR), one pid a line.
ours() {
  local pid
  for pid in $(pgrep -x lumbrel); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" && echo "$pid"
  done
}
one_instance() { [ "$(ours | grep -c .)" = 1 ]; }
shelves_hidden() { [ "$(shelf_count)" -eq 0 ]; }
# lumbrel ARGS…: the command line, bounded; $status and $err are what it gave.
lumbrel() { err=$(timeout 30 "$program" "$@" 2>&1 >/dev/null); status=$?; }
saved="$XDG_DATA_HOME/Lumbrel/shelves.json"
# saved_items: each saved shelf's items, without their bookmarks, as JSON on one line.
saved_items() {
  python3 -c 'import json,sys; print(json.dumps([[{k:v for k,v in i.items() if k!="bookmark"} for i in s["items"]] for s in json.load(open(sys.argv[1]))]))' "$saved"
}

mkdir -p "$work/files"
echo one >"$work/files/a.txt"
echo two >"$work/files/b c.txt"
cd "$work/files" || exit 1

start_desktop 1280x800
start first "$program"
first=$started
check "the instance embeds its icon" within 10 icon_embedded

xdotool mousemove 300 300
lumbrel add a.txt "b c.txt"
check "add of two files, relative to the caller's folder, exits 0" is "$status" 0
check "a shelf opens for them" within 5 shelves_shown 1
xdotool mousemove 800 400
err=$(printf 'piped text\nline two' | timeout 30 "$program" add - 2>&1 >/dev/null); status=$?
check "add - with text from a pipe exits 0" is "$status" 0
check "a second shelf opens for it" within 5 shelves_shown 2
screenshot added

lumbrel add missing.txt
check "add of a file that does not exist exits 1" is "$status" 1
check "with one line saying so" is "$err" "lumbrel: no such file: $work/files/missing.txt"
lumbrel add --link https://example.org/page
check "add --link exits 0" is "$status" 0
check "a third shelf opens for it" within 5 shelves_shown 3
# places: each shown shelf's top-left corner, one a line.
places() { for s in $(shelves); do geometry "$s" && echo "$X,$Y"; done; }
check "opened at the same pointer, it does not cover the second one exactly" is "$(places | sort | uniq -d)" ""
# More than a pipe holds at once: the whole text arrives.
err=$(head -c 300000 /dev/zero | tr '\0' x | timeout 30 "$program" add - 2>&1 >/dev/null); status=$?
check "add - of 300,000 bytes exits 0" is "$status" 0
check "a fourth shelf opens for it" within 5 shelves_shown 4
lumbrel add --last "b c.txt"
check "add --last exits 0" is "$status" 0
check "and opens no shelf" not_within 1 shelves_shown 5

lumbrel hide
check "hide exits 0 and hides the shelves" within 5 shelves_hidden
lumbrel show
check "show brings them back" within 5 shelves_shown 4
lumbrel frobnicate
check "an unknown command exits 1" is "$status" 1
check "the instance runs on" runs_on "$first"

kill -TERM "$first"
wait_exit "$first" 5
check "SIGTERM ends the instance with status 0" is "$status" 0
expected="[[{\"path\": \"$work/files/a.txt\"}, {\"path\": \"$work/files/b c.txt\"}], [{\"text\": \"piped text\\nline two\"}], [{\"link\": \"https://example.org/page\"}], [{\"text\": \"xxx"
check "the saved shelves hold the files, the piped text and the link" is "$(saved_items | head -c ${#expected})" "$expected"
check "and all of the long text" python3 -c 'import json,sys; sys.exit(0 if json.load(open(sys.argv[1]))[3]["items"][0]["text"]=="x"*300000 else 1)' "$saved"
check "add --last put its file on the shelf opened last" python3 -c 'import json,sys; i=json.load(open(sys.argv[1]))[3]["items"]; sys.exit(0 if len(i)==2 and i[1]["path"]==sys.argv[2] else 1)' "$saved" "$work/files/b c.txt"

# --- No instance running: add starts one and hands it the file ---
lumbrel add "b c.txt"
check "add with no instance running exits 0" is "$status" 0
check "it started one instance" within 5 one_instance
started_pid=$(ours | head -1)
pids+=("$started_pid")
check "which puts the file on a fifth shelf" within 5 shelves_shown 5
screenshot started
kill -TERM "$started_pid"
check "the started instance ends on SIGTERM" within 5 not running "$started_pid"
check "and saved the new shelf last" python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); sys.exit(0 if [i.get("path") for i in d[-1]["items"]]==[sys.argv[2]] else 1)' "$saved" "$work/files/b c.txt"

summary
[ "$failed" -eq 0 ]
