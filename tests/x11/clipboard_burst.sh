#!/usr/bin/env bash
# End to end: copies made one after another by xclip, 60 to 70 ms apart, are all recorded by the
# clipboard history, in order; a copy a password manager marks as concealed is not recorded. The
# history's debug log names each recorded copy by its size, so copies of growing sizes show the order.
#   clipboard_burst.sh PATH_TO_LUMBREL PATH_TO_CLIPOWNER
# Set LUMBREL_TEST_KEEP=1 to keep the temporary folder (screenshots, logs) after a pass.
set -uo pipefail

program=$(realpath "${1:?usage: $0 LUMBREL CLIPOWNER}")
clipowner=$(realpath "${2:?usage: $0 LUMBREL CLIPOWNER}")
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"

last_size_is() { [ "$(sizes | awk '{print $NF}')" = "$1" ]; }
sizes() { grep -o 'recorded a text of [0-9]*' "$work/lumbrel.err" | awk '{print $NF}' | paste -sd' '; }
recorded() { [ "$(grep -c 'recorded a text of' "$work/lumbrel.err")" -ge "$1" ]; }
# text N: a text of 1000 + N bytes.
text() { printf 'copy %04d ' "$1"; head -c $((1000 + $1 - 10)) /dev/zero | tr '\0' x; }

start_desktop 1280x800 --no-tray
QT_LOGGING_RULES="lumbrel.clipboard.debug=true" start lumbrel "$program"
app=$started
check "Lumbrel starts" within 10 grep -q 'no tray host' "$work/lumbrel.err"
sleep 0.5

expected=""
for i in $(seq 1 20); do
  text "$i" | xclip -selection clipboard -i >/dev/null 2>&1
  expected="$expected${expected:+ }$((1000 + i))"
  sleep "0.0$((60 + RANDOM % 11))"
done
check "twenty copies 60 to 70 ms apart are all recorded" within 5 recorded 20
check "in the order they were made" is "$(sizes)" "$expected"

# A password manager's copy, marked by its hint, among copies of others.
start concealed "$clipowner" "a password" "x-kde-passwordManagerHint=secret"
check "a password manager takes the clipboard" within 5 grep -q owning "$work/concealed.out"
sleep 0.3
text 40 | xclip -selection clipboard -i >/dev/null 2>&1
check "the copy after it is recorded" within 5 last_size_is 1040
check "and the concealed one never was" is "$(sizes)" "$expected 1040"
check "Lumbrel runs on" running "$app"

kill -TERM "$app"
wait_exit "$app" 5
check "SIGTERM ends Lumbrel with status 0" is "$status" 0
summary
[ "$failed" -eq 0 ]
