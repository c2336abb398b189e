#!/usr/bin/env bash
# Runs the benchmarks of a build: thumbnails through Thumbs::downsample against Qt, libvips and
# ImageMagick, one image after another, over every core, and their peak memory.
#
#   scripts/bench.sh BUILD_DIR [--quick]       or   make bench [BENCH_FLAGS=--quick]
#
# The pictures are generated once into BUILD_DIR/bench-fixtures (about 1.8 GB) and reused.
# --quick measures 24 JPEGs and 4 PNGs instead of 200 and 20. Always exits 0 once it has run:
# a missed goal is reported, not failed.
set -euo pipefail
build="${1:-build/dev}"
shift || true

cmake --build "$build" --target thumbs_bench >/dev/null
program="$build/bench/thumbs_bench"
if [ ! -x "$program" ]; then
  echo "No $program: configure $build with LUMBREL_BUILD_BENCH=ON." >&2
  exit 1
fi

# shellcheck disable=SC2086 # BENCH_FLAGS holds several words on purpose
exec "$program" --fixtures="$build/bench-fixtures" ${BENCH_FLAGS:-} "$@"
