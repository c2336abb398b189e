#!/usr/bin/env bash
# Runs the benchmarks of a build: the clipboard history idle and its memory; Lumbrel idle and the
# shake detector; saving and restoring shelves; a drop of 5,000 files; thumbnails through
# Thumbs::downsample against Qt, libvips and ImageMagick, one image after another, over every
# core, and their peak memory.
#
#   scripts/bench.sh BUILD_DIR [--quick]       or   make bench [BENCH_FLAGS=--quick]
#
# The pictures are generated once into BUILD_DIR/bench-fixtures (about 1.8 GB) and reused.
# --quick measures 24 JPEGs and 4 PNGs instead of 200 and 20. Always exits 0 once it has run:
# a missed goal is reported, not failed.
set -euo pipefail
build="${1:-build/dev}"
shift || true

# The clipboard history: a minute idle against a bare Qt program with its timer (10 s with
# --quick), then the memory that 30 recorded texts of 1 MB take.
cmake --build "$build" --target lumbrel clipboard_bench >/dev/null
idle=60
case " ${BENCH_FLAGS:-} $* " in *" --quick "*) idle=10 ;; esac
"$(dirname "$0")/../bench/clipboard_idle.sh" "$build/src/lumbrel" "$build/bench/clipboard_bench" "$idle"
"$build/bench/clipboard_bench" --memory
echo

# Lumbrel idle on a virtual desktop against a bare Qt program with the same X connections, and the
# shake detector's cost per raw motion event.
cmake --build "$build" --target shake_bench >/dev/null
"$(dirname "$0")/../bench/idle_cpu.sh" "$build" "$idle"
"$build/bench/shake_bench"
echo

# Saving and restoring 50 shelves of 10,000 files against a bare atomic write and one stat a file.
cmake --build "$build" --target shelfstore_bench >/dev/null
"$build/bench/shelfstore_bench"
echo

# A drop of 5,000 files onto a shelf: until the grid shows them, its memory, and the longest frame
# while their thumbnails decode, against parsing the same URI list alone.
cmake --build "$build" --target shelfdrop_bench >/dev/null
"$build/bench/shelfdrop_bench" --fixtures="$build/bench-fixtures"
echo

# A shelf of 2,000 photos scrolled through and closed: the resident memory its thumbnails leave.
cmake --build "$build" --target thumbmemory_bench >/dev/null
"$build/bench/thumbmemory_bench" --fixtures="$build/bench-fixtures"
echo

"$(dirname "$0")/../bench/fileactions.sh" "$build"; echo
cmake --build "$build" --target thumbs_bench >/dev/null
program="$build/bench/thumbs_bench"
if [ ! -x "$program" ]; then
  echo "No $program: configure $build with LUMBREL_BUILD_BENCH=ON." >&2
  exit 1
fi

# shellcheck disable=SC2086 # BENCH_FLAGS holds several words on purpose
exec "$program" --fixtures="$build/bench-fixtures" ${BENCH_FLAGS:-} "$@"
