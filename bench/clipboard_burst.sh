#!/usr/bin/env bash
# Copies in quick succession, as a user copying item after item: COPIES texts of 1 KB, each made
# by xclip 60 to 70 ms after the one before, watched at once by Lumbrel's clipboard history and by
# CopyQ (Debian's copyq, its default settings, the history raised to hold every copy of the run).
# Both are started afresh each round, first the one then the other, in turn. Per round: how many
# copies each recorded, and the CPU time each took over the copies (the whole process tree: CopyQ
# watches the clipboard in a child process). Needs an X desktop: run it through bench/on_desktop.sh.
#   bench/clipboard_burst.sh BUILD_DIR [ROUNDS] [COPIES]      (defaults 3 and 200)
# Goals: Lumbrel records at least 95 % of the copies in every round, in under a tenth of CopyQ's
# CPU time (medians). A missed goal is reported, not failed; an impossible figure (more copies
# recorded than made, a negative time, a program that ended) fails with status 1.
set -euo pipefail
build=$(realpath "${1:?usage: $0 BUILD_DIR [ROUNDS] [COPIES]}")
rounds="${2:-3}" copies="${3:-200}"
lumbrel="$build/src/lumbrel" proc_cpu="$build/bench/proc_cpu"
: "${DISPLAY:?no X display: run this through bench/on_desktop.sh}"
command -v copyq >/dev/null || { echo "  IMPOSSIBLE: copyq is not installed (scripts/install-deps.sh)"; exit 1; }

logs=$(mktemp -d "${TMPDIR:-/tmp}/lumbrel-burst.XXXXXX")
pids=()
stop_all() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  pids=()
}
trap 'stop_all; rm -rf "$logs"' EXIT
impossible() { echo "  IMPOSSIBLE: $*"; exit 1; }

export COPYQ_SETTINGS_PATH="$logs/copyq"
tree() { echo "$1"; local child; for child in $(pgrep -P "$1"); do tree "$child"; done; }
# The CPU nanoseconds of process $1 and every process below it, children it waited for included.
tree_ns() {
  local sum=0 clock children tick_ns=$((1000000000 / $(getconf CLK_TCK))) processes
  mapfile -t processes < <(tree "$1")
  while read -r clock _ children; do
    sum=$((sum + clock + children * tick_ns))
  done < <("$proc_cpu" "${processes[@]}" 2>/dev/null)
  echo "$sum"
}
lumbrel_count() { grep -c 'recorded a text of' "$logs/lumbrel.err" || true; }
copyq_count() { copyq count 2>/dev/null; }

start_lumbrel() {
  QT_LOGGING_RULES="lumbrel.clipboard.debug=true" "$lumbrel" >"$logs/lumbrel.out" 2>"$logs/lumbrel.err" &
  lumbrel_pid=$!; pids+=("$lumbrel_pid")
}
start_copyq() {
  rm -rf "$COPYQ_SETTINGS_PATH"
  copyq >"$logs/copyq.log" 2>&1 &
  copyq_pid=$!; pids+=("$copyq_pid")
  local _
  for _ in $(seq 50); do copyq count >/dev/null 2>&1 && break; sleep 0.2; done
  copyq config maxitems 10000 >/dev/null
}

# Makes COPIES copies, each 60–70 ms after the last, on a clock of its own (not sleeps that add up).
copy_all() {
  /usr/bin/python3 - "$copies" "$1" <<'PY'
import random, subprocess, sys, time
copies, round_ = int(sys.argv[1]), sys.argv[2]
due = time.monotonic()
for i in range(copies):
    text = ("round %s copy %03d " % (round_, i)).ljust(1024, "x").encode()
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text, check=True)
    due += random.uniform(0.060, 0.070)
    time.sleep(max(0.0, due - time.monotonic()))
PY
}

results=()
for round in $(seq 1 "$rounds"); do
  if [ $((round % 2)) -eq 1 ]; then start_lumbrel; start_copyq; else start_copyq; start_lumbrel; fi
  sleep 3
  l0=$(lumbrel_count) c0=$(copyq_count)
  lt0=$(tree_ns "$lumbrel_pid") ct0=$(tree_ns "$copyq_pid")
  copy_all "$round"
  sleep 2
  lt1=$(tree_ns "$lumbrel_pid") ct1=$(tree_ns "$copyq_pid")
  l1=$(lumbrel_count) c1=$(copyq_count)
  kill -0 "$lumbrel_pid" 2>/dev/null || impossible "Lumbrel ended during round $round"
  kill -0 "$copyq_pid" 2>/dev/null || impossible "CopyQ ended during round $round"
  results+=("$((l1 - l0)) $((c1 - c0)) $((lt1 - lt0)) $((ct1 - ct0))")
  stop_all
done

printf '%s\n' "${results[@]}" | awk -v copies="$copies" -v rounds="$rounds" '
function sort(a, n,   i, j, t) { for (i = 2; i <= n; ++i) for (j = i; j > 1 && a[j - 1] > a[j]; --j) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t } }
function median(a, n) { return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2 }
{
  n = NR; lr[n] = $1; cr[n] = $2; lt[n] = $3; ct[n] = $4
  if ($1 < 0 || $1 > copies || $2 < 0 || $2 > copies) { printf "  IMPOSSIBLE: round %d recorded %d and %d of %d copies\n", n, $1, $2, copies; bad = 1 }
  if ($3 <= 0 || $4 <= 0) { printf "  IMPOSSIBLE: round %d took %d and %d ns of CPU\n", n, $3, $4; bad = 1 }
  printf "  round %d: Lumbrel recorded %3d, CopyQ %3d of %d; CPU ms Lumbrel %8.1f, CopyQ %8.1f\n", n, $1, $2, copies, $3 / 1e6, $4 / 1e6
}
END {
  if (bad) exit 1
  sort(lr, n); sort(cr, n); sort(lt, n); sort(ct, n)
  printf "Copies %d ms apart on average, %d texts of 1 KB a round, %d rounds: Lumbrel beside CopyQ, watching the same copies\n", 65, copies, rounds
  printf "  %-30s %10s %10s\n", "", "Lumbrel", "CopyQ"
  printf "  %-30s %10d %10d\n", "recorded, min", lr[1], cr[1]
  printf "  %-30s %10.1f %10.1f\n", "recorded, median", median(lr, n), median(cr, n)
  printf "  %-30s %10.1f %10.1f\n", "CPU ms, min", lt[1] / 1e6, ct[1] / 1e6
  printf "  %-30s %10.1f %10.1f\n", "CPU ms, median", median(lt, n) / 1e6, median(ct, n) / 1e6
  need = int(copies * 0.95 + 0.999)
  printf "  every copy recorded: at least %d of %d in every round (goal) %s\n", need, copies, (lr[1] >= need ? "met" : "MISSED")
  r = median(lt, n) / median(ct, n)
  printf "  CPU: %.3fx CopyQ%s (goal: under 0.1x) %s\n", r, "", (r < 0.1 ? "met" : "MISSED")
}'
