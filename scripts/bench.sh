#!/usr/bin/env bash
# Runs the benchmarks of a build: Lumbrel idle against a bare Qt tray program (CPU, wake-ups and
# memory); the clipboard history against CopyQ on copies 60–70 ms apart, and its memory; the shake
# detector and the X pointer query; saving and restoring
# shelves; a drop of 5,000 files; the folder drawer against readdir, no drawer and cp; the memory a
# shelf of 2,000 photos leaves once scrolled through; the zip against 7-Zip, Info-ZIP and pigz, and
# the copy against cp -r; thumbnails through Thumbs::downsample against Qt, libvips and ImageMagick,
# one image after another and over every core, and their peak memory; the Image and Custom Actions
# submenus' work against vipsthumbnail, ImageMagick, vips copy and heif-enc, and the default custom
# action against the Image menu's resize.
#
#   scripts/bench.sh BUILD_DIR [--quick]       or   make bench [BENCH_FLAGS=--quick]
#
# What needs an X display runs on a virtual desktop of its own. The pictures are generated once
# into BUILD_DIR/bench-fixtures (about 3 GB) and reused. --quick idles 10 s a phase instead of 60
# and measures 24 JPEGs and 4 PNGs instead of 200 and 20, and the image actions on 4 photos in one
# round instead of 20 in five. A missed goal is reported; a benchmark
# that fails or reports an impossible figure makes the run end with status 1, once the others
# have run.
set -euo pipefail
build=$(realpath "${1:-build/dev}")
shift || true
here=$(cd "$(dirname "$0")/.." && pwd)
flags="${BENCH_FLAGS:-} $*"
idle=60
case " $flags " in *" --quick "*) idle=10 ;; esac

cmake --build "$build" --target lumbrel bare_qt proc_cpu clipboard_bench shake_bench shelfstore_bench \
  shelfdrop_bench thumbmemory_bench thumbs_bench fileactions_bench drawer_bench imageactions_bench >/dev/null

failed=()
run() { # run NAME COMMAND…
  local status=0
  "${@:2}" || status=$?
  if [ "$status" -ne 0 ]; then
    failed+=("$1")
    echo "  FAILED: $1 (status $status)"
  fi
  echo
}

run "idle" "$here/bench/on_desktop.sh" "$here/bench/idle.sh" "$build" "$idle"
run "clipboard burst" "$here/bench/on_desktop.sh" "$here/bench/clipboard_burst.sh" "$build" \
  "$([[ " $flags " == *" --quick "* ]] && echo 1 || echo 3)"
run "clipboard memory" "$build/bench/clipboard_bench" --memory
run "shake" "$here/bench/on_desktop.sh" "$build/bench/shake_bench"
run "shelf store" "$build/bench/shelfstore_bench"
run "shelf drop" "$build/bench/shelfdrop_bench" --fixtures="$build/bench-fixtures"
run "thumbnail memory" "$build/bench/thumbmemory_bench" --fixtures="$build/bench-fixtures"
run "thumbnail memory in Lumbrel" "$here/bench/thumbmemory_app.sh" "$build"
run "file actions" "$here/bench/fileactions.sh" "$build"
# shellcheck disable=SC2086 # the flags are several words on purpose
run "folder drawer" "$build/bench/drawer_bench" $flags
# shellcheck disable=SC2086 # the flags are several words on purpose
run "thumbnails" "$build/bench/thumbs_bench" --fixtures="$build/bench-fixtures" $flags
# shellcheck disable=SC2086 # the flags are several words on purpose
run "image actions" "$build/bench/imageactions_bench" --fixtures="$build/bench-fixtures" $flags

if [ ${#failed[@]} -gt 0 ]; then
  echo "Benchmarks that failed: ${failed[*]}"
  exit 1
fi
echo "Every benchmark ran."
