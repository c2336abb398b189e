#!/usr/bin/env bash
# End to end: one Lumbrel per user, under hostile conditions. A burst of connections at a
# 1,024-descriptor limit, a removed socket, a lock held by a process that does not answer, and,
# without XDG_RUNTIME_DIR, a fallback folder prepared by someone else.
#   single_instance.sh PATH_TO_LUMBREL
# Set LUMBREL_TEST_KEEP=1 to keep the temporary folder (screenshots, logs) after a pass.
set -uo pipefail

program=$(realpath "${1:?usage: $0 PATH_TO_LUMBREL}")
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"

# Opens COUNT connections to the socket at PATH and holds them, never writing; prints
# "ready HELD REFUSED" once it has tried them all.
burst_py='
import socket, sys, time
path, count = sys.argv[1], int(sys.argv[2])
held, refused = [], 0
for _ in range(count):
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.setblocking(False)
    deadline = time.monotonic() + 2
    while True:
        try:
            s.connect(path)
            held.append(s)
            break
        except BlockingIOError:
            # The listen queue is full: wait for the server to take some.
            if time.monotonic() < deadline:
                time.sleep(0.001)
                continue
        except OSError:
            pass
        s.close()
        refused += 1
        break
print("ready", len(held), refused, flush=True)
time.sleep(120)
'

# Listens on PATH as a stranger would, taking whatever comes; prints "listening".
squatter_py='
import socket, sys, time
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.bind(sys.argv[1])
s.listen(16)
print("listening", flush=True)
time.sleep(120)
'

# The Lumbrel processes of this test (its own XDG_RUNTIME_DIR or TMPDIR), one pid a line.
ours() {
  local pid
  for pid in $(pgrep -x lumbrel); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "$1" && echo "$pid"
  done
}
ours_count() { ours "$1" | grep -c . || true; }
said() { grep -q "$2" "$work/$1.out"; }
descriptors() { find "/proc/$1/fd" -mindepth 1 2>/dev/null | grep -c . || true; }

socket="$XDG_RUNTIME_DIR/lumbrel.socket"
mine="XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR"

start_desktop 1280x800

# --- A burst of connections at a 1,024-descriptor limit ---
# shellcheck disable=SC2016 # expanded by the inner shell
start first bash -c 'ulimit -n 1024 && exec "$0"' "$program"
first=$started
check "the first start embeds its icon" within 10 icon_embedded

# shellcheck disable=SC2016 # expanded by the inner shell
start burst bash -c 'ulimit -n 4096 && exec python3 -c "$0" "$1" 1100' "$burst_py" "$socket"
burst=$started
within 30 said burst '^ready'
echo "     burst: $(cat "$work/burst.out")"
check "the first instance still runs after the burst" running "$first"
check "its socket is still there" test -S "$socket"
check "it holds few descriptors while 1,100 clients stay connected" test "$(descriptors "$first")" -lt 200

start second "$program"
wait_exit "$started" 10
check "a second start during the burst exits 0" is "$status" 0
check "the running instance opens its popup for it" within 5 popup_shown
screenshot after-burst
check "no second Lumbrel runs" is "$(ours_count "$mine")" 1
xdotool key Escape
within 5 popup_hidden
kill "$burst"

# --- The socket file removed while Lumbrel runs ---
rm -f "$socket"
start relisten "$program"
wait_exit "$started" 10
check "with its socket removed, a second start still reaches the first (exit 0)" is "$status" 0
check "and the popup opens for it" within 5 popup_shown
check "the socket is back" test -S "$socket"
check "still one Lumbrel" is "$(ours_count "$mine")" 1
xdotool key Escape
within 5 popup_hidden

kill -TERM "$first"
wait_exit "$first" 5
check "SIGTERM ends the first instance with status 0" is "$status" 0

# --- The lock held by a process that does not answer ---
# --no-fork: the holder is the sleep itself, so killing it ends the test's last child.
start holder flock --no-fork "$XDG_RUNTIME_DIR/lumbrel.lock" sleep 120
holder=$started
within 5 test -e "$XDG_RUNTIME_DIR/lumbrel.lock"
start mute "$program"
wait_exit "$started" 15
check "with the lock held and nobody answering, a start exits 1" is "$status" 1
check "it says why in one line" test "$(grep -c . "$work/mute.err")" -eq 1
kill "$holder"

# --- Without XDG_RUNTIME_DIR: a private folder of our own in the temporary folder ---
mkdir -m 0700 "$work/tmp"
fallback="$work/tmp/lumbrel-$(id -u)"
start plain env -u XDG_RUNTIME_DIR TMPDIR="$work/tmp" "$program"
plain=$started
check "without XDG_RUNTIME_DIR the icon is embedded" within 10 icon_embedded
check "the fallback folder is a private folder" is "$(stat -c '%a %u' "$fallback")" "700 $(id -u)"
start plain-again env -u XDG_RUNTIME_DIR TMPDIR="$work/tmp" "$program"
wait_exit "$started" 10
check "a second start reaches it there (exit 0)" is "$status" 0
check "the popup opens for it" within 5 popup_shown
xdotool key Escape
kill -TERM "$plain"
wait_exit "$plain" 5

# A folder of that name that others can write into, with a socket in it that answers anything.
rm -rf "$fallback"
mkdir -m 0777 "$fallback"
start squatter python3 -c "$squatter_py" "$fallback/lumbrel.socket"
within 10 said squatter '^listening'
start guarded env -u XDG_RUNTIME_DIR TMPDIR="$work/tmp" "$program"
guarded=$started
check "a start beside a folder others can write runs on instead of handing over" within 10 icon_embedded
check "it runs on" runs_on "$guarded"
check "it says once that it refuses the folder" says_once guarded "$fallback"
kill -TERM "$guarded"
wait_exit "$guarded" 5

summary
[ "$failed" -eq 0 ]
