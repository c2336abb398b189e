#!/usr/bin/env bash
# The pointer moving over a shelf's cells: Lumbrel with a medium shelf of 60 pictures beside
# hover_list, a plain QListWidget linked to Qt alone showing the same pictures in cells of the same
# size. Each round moves the pointer (XTest, no button held) in the same zigzag of MOVES motion
# events, 4 pixels and 3 ms apart, over the cells of the one and then of the other, the order
# alternating; the CPU time of each whole process over its zigzag, divided by the motion events.
# Needs an X desktop: run it through bench/on_desktop.sh.
#   bench/hover.sh BUILD_DIR [ROUNDS]      (default 5)
# Goal: a motion event costs Lumbrel at most 1.2x what it costs the plain list (medians). A missed
# goal is reported, not failed; an impossible figure (a negative or zero time, a program that ended)
# fails with status 1.
set -euo pipefail
build=$(realpath "${1:?usage: $0 BUILD_DIR [ROUNDS]}")
rounds="${2:-5}"
lumbrel="$build/src/lumbrel" list="$build/bench/hover_list" proc_cpu="$build/bench/proc_cpu"
: "${DISPLAY:?no X display: run this through bench/on_desktop.sh}"

logs=$(mktemp -d "${TMPDIR:-/tmp}/lumbrel-hover.XXXXXX")
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  rm -rf "$logs"
}
trap cleanup EXIT
impossible() { echo "  IMPOSSIBLE: $*"; exit 1; }
running() { kill -0 "$1" 2>/dev/null; }

mkdir -p "$logs/pictures"
pictures=()
for i in $(seq -w 1 60); do
  convert -size 320x240 "xc:hsl($((10#$i * 37 % 360)),60%,60%)" "$logs/pictures/Photo $i.png"
  pictures+=("$logs/pictures/Photo $i.png")
done

"$lumbrel" >"$logs/lumbrel.log" 2>&1 &
lumbrel_pid=$!; pids+=("$lumbrel_pid")
sleep 3
"$lumbrel" add "${pictures[@]}" >/dev/null
sleep 2
shelf=$(xdotool search --onlyvisible --name '^Lumbrel Shelf$' | head -1)
[ -n "$shelf" ] || impossible "no shelf was shown"
eval "$(xdotool getwindowgeometry --shell "$shelf")"
# The grid lies between the header (32 pixels) and the toolbar (40); the list window is the grid alone.
grid_x=$X grid_y=$((Y + 32)) grid_w=$WIDTH grid_h=$((HEIGHT - 72))
list_x=40 list_y=40
"$list" "$list_x" "$list_y" "$grid_w" "$grid_h" "${pictures[@]}" >"$logs/list.log" 2>&1 &
list_pid=$!; pids+=("$list_pid")
sleep 2

# The xdotool commands of the zigzag over the cells of a grid at $1,$2: rows 9 pixels apart.
zigzag() {
  local row i x y
  for row in $(seq 0 14); do
    y=$(($2 + 6 + row * 9))
    for i in $(seq 0 60); do
      if [ $((row % 2)) = 0 ]; then x=$(($1 + 8 + i * 4)); else x=$(($1 + 248 - i * 4)); fi
      printf 'mousemove %d %d sleep 0.003 ' "$x" "$y"
    done
  done
}
read -ra lumbrel_path <<<"$(zigzag "$grid_x" "$grid_y")"
read -ra list_path <<<"$(zigzag "$list_x" "$list_y")"
moves=$((${#lumbrel_path[@]} / 5))

cpu_ns() { "$proc_cpu" "$1" | awk '{ print $1 }'; }
# over PID PATH…: the CPU nanoseconds of PID while the pointer goes along PATH.
over() {
  local pid=$1 before after
  shift
  running "$pid" || impossible "a program ended"
  xdotool mousemove 0 799; sleep 0.3
  before=$(cpu_ns "$pid")
  xdotool "$@"
  sleep 0.3
  after=$(cpu_ns "$pid")
  running "$pid" || impossible "a program ended during its round"
  echo $((after - before))
}

lumbrel_rounds=() list_rounds=()
for round in $(seq 1 "$rounds"); do
  if [ $((round % 2)) = 1 ]; then
    lumbrel_rounds+=("$(over "$lumbrel_pid" "${lumbrel_path[@]}")")
    list_rounds+=("$(over "$list_pid" "${list_path[@]}")")
  else
    list_rounds+=("$(over "$list_pid" "${list_path[@]}")")
    lumbrel_rounds+=("$(over "$lumbrel_pid" "${lumbrel_path[@]}")")
  fi
done

awk -v moves="$moves" -v l="${lumbrel_rounds[*]}" -v b="${list_rounds[*]}" '
function sort(a, n,   i, j, t) { for (i = 2; i <= n; ++i) for (j = i; j > 1 && a[j - 1] > a[j]; --j) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t } }
BEGIN {
  n = split(l, lr, " "); split(b, br, " ")
  for (i = 1; i <= n; ++i) if (lr[i] <= 0 || br[i] <= 0) { printf "  IMPOSSIBLE: a round of %d or %d ns\n", lr[i], br[i]; exit 1 }
  sort(lr, n); sort(br, n)
  lmed = lr[int((n + 1) / 2)] / moves / 1e6; bmed = br[int((n + 1) / 2)] / moves / 1e6
  printf "Hover: %d motion events a round over the cells of a medium shelf of 60 pictures, %d rounds\n", moves, n
  printf "  %-44s %8s %8s   (ms of CPU a motion event)\n", "", "min", "median"
  printf "  %-44s %8.4f %8.4f\n", "Lumbrel", lr[1] / moves / 1e6, lmed
  printf "  %-44s %8.4f %8.4f\n", "hover_list (a plain QListWidget, Qt alone)", br[1] / moves / 1e6, bmed
  printf "Goals:\n  [%s] a motion event costs at most 1.2x the plain list: %.2fx (medians; minima %.2fx)\n",
         lmed <= 1.2 * bmed ? "met   " : "MISSED", lmed / bmed, lr[1] / br[1]
}'
