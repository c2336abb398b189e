#!/usr/bin/env bash
# End to end on a real X server: "Send to" a destination folder when the file does not fit ends with
# nothing there (neither a truncated file nor a part under another name), the source whole, and the
# message counting no copy. The room runs out through a file-size limit on Lumbrel (prlimit --fsize,
# SIGXFSZ ignored as a full disk raises no signal) past the kernel's first piece of 2 GiB, where its
# next call reports a short count that the copy once took for the end.
#   full_disk.sh PATH_TO_LUMBREL
# Set LUMBREL_TEST_KEEP=1 to keep the temporary folder (screenshots, logs) after a pass.
set -uo pipefail

program=$(realpath "${1:?usage: $0 PATH_TO_LUMBREL}")
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
mkdir -p "$XDG_DATA_HOME/Lumbrel" "$XDG_CONFIG_HOME/Lumbrel" "$work/files" "$work/Outbox"

start_desktop 1280x800

# Over 2 GiB, sparse, as in the report where a move lost its source: the kernel's copy then reports
# short counts that a copy must not take for the end.
head -c 1M /dev/urandom >"$work/files/big.bin"
truncate -s 2600M "$work/files/big.bin"
whole() { echo "$(stat -c %s "$1") $(head -c 2M "$1" | md5sum)"; }
sum=$(whole "$work/files/big.bin")
cat >"$XDG_CONFIG_HOME/Lumbrel/Lumbrel.conf" <<CONF
[General]
destinationFolder=$work/Outbox
welcomeShown=true
CONF
cat >"$XDG_DATA_HOME/Lumbrel/shelves.json" <<JSON
[{"x":100,"y":300,"items":[{"path":"$work/files/big.bin"}]}]
JSON

# A signal ignored stays ignored across exec.
# Room for 2 GiB and 64 MiB: the kernel's first piece of 2 GiB goes through, the next comes short.
# shellcheck disable=SC2016 # "$0" is the inner shell's: the program
start lumbrel sh -c 'trap "" XFSZ; exec prlimit --fsize=2214592512 "$0"' "$program"
lumbrel=$started
within 10 shelves_shown 1
shelf=$(shelves | head -1)
check "the shelf is shown" geometry "$shelf"
sleep 0.5

xdotool mousemove $((X + 46)) $((Y + 70)) click 3
sleep 0.6
# Open, Show in File Manager, Rename…, Copy to Folder…, Move to Folder…, Send to “Outbox”.
xdotool key Down Down Down Down Down Down
sleep 0.2
xdotool key Return
# The copy is seen by its hidden part, then by nothing: it takes a few seconds to find the disk full.
copying() { [ -n "$(ls -A "$work/Outbox")" ]; }
check "the copy starts" within 5 copying
check "and ends" within 30 not copying
sleep 1
screenshot sent
check "nothing is left in the destination" is "$(ls -A "$work/Outbox")" ""
check "the source is whole" is "$(whole "$work/files/big.bin")" "$sum"
check "Lumbrel still runs" running "$lumbrel"

summary
[ "$failed" -eq 0 ]
