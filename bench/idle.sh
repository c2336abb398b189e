#!/usr/bin/env bash
# Lumbrel idle, beside bare_qt, a bare Qt tray program linked to Qt alone with no timer of its own:
# the CPU time of each whole process, first with the pointer still, then with it moving (XTest
# relative motion, as a mouse makes, no button held), and after the still phase the resident memory
# and where it goes; then Lumbrel again with 5 shelves of 200 pictures each, the pointer still. In
# each still phase the wake-ups a second of each: the context switches of all its threads
# (voluntary and not, /proc/PID/task/*/status), which a thread makes each time it sleeps and wakes.
# Needs an X desktop with a tray host: run it through bench/on_desktop.sh.
#   bench/idle.sh BUILD_DIR [SECONDS]      (a phase; default 60)
# Goals: in each phase at most 1.5 times the bare program's CPU time, at most 15 MB more memory,
# and at rest at most 0.1 wake-ups a second, with no shelf and with the 5 shelves.
# A missed goal is reported, not failed; an impossible figure (a negative time, more time than
# every core had, a program that ended) fails with status 1.
set -euo pipefail
build=$(realpath "${1:?usage: $0 BUILD_DIR [SECONDS]}")
seconds="${2:-60}"
lumbrel="$build/src/lumbrel" bare="$build/bench/bare_qt" proc_cpu="$build/bench/proc_cpu"
: "${DISPLAY:?no X display: run this through bench/on_desktop.sh}"

tick_ns=$((1000000000 / $(getconf CLK_TCK)))
cores=$(nproc)
logs=$(mktemp -d "${TMPDIR:-/tmp}/lumbrel-idle.XXXXXX")
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  rm -rf "$logs"
}
trap cleanup EXIT

impossible() {
  echo "  IMPOSSIBLE: $*"
  local name
  for name in lumbrel bare; do
    [ -s "$logs/$name.log" ] && { echo "  $name said:"; sed 's/^/    /' "$logs/$name.log"; }
  done
  exit 1
}

running() {
  local state
  state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -c1) || true
  [ -n "$state" ] && [ "$state" != Z ]
}

# The context switches of each live thread of process $1, as "TID COUNT" lines.
switches() {
  local task
  for task in /proc/"$1"/task/*; do
    awk -v tid="${task##*/}" '/^(non)?voluntary_ctxt_switches:/ { s += $2 } END { print tid, s + 0 }' "$task/status" 2>/dev/null
  done
}
# The wake-ups between two such lists: each thread's switches since, all of a new thread's, and one
# for a thread that ended (its last switches went with it).
woken() {
  awk 'NR == FNR { before[$1] = $2; next } { seen[$1] = 1; n += $2 - ($1 in before ? before[$1] : 0) }
       END { for (t in before) if (!(t in seen)) n += 1; print n }' <(echo "$1") <(echo "$2")
}

"$lumbrel" >"$logs/lumbrel.log" 2>&1 &
lumbrel_pid=$!; pids+=("$lumbrel_pid")
"$bare" >"$logs/bare.log" 2>&1 &
bare_pid=$!; pids+=("$bare_pid")
# Past the start-up of both: the icons embedded, the history recording.
sleep 5

# phase MOVING: the CPU time in nanoseconds of Lumbrel and of the bare program over one phase, in
# $lumbrel_ns and $bare_ns: the whole process, threads that ended included, and its children.
phase() {
  running "$lumbrel_pid" || impossible "Lumbrel is not running"
  running "$bare_pid" || impossible "the bare program is not running"
  local before after t0 t1 end
  before=$("$proc_cpu" "$lumbrel_pid" "$bare_pid" | paste -sd' ') || impossible "no CPU time to read"
  local lumbrel_switches bare_switches
  lumbrel_switches=$(switches "$lumbrel_pid") bare_switches=$(switches "$bare_pid")
  t0=$(date +%s%N)
  end=$(($(date +%s) + seconds))
  while [ "$(date +%s)" -lt "$end" ]; do
    if [ "$1" = moving ]; then
      xdotool mousemove_relative -- 7 3; sleep 0.02; xdotool mousemove_relative -- -7 -3; sleep 0.02
    else
      sleep 1
    fi
  done
  after=$("$proc_cpu" "$lumbrel_pid" "$bare_pid" | paste -sd' ') || impossible "no CPU time to read"
  lumbrel_wakes=$(woken "$lumbrel_switches" "$(switches "$lumbrel_pid")")
  bare_wakes=$(woken "$bare_switches" "$(switches "$bare_pid")")
  t1=$(date +%s%N)
  running "$lumbrel_pid" || impossible "Lumbrel ended during the measurement"
  running "$bare_pid" || impossible "the bare program ended during the measurement"
  local checked
  # Each program's clock against its ticks: both count the same time, the ticks cut to whole ones.
  checked=$(awk -v b="$before" -v a="$after" -v tick="$tick_ns" -v wall=$((t1 - t0)) -v cores="$(nproc)" '
    BEGIN {
      split(b, x, " "); split(a, y, " ")
      for (p = 0; p < 2; ++p) {
        clock = y[3 * p + 1] - x[3 * p + 1]; own = (y[3 * p + 2] - x[3 * p + 2]) * tick
        children = (y[3 * p + 3] - x[3 * p + 3]) * tick
        name = p == 0 ? "Lumbrel" : "the bare program"
        if (clock < 0 || own < 0 || children < 0)
          { printf "bad %s: a negative CPU time\n", name; exit }
        if (clock - own > 3 * tick || own - clock > 3 * tick)
          { printf "bad %s: %.1f ms on its CPU clock, %.0f ms in its ticks\n", name, clock / 1e6, own / 1e6; exit }
        if (clock + children > wall * cores)
          { printf "bad %s: %.0f ms of CPU in %.0f ms on %d cores\n", name, (clock + children) / 1e6, wall / 1e6, cores; exit }
        printf "%d ", clock + children
      }
    }')
  case "$checked" in bad*) impossible "${checked#bad }" ;; esac
  read -r lumbrel_ns bare_ns <<<"$checked"
  if [ "$lumbrel_wakes" -lt 0 ] || [ "$bare_wakes" -lt 0 ]; then impossible "a negative count of wake-ups"; fi
}

# Memory of process $1 in kB from /proc/PID/smaps_rollup, its threads, and the shared objects mapped.
field() { awk -v key="$2:" '$1 == key { print $2 }' "/proc/$1/smaps_rollup"; }
threads() { find "/proc/$1/task" -mindepth 1 -maxdepth 1 | wc -l; }
mapped() { awk '$6 ~ /\.so/ { print $6 }' "/proc/$1/maps" | sort -u | wc -l; }
linked() { ldd "$1" | grep -c '=>'; }

phase still
still_lumbrel=$lumbrel_ns still_bare=$bare_ns still_lumbrel_wakes=$lumbrel_wakes still_bare_wakes=$bare_wakes
lumbrel_rss=$(field "$lumbrel_pid" Rss) lumbrel_anon=$(field "$lumbrel_pid" Anonymous)
bare_rss=$(field "$bare_pid" Rss) bare_anon=$(field "$bare_pid" Anonymous)
for kb in "$lumbrel_rss" "$bare_rss"; do
  [ "${kb:-0}" -gt 0 ] || impossible "a resident memory of '${kb}' kB"
done
lumbrel_threads=$(threads "$lumbrel_pid") bare_threads=$(threads "$bare_pid")
lumbrel_linked=$(linked "$lumbrel") lumbrel_mapped=$(mapped "$lumbrel_pid")
bare_linked=$(linked "$bare") bare_mapped=$(mapped "$bare_pid")
phase moving
moving_lumbrel=$lumbrel_ns moving_bare=$bare_ns

# Lumbrel again, with 5 shelves of 200 pictures each (one small PNG under 1,000 names).
kill "$lumbrel_pid"; wait "$lumbrel_pid" 2>/dev/null || true
mkdir -p "$logs/pictures" "${XDG_DATA_HOME:?}/Lumbrel"
convert -size 256x192 gradient:navy-orange "$logs/pictures/picture.png"
for n in $(seq 1 1000); do ln "$logs/pictures/picture.png" "$logs/pictures/Picture $n.png"; done
python3 - "$XDG_DATA_HOME/Lumbrel/shelves.json" "$logs/pictures" <<'PY'
import json, sys
folder = sys.argv[2]
shelves = [{"x": 40 + 240 * s, "y": 100, "items": [{"path": "%s/Picture %d.png" % (folder, 200 * s + i + 1)}
                                                   for i in range(200)]} for s in range(5)]
json.dump(shelves, open(sys.argv[1], "w"))
PY
"$lumbrel" >"$logs/lumbrel.log" 2>&1 &
lumbrel_pid=$!; pids+=("$lumbrel_pid")
# Past the start-up and the thumbnails of the cells in view, and past the 30 s after which the idle
# threads of the thumbnail pool end (each ending is a wake-up, once).
sleep 40
[ "$(xdotool search --onlyvisible --name '^Lumbrel Shelf$' | wc -l)" -eq 5 ] || impossible "the 5 shelves are not shown"
phase still
shelves_lumbrel=$lumbrel_ns shelves_bare=$bare_ns shelves_lumbrel_wakes=$lumbrel_wakes shelves_bare_wakes=$bare_wakes

awk -v s="$seconds" \
    -v slw="$still_lumbrel_wakes" -v sbw="$still_bare_wakes" -v hl="$shelves_lumbrel" -v hb="$shelves_bare" \
    -v hlw="$shelves_lumbrel_wakes" -v hbw="$shelves_bare_wakes" \
    -v sl="$still_lumbrel" -v sb="$still_bare" -v ml="$moving_lumbrel" -v mb="$moving_bare" \
    -v lr="$lumbrel_rss" -v la="$lumbrel_anon" -v br="$bare_rss" -v ba="$bare_anon" \
    -v lt="$lumbrel_threads" -v bt="$bare_threads" \
    -v lk="$lumbrel_linked" -v bk="$bare_linked" -v lm="$lumbrel_mapped" -v bm="$bare_mapped" '
function ratio(l, b) { return b > 0 ? sprintf("%.2fx", l / b) : "-" }
function cpu(what, l, b) {
  printf "  %-36s %12.1f %12.1f   %s of it (goal: at most 1.5x) %s\n", what, l / 1e6, b / 1e6, ratio(l, b),
         l <= 1.5 * b ? "met" : "MISSED"
}
function wakes(what, l, b) {
  printf "  %-36s %12.3f %12.3f   (goal: at most 0.1 for Lumbrel) %s\n", what, l / s, b / s, l / s <= 0.1 ? "met" : "MISSED"
}
BEGIN {
  printf "Idle, %d s a phase: Lumbrel beside bare_qt, a Qt tray program linked to Qt alone, no timer of its own\n", s
  printf "  %-36s %12s %12s\n", "", "Lumbrel", "bare Qt"
  cpu("CPU ms, pointer still", sl, sb)
  wakes("wake-ups a second, pointer still", slw, sbw)
  cpu("CPU ms, pointer moving (no button)", ml, mb)
  cpu("CPU ms, still, 5 shelves of 200", hl, hb)
  wakes("wake-ups a second, 5 shelves", hlw, hbw)
  printf "  %-36s %12.1f %12.1f\n", "resident memory MB", lr / 1024, br / 1024
  printf "  %-36s %12.1f %12.1f\n", "  of it file-backed (libraries)", (lr - la) / 1024, (br - ba) / 1024
  printf "  %-36s %12.1f %12.1f\n", "  of it anonymous (heap, stacks)", la / 1024, ba / 1024
  printf "  %-36s %12d %12d\n", "threads", lt, bt
  printf "  %-36s %12d %12d\n", "shared libraries linked", lk, bk
  printf "  %-36s %12d %12d\n", "shared objects mapped (with plugins)", lm, bm
  extra = (lr - br) / 1024
  printf "  memory %+.1f MB over the bare program (goal: at most 15) %s\n", extra, extra <= 15 ? "met" : "MISSED"
  printf "  CPU time: each whole process on its CPU clock (threads that ended included), checked against\n"
  printf "  /proc/PID/stat, plus its children.\n"
}'
