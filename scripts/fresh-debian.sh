#!/usr/bin/env bash
# Before a release, for developers (not part of `make test`): the README's promise on bare machines.
#  1. A minimal Debian 12 root (debootstrap, variant minbase), with a user who may use sudo, as on a
#     freshly installed system.
#  2. In a copy of it, as that user, the README's Quick start as written: `sudo apt install git make`,
#     a clone of this repository (its committed HEAD), `make run` until its screenshot, then
#     `make test` and `make package`.
#  3. In a second, untouched copy, the package installed with apt, Lumbrel started as the user on an
#     Xvfb display of this machine, then the package removed without leaving anything behind.
# Needs root, network access to a Debian mirror, and several GB of disk; takes about 15 minutes on
# 4 cores with a near mirror.
#   sudo scripts/fresh-debian.sh [WORK_FOLDER]
# MIRROR (default http://deb.debian.org/debian) and JOBS (handed to make) may be set; KEEP=1 keeps
# the roots. Each step's output goes to WORK_FOLDER/<step>.log.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
mirror=${MIRROR:-http://deb.debian.org/debian}
work=$(realpath -m "${1:-${TMPDIR:-/tmp}/lumbrel-fresh-debian}")
user=debby

if [ "$(id -u)" -ne 0 ]; then
  echo "Run as root (debootstrap and chroot need it): sudo $0 $*" >&2
  exit 2
fi
"$here/scripts/install-deps.sh" --release

mkdir -p "$work"
mounted=()
display_pid=""
# remove ROOT…: deletes the roots, never while anything is mounted below one: rm would go on into
# this machine's /dev, /sys or X sockets.
remove() {
  local root
  for root in "$@"; do
    [ -e "$root" ] || continue
    if awk '{print $2}' /proc/mounts | grep -q "^$root/"; then
      echo "Still mounted below $root; left as it is." >&2
    else
      rm -rf "$root"
    fi
  done
}
# The processes still running inside the roots: all of them were started here.
inside() {
  local proc
  for proc in /proc/[0-9]*; do
    case "$(readlink "$proc/root" 2>/dev/null)" in "$work"/*) echo "${proc#/proc/}" ;; esac
  done
}
cleanup() {
  local i pid
  [ -n "$display_pid" ] && kill "$display_pid" 2>/dev/null
  for pid in $(inside); do kill -TERM "$pid" 2>/dev/null || true; done
  sleep 2
  for pid in $(inside); do kill -KILL "$pid" 2>/dev/null || true; done
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -R "${mounted[i]}" 2>/dev/null || umount -lR "${mounted[i]}" || true; done
  [ -n "${KEEP:-}" ] || remove "$work/base" "$work/dev" "$work/package"
}
trap cleanup EXIT

failed=0
check() {
  local what="$1"; shift
  if "$@"; then echo "ok   - $what"; else failed=$((failed + 1)); echo "FAIL - $what"; fi
}
# step NAME COMMAND…: runs the command with its output in NAME.log and says how long it took.
step() {
  local name="$1" start=$SECONDS status=0; shift
  echo "...  $name"
  "$@" >"$work/$name.log" 2>&1 || status=$?
  echo "     $name took $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s (status $status)"
  return "$status"
}

# A root as a fresh install leaves it: the package lists read, a user in the sudo group. sudo asks
# no password, so the run needs nobody at the keyboard.
make_base() {
  remove "$work/base"
  debootstrap --variant=minbase bookworm "$work/base" "$mirror"
  echo "deb $mirror bookworm main" >"$work/base/etc/apt/sources.list"
  chroot "$work/base" apt-get update
  chroot "$work/base" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends sudo
  # sudo looks the machine's name up.
  echo "127.0.1.1 $(hostname)" >>"$work/base/etc/hosts"
  chroot "$work/base" useradd --create-home --shell /bin/bash --groups sudo "$user"
  echo "$user ALL=(ALL:ALL) NOPASSWD: ALL" >"$work/base/etc/sudoers.d/$user"
  chmod 0440 "$work/base/etc/sudoers.d/$user"
}

# enter ROOT: the copy of the base ROOT is ready to chroot into, with the kernel's file systems.
enter() {
  local root="$work/$1"
  remove "$root"
  [ ! -e "$root" ] || return 1
  cp -a "$work/base" "$root"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  mount -t proc proc "$root/proc"; mounted+=("$root/proc")
  mount --rbind /sys "$root/sys"; mount --make-rslave "$root/sys"; mounted+=("$root/sys")
  mount --rbind /dev "$root/dev"; mount --make-rslave "$root/dev"; mounted+=("$root/dev")
}
# as ROOT COMMAND: the shell command as the user, in a login shell of the root, with the UTF-8
# locale Debian's installer sets for every login (runuser reads no /etc/default/locale).
as() { chroot "$work/$1" runuser -l "$user" -c "export LANG=C.UTF-8; $2"; }

echo "Work folder: $work"
step base make_base || { echo "FAIL - debootstrap"; exit 1; }

# --- The README's Quick start ---
enter dev
git -C "$here" bundle create "$work/dev/home/$user/lumbrel.bundle" HEAD
chroot "$work/dev" chown "$user:" "/home/$user/lumbrel.bundle"
# apt asks before it installs; the answer is the one a person gives.
check "sudo apt install git make" step readme-packages as dev 'yes | sudo apt install git make'
check "git clone" step clone as dev 'git clone -q ~/lumbrel.bundle ~/lumbrel'
jobs=${JOBS:+JOBS=$JOBS}
# make run waits for Ctrl+C once its screenshot is taken; it is sent to make's process group, as a
# terminal does. make leads a session of its own, and setsid waits for it.
run_until_screenshot() {
  as dev "cd ~/lumbrel && exec setsid -w sh -c 'echo \$\$ >/tmp/make-run.pid; exec make run $jobs'" &
  local pid=$! start=$SECONDS
  until grep -q 'Press Ctrl+C' "$work/make-run.log" 2>/dev/null; do
    if ! kill -0 "$pid" 2>/dev/null || [ $((SECONDS - start)) -gt 3600 ]; then
      kill -INT -- "-$(cat "$work/dev/tmp/make-run.pid")" 2>/dev/null || true
      wait "$pid" || true
      return 1
    fi
    sleep 2
  done
  kill -INT -- "-$(cat "$work/dev/tmp/make-run.pid")"
  wait "$pid" || true
  test -s "$work/dev/home/$user/lumbrel/build/lumbrel-screenshot.png"
}
check "make run reaches its screenshot" step make-run run_until_screenshot
cp "$work/dev/home/$user/lumbrel/build/lumbrel-screenshot.png" "$work/make-run.png" 2>/dev/null &&
  echo "     its screenshot: $work/make-run.png"
check "make test passes" step make-test as dev "cd ~/lumbrel && make test $jobs"
grep -E 'tests passed|tests failed' "$work/make-test.log" | tail -1 | sed 's/^/     /'
check "make package" step make-package as dev "cd ~/lumbrel && make package $jobs"
deb=$(find "$work/dev/home/$user/lumbrel/build/dev" -maxdepth 1 -name 'lumbrel_*.deb' | head -1)
[ -n "$deb" ] && cp "$deb" "$work/"

# --- The package on a bare system ---
if [ -n "$deb" ]; then
  name=$(basename "$deb")
  enter package
  cp "$deb" "$work/package/tmp/$name"
  check "apt installs the package" step package-install \
    chroot "$work/package" env DEBIAN_FRONTEND=noninteractive apt-get install -y "/tmp/$name"
  grep -E '^[0-9]+ upgraded, [0-9]+ newly installed' "$work/package-install.log" | sed 's/^/     /'
  check "it says its version" step package-version as package 'lumbrel --version'

  # This machine's Xvfb, its socket shared with the root: the root holds the package's dependencies alone.
  fifo=$(mktemp -u); mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  display_pid=$!
  read -r number <"$fifo"; rm -f "$fifo"
  mkdir -p "$work/package/tmp/.X11-unix"
  mount --bind /tmp/.X11-unix "$work/package/tmp/.X11-unix"; mounted+=("$work/package/tmp/.X11-unix")
  as package "DISPLAY=:$number setsid -f sh -c 'echo \$\$ >/tmp/lumbrel.pid; exec lumbrel' >/tmp/lumbrel.log 2>&1"
  shown() { DISPLAY=":$number" xdotool search --class lumbrel >/dev/null 2>&1; }
  within() { local n=$1; shift; until "$@"; do n=$((n - 1)); [ "$n" -gt 0 ] || return 1; sleep 1; done; }
  check "the installed Lumbrel starts on the display" within 20 shown
  sleep 3
  lumbrel=$(cat "$work/package/tmp/lumbrel.pid" 2>/dev/null || echo 0)
  check "and keeps running" kill -0 "$lumbrel"
  import -display ":$number" -window root "$work/package.png" 2>/dev/null && echo "     screenshot: $work/package.png"
  kill -TERM "$lumbrel" 2>/dev/null || true
  within 10 sh -c "! kill -0 $lumbrel 2>/dev/null" || kill -KILL "$lumbrel" 2>/dev/null || true
  sed 's/^/     lumbrel: /' "$work/package/tmp/lumbrel.log" | head -5
  check "apt removes it" step package-remove chroot "$work/package" apt-get remove -y lumbrel
  check "and nothing of it stays behind" sh -c "! chroot '$work/package' dpkg -l lumbrel 2>/dev/null | grep -q '^rc'"
else
  failed=$((failed + 1)); echo "FAIL - no package was built"
fi

[ "$failed" -eq 0 ] && echo "all passed"
[ "$failed" -eq 0 ]
