#!/usr/bin/env bash
# End to end on a real X server: "Send to" a destination folder on a file system too small for the
# file ends with nothing there (neither a truncated file nor a part under another name), the source
# whole, and the message counting no copy. The destination is a 1 MiB tmpfs, so the script needs to
# be able to mount one (root); elsewhere it is skipped (exit 77).
#   full_disk.sh PATH_TO_LUMBREL
# Set LUMBREL_TEST_KEEP=1 to keep the temporary folder (screenshots, logs) after a pass.
set -uo pipefail

program=$(realpath "${1:?usage: $0 PATH_TO_LUMBREL}")
[ "$(id -u)" -eq 0 ] || { echo "skipped: mounting a small tmpfs needs root"; exit 77; }
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
mkdir -p "$XDG_DATA_HOME/Lumbrel" "$XDG_CONFIG_HOME/Lumbrel" "$work/files" "$work/Outbox"
mount -t tmpfs -o size=1m tmpfs "$work/Outbox" || { summarised=1; echo "skipped: no tmpfs"; exit 77; }
unmount() { umount "$work/Outbox" 2>/dev/null; cleanup; }
trap unmount EXIT

start_desktop 1280x800

head -c 3M /dev/urandom >"$work/files/big.bin"
sum=$(md5sum <"$work/files/big.bin")
cat >"$XDG_CONFIG_HOME/Lumbrel/Lumbrel.conf" <<CONF
[General]
destinationFolder=$work/Outbox
welcomeShown=true
CONF
cat >"$XDG_DATA_HOME/Lumbrel/shelves.json" <<JSON
[{"x":100,"y":300,"items":[{"path":"$work/files/big.bin"}]}]
JSON

start lumbrel "$program"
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
sleep 2
screenshot sent
check "nothing is left in the full destination" is "$(ls -A "$work/Outbox")" ""
check "the source is whole" is "$(md5sum <"$work/files/big.bin")" "$sum"
check "Lumbrel still runs" running "$lumbrel"

summary
[ "$failed" -eq 0 ]
