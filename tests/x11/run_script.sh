#!/usr/bin/env bash
# End to end: `make run`'s script where there is no display and no runtime folder, as over ssh or in
# a container: Lumbrel starts on a virtual display it makes, says nothing of a missing runtime
# folder, is reached by the command line of another terminal, and Ctrl+C stops Lumbrel before the
# display, so it never reports a broken connection.
#   run_script.sh PATH_TO_LUMBREL
# Set LUMBREL_TEST_KEEP=1 to keep the temporary folder (screenshots, logs) after a pass.
set -uo pipefail

program=$(realpath "${1:?usage: $0 PATH_TO_LUMBREL}")
run_sh="$(cd "$(dirname "$0")/../../scripts" && pwd)/run.sh"
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"

# The terminal's environment: no display, no runtime folder; a temporary folder of this test's own.
mkdir -m 0700 "$work/tmp" "$work/cwd"
terminal() { env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u QT_QPA_PLATFORM TMPDIR="$work/tmp" "$@"; }
# What still runs of the script's session: Lumbrel and the display's programs see this TMPDIR.
leftovers() {
  local pid
  for pid in $(pgrep -x 'Xvfb|openbox|trayer|lumbrel'); do
    tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qx "TMPDIR=$work/tmp" && echo "$pid"
  done
}
none_left() { [ -z "$(leftovers)" ]; }
ready() { grep -q 'Press Ctrl+C' "$work/run.out"; }

# In a process group of its own, as a terminal's foreground job: Ctrl+C is SIGINT to the group.
(cd "$work/cwd" && terminal setsid "$run_sh" "$program" >"$work/run.out" 2>"$work/run.err") &
run=$!
pids+=("$run")
check "it starts Lumbrel on a virtual display and takes a screenshot" within 60 ready
check "the screenshot is saved" test -s "$work/cwd/build/lumbrel-screenshot.png"
display=$(sed -n 's/.*virtual display \(:[0-9]*\)\..*/\1/p' "$work/run.out" | head -1)
check "it names the display" test -n "$display"
# Another terminal of the session, without the runtime folder either, reaches the same Lumbrel.
err=$(terminal timeout 20 "$program" show 2>&1 >/dev/null)
check "lumbrel show from another terminal reaches it" is "$?$err" 0

# The script leads its own process group, which Lumbrel runs in.
lumbrel_pid=$(sed -n 's/.*(pid \([0-9]*\)).*/\1/p' "$work/run.out")
kill -INT -- "-$(ps -o pgid= -p "$lumbrel_pid" | tr -d ' ')"
wait_exit "$run" 15
check "Ctrl+C ends the script" is "$status" 0
check "and everything it started" within 5 none_left
check "no word of a missing runtime folder" not grep -q 'XDG_RUNTIME_DIR' "$work/run.err"
check "no broken connection to the display" not grep -qiE 'connection to the X|broken pipe|XIO' "$work/run.err"
sed 's/^/     /' "$work/run.err" | head -10

summary
[ "$failed" -eq 0 ]
