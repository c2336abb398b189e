#!/usr/bin/env bash
# The shelf's zip, copy and move beside the tools people would use instead, in one run, methods
# interleaved round by round on the same warm page cache:
#   zip:  fileactions_bench zip   against  zip -r -q -n SUFFIXES  and  7z a -tzip -mmt (7-Zip's parallel writer)
#   copy: fileactions_bench copy  against  cp -r
#   move: fileactions_bench move  within one file system, for the tree and for the 1 GB file
# on a generated tree of 2,000 files (about 500 MB: random-filled JPEGs, text, a few large
# binaries) and on one 1 GB file. Prints the best of ROUNDS for each, the ratios, archive sizes
# and peak memory; every archive is tested and every copy compared, or the figure is refused.
#   bench/fileactions.sh BUILD_DIR [ROUNDS]        (default 3)
set -euo pipefail
build=$(realpath "${1:-build/dev}")
rounds="${2:-3}"
program="$build/bench/fileactions_bench"
cmake --build "$build" --target fileactions_bench >/dev/null
for tool in zip unzip 7z /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "fileactions: $tool is missing (scripts/install-deps.sh)"; exit 0; }
done

fixtures="$build/bench-fixtures/fileactions"
if [ ! -f "$fixtures/.complete" ]; then
  echo "Generating $fixtures (once) …"
  rm -rf "$fixtures"; mkdir -p "$fixtures/tree/photos" "$fixtures/tree/notes" "$fixtures/tree/data"
  python3 - "$fixtures" <<'PY'
import os, random, sys
root = sys.argv[1]
rng = random.Random(7)
words = [w.strip() for w in open("/usr/share/dict/words")] if os.path.exists("/usr/share/dict/words") else \
    ["shelf", "drag", "file", "folder", "note", "report", "photo", "link", "copy", "move", "zip", "text",
     "morning", "budget", "summary", "meeting", "draft", "final", "review", "invoice", "travel", "plan"]
for i in range(1500):  # camera pictures: incompressible, about 200 KB
    with open(f"{root}/tree/photos/IMG_{i:04d}.jpg", "wb") as f:
        f.write(b"\xff\xd8\xff\xe0" + os.urandom(rng.randint(120_000, 280_000)))
for i in range(480):  # notes and logs: text, about 100 KB
    with open(f"{root}/tree/notes/note {i}.txt", "w") as f:
        f.write("\n".join(" ".join(rng.choice(words) for _ in range(12)) for _ in range(1400)))
for i in range(20):  # large binaries, half of it compressible
    with open(f"{root}/tree/data/blob{i}.bin", "wb") as f:
        for _ in range(7):
            f.write(os.urandom(1 << 19) + bytes(1 << 19))
with open(f"{root}/big.bin", "wb") as f:  # one 1 GB file, half compressible
    for _ in range(512):
        f.write(os.urandom(1 << 20) + bytes(1 << 20))
PY
  touch "$fixtures/.complete"
fi
echo "Tree: $(find "$fixtures/tree" -type f | wc -l) files, $(du -sm "$fixtures/tree" | cut -f1) MB; big file $(du -sm "$fixtures/big.bin" | cut -f1) MB; $(nproc) cores"

out=$(mktemp -d "$build/fileactions.XXXXXX")
trap 'rm -rf "$out"' EXIT
declare -A best peak size

# measure NAME CHECK COMMAND…: runs the command under /usr/bin/time, then CHECK (a command that
# must succeed for the figure to count); keeps the best time and the peak memory.
measure() {
  local name="$1" check="$2"; shift 2
  local t
  rm -rf "$out/work"; mkdir -p "$out/work"
  sync
  /usr/bin/time -f '%e %M' -o "$out/time" "$@" >/dev/null 2>"$out/err" || { echo "  $name failed: $(tail -1 "$out/err")"; return; }
  if ! eval "$check"; then echo "  $name: its result is wrong, figure refused"; return; fi
  read -r t m <"$out/time"
  if [ -z "${best[$name]:-}" ] || awk -v a="$t" -v b="${best[$name]}" 'BEGIN { exit !(a < b) }'; then best[$name]=$t; fi
  peak[$name]=$m
}
archive_ok() { unzip -tq "$1" >/dev/null && [ "$(unzip -Z1 "$1" | grep -vc '/$')" -eq "$2" ] && size[$3]=$(stat -c %s "$1"); }
files=$(find "$fixtures/tree" -type f | wc -l)
same_tree() { [ "$(cd "$fixtures/tree" && find . -type f -printf '%s %p\n' | sort | md5sum)" = "$(cd "$1" && find . -type f -printf '%s %p\n' | sort | md5sum)" ]; }

# zip's best flags: it too stores what is compressed already (7-Zip has no such switch for zip).
stored=.jpg:.jpeg:.png:.gif:.webp:.heic:.mp4:.mov:.zip:.gz:.xz:.bz2:.7z
for round in $(seq 1 "$rounds"); do
  echo "round $round"
  measure lumbrel_zip "archive_ok $out/work/a.zip $files lumbrel_zip" "$program" zip "$fixtures/tree" "$out/work/a.zip"
  measure zip_r "archive_ok $out/work/a.zip $files zip_r" sh -c "cd '$fixtures' && zip -r -q -n '$stored' '$out/work/a.zip' tree"
  measure 7z_mmt "archive_ok $out/work/a.zip $files 7z_mmt" sh -c "cd '$fixtures' && 7z a -tzip -mmt=on '$out/work/a.zip' tree"
  measure lumbrel_copy "same_tree $out/work/tree" "$program" copy "$fixtures/tree" "$out/work"
  measure cp_r "same_tree $out/work/tree" cp -r "$fixtures/tree" "$out/work/tree"
  measure lumbrel_zip_big "archive_ok $out/work/b.zip 1 lumbrel_zip_big" "$program" zip "$fixtures/big.bin" "$out/work/b.zip"
done
# Moves within one file system, there and back: the time does not grow with the data.
measure move_tree true "$program" move "$fixtures/tree" "$out/work"
mv "$out/work/tree" "$fixtures/tree"
measure move_big true "$program" move "$fixtures/big.bin" "$out/work"
mv "$out/work/big.bin" "$fixtures/big.bin"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a > 0) printf "%.2f", b / a; else print "n/a" }'; }
printf '\n%-18s %8s %10s %12s\n' method seconds "peak MB" "archive MB"
for name in lumbrel_zip zip_r 7z_mmt lumbrel_zip_big lumbrel_copy cp_r move_tree move_big; do
  [ -n "${best[$name]:-}" ] || continue
  printf '%-18s %8s %10d %12s\n' "$name" "${best[$name]}" $((peak[$name] / 1024)) \
    "$([ -n "${size[$name]:-}" ] && awk -v s="${size[$name]}" 'BEGIN { printf "%.1f", s / 1048576 }')"
done
echo
echo "zip -r / lumbrel zip:        $(ratio "${best[lumbrel_zip]:-0}" "${best[zip_r]:-0}")  (goal ≥ 2)"
echo "lumbrel zip / 7z -mmt:       $(ratio "${best[7z_mmt]:-0}" "${best[lumbrel_zip]:-0}")  (goal ≤ 1.3)"
echo "archive size / zip -r's:     $(ratio "${size[zip_r]:-0}" "${size[lumbrel_zip]:-0}")  (goal ≤ 1.05)"
echo "lumbrel copy / cp -r:        $(ratio "${best[cp_r]:-0}" "${best[lumbrel_copy]:-0}")  (goal ≤ 1.1)"
echo "peak memory, zip of 1 GB:    $((${peak[lumbrel_zip_big]:-0} / 1024)) MB  (goal < 100)"
