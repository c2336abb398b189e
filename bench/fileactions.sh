#!/usr/bin/env bash
# The shelf's zip and copy beside the tools people would use instead, each at its best flags, in one
# run, the methods taking turns in an order that rotates round by round on the same warm page cache:
#   zip:  fileactions_bench zip  against  7z a -tzip -mx1 -mmt=CORES (7-Zip's fastest parallel zip),
#         zip -r -n STORED (Info-ZIP at its default level, storing what is compressed already),
#         zip -r -1 -n STORED, and pigz -pCORES on the tree's compressible bytes alone (text and log,
#         gathered into one file beforehand: the deflate work a parallel zip cannot avoid)
#   copy: fileactions_bench copy  against  cp -r
#   move: fileactions_bench move  within one file system (a rename: the time does not grow with the data)
# on a generated tree of about 2,000 files: real JPEGs (encoded by libvips, about 300 KB each, under 100 distinct contents), text
# notes, three 50 MB random binaries and a 200 MB log. Prints every round, the minimum and the median
# of each method, archive sizes and peak memory, then each goal with its peer, met or MISSED (by the
# medians). Every archive is tested with unzip -t and counted, every copy compared; a wrong result
# or an impossible figure (no time, no archive) fails the run with status 1.
#   bench/fileactions.sh BUILD_DIR [ROUNDS]        (default 3)
set -euo pipefail
build=$(realpath "${1:-build/dev}")
rounds="${2:-3}"
program="$build/bench/fileactions_bench"
cores=$(nproc)
cmake --build "$build" --target fileactions_bench >/dev/null
for tool in zip unzip 7z pigz vips /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "fileactions: $tool is missing (scripts/install-deps.sh)"; exit 0; }
done

fixtures="$build/bench-fixtures/fileactions-v4"
if [ ! -f "$fixtures/.complete" ]; then
  echo "Generating $fixtures (once) …"
  rm -rf "$fixtures"; mkdir -p "$fixtures/tree/photos" "$fixtures/tree/notes" "$fixtures/tree/data" "$fixtures/tree/logs"
  # 100 distinct photos of noise in three independent colours (as incompressible as a camera's
  # JPEGs), each under 15 names: 1,500 real JPEGs.
  seq 0 99 | xargs -P"$cores" -I{} sh -c '
    w=$((900 + {} * 2)); h=$((700 + {})); t=$(mktemp -d)
    for c in 0 1 2; do vips gaussnoise "$t/$c.v" "$w" "$h" --sigma 30 --mean 128 --seed $(({} * 3 + c)) || exit 1; done
    vips bandjoin "$t/0.v $t/1.v $t/2.v" "$t/c.v" && vips cast "$t/c.v" "$t/u.v" uchar &&
    vips jpegsave "$t/u.v" "'"$fixtures"'/tree/photos/IMG_{}_00.jpg" --Q 85; rm -rf "$t"'
  for i in $(seq 0 99); do
    for k in $(seq 1 14); do cp "$fixtures/tree/photos/IMG_${i}_00.jpg" "$fixtures/tree/photos/IMG_${i}_$(printf %02d "$k").jpg"; done
  done
  python3 - "$fixtures" <<'PY'
import os, random, sys
root = sys.argv[1]
rng = random.Random(7)
words = [w.strip() for w in open("/usr/share/dict/words")] if os.path.exists("/usr/share/dict/words") else \
    ["shelf", "drag", "file", "folder", "note", "report", "photo", "link", "copy", "move", "zip", "text",
     "morning", "budget", "summary", "meeting", "draft", "final", "review", "invoice", "travel", "plan"]
for i in range(480):  # notes: text, about 100 KB
    with open(f"{root}/tree/notes/note {i}.txt", "w") as f:
        f.write("\n".join(" ".join(rng.choice(words) for _ in range(12)) for _ in range(1400)))
for i in range(3):  # random binaries, 50 MB
    with open(f"{root}/tree/data/blob{i}.bin", "wb") as f:
        f.write(os.urandom(50 << 20))
levels = ["INFO"] * 8 + ["DEBUG"] * 4 + ["WARN", "ERROR"]
modules = ["http", "db.pool", "auth", "cache", "scheduler", "mailer", "search.index", "upload"]
with open(f"{root}/tree/logs/server.log", "w") as f:  # a 200 MB log: compressible, not trivially
    size, second, lines = 0, 1_700_000_000, []
    while size < 200 << 20:
        second += rng.randint(0, 2)
        line = (f"2026-{1 + second // 2592000 % 12:02d}-{1 + second // 86400 % 28:02d} "
                f"{second // 3600 % 24:02d}:{second // 60 % 60:02d}:{second % 60:02d}.{rng.randint(0, 999):03d} "
                f"{rng.choice(levels):5} [{rng.choice(modules)}] request {rng.getrandbits(32):08x} from "
                f"10.{rng.randint(0, 255)}.{rng.randint(0, 255)}.{rng.randint(1, 254)} took {rng.randint(1, 2000)} ms "
                f"user={rng.choice(words)} status={rng.choice([200, 200, 200, 204, 301, 404, 500])}\n")
        lines.append(line); size += len(line)
        if len(lines) >= 10000:
            f.write("".join(lines)); lines = []
    f.write("".join(lines))
PY
  # The tree's compressible bytes in one file, for pigz.
  cat "$fixtures"/tree/notes/*.txt "$fixtures/tree/logs/server.log" >"$fixtures/compressible.txt"
  touch "$fixtures/.complete"
fi
files=$(find "$fixtures/tree" -type f | wc -l)
echo "Tree: $files files, $(du -sm "$fixtures/tree" | cut -f1) MB ($(du -sm "$fixtures/compressible.txt" | cut -f1) MB of it text and log); $cores cores"
cat "$fixtures/compressible.txt" "$fixtures"/tree/*/* >/dev/null

out=$(mktemp -d "$build/fileactions.XXXXXX")
trap 'rm -rf "$out"' EXIT
declare -A times peak size
impossible=0

# measure NAME CHECK COMMAND…: runs the command under /usr/bin/time, then CHECK (a command that
# must succeed for the figure to count); records the time and the peak memory.
measure() {
  local name="$1" check="$2"; shift 2
  local t m start
  rm -rf "$out/work"; mkdir -p "$out/work"
  sync
  start=$EPOCHREALTIME
  if ! /usr/bin/time -f '%M' -o "$out/time" "$@" >/dev/null 2>"$out/err"; then
    echo "  $name failed: $(tail -1 "$out/err")"; impossible=1; return
  fi
  t=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.3f", b - a }')
  if ! eval "$check"; then echo "  $name: its result is wrong, figure refused"; impossible=1; return; fi
  read -r m <"$out/time"
  if ! awk -v t="$t" 'BEGIN { exit !(t > 0) }'; then echo "  $name: impossible time $t s"; impossible=1; return; fi
  times[$name]="${times[$name]:-} $t"
  if [ -z "${peak[$name]:-}" ] || [ "$m" -gt "${peak[$name]}" ]; then peak[$name]=$m; fi
}
archive_ok() {
  unzip -tqq "$1" && [ "$(unzip -Z1 "$1" | grep -vc '/$')" -eq "$2" ] && size[$3]=$(stat -c %s "$1") &&
    [ "${size[$3]}" -gt 0 ]
}
gzip_ok() { pigz -t "$1" && size[$2]=$(stat -c %s "$1") && [ "${size[$2]}" -gt 0 ]; }
same_tree() { diff -r --no-dereference "$fixtures/tree" "$1" >/dev/null; }

stored=.jpg:.jpeg:.png:.gif:.webp:.heic:.mp4:.mov:.zip:.gz:.xz:.bz2:.7z
methods=(lumbrel_zip 7z_mx1 zip_r zip_r1 pigz lumbrel_copy cp_r)
run_method() {
  case "$1" in
  lumbrel_zip) measure lumbrel_zip "archive_ok $out/work/a.zip $files lumbrel_zip" "$program" zip "$fixtures/tree" "$out/work/a.zip" ;;
  7z_mx1) measure 7z_mx1 "archive_ok $out/work/a.zip $files 7z_mx1" sh -c "cd '$fixtures' && 7z a -tzip -mx1 -mmt=$cores '$out/work/a.zip' tree" ;;
  zip_r) measure zip_r "archive_ok $out/work/a.zip $files zip_r" sh -c "cd '$fixtures' && zip -r -q -n '$stored' '$out/work/a.zip' tree" ;;
  zip_r1) measure zip_r1 "archive_ok $out/work/a.zip $files zip_r1" sh -c "cd '$fixtures' && zip -r -q -1 -n '$stored' '$out/work/a.zip' tree" ;;
  pigz) measure pigz "gzip_ok $out/work/c.gz pigz" sh -c "pigz -p$cores -c '$fixtures/compressible.txt' >'$out/work/c.gz'" ;;
  lumbrel_copy) measure lumbrel_copy "same_tree $out/work/tree" "$program" copy "$fixtures/tree" "$out/work" ;;
  cp_r) measure cp_r "same_tree $out/work/tree" cp -r "$fixtures/tree" "$out/work/tree" ;;
  esac
}
for round in $(seq 1 "$rounds"); do
  order=("${methods[@]:$(((round - 1) % ${#methods[@]}))}" "${methods[@]:0:$(((round - 1) % ${#methods[@]}))}")
  echo "round $round: ${order[*]}"
  for method in "${order[@]}"; do run_method "$method"; done
done
measure move_tree true "$program" move "$fixtures/tree" "$out/work"
mv "$out/work/tree" "$fixtures/tree"

stat_of() { # stat_of min|median NAME
  local values
  read -r -a values <<<"${times[$2]:-}"
  [ ${#values[@]} -gt 0 ] || { echo 0; return; }
  printf '%s\n' "${values[@]}" | sort -g | awk -v what="$1" '{ v[NR] = $1 }
    END { if (what == "min") print v[1]; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
printf '\n%-14s %-26s %7s %7s %8s %11s\n' method "rounds (s)" min median "peak MB" "output MB"
for name in "${methods[@]}" move_tree; do
  [ -n "${times[$name]:-}" ] || continue
  printf '%-14s %-26s %7s %7s %8d %11s\n' "$name" "${times[$name]# }" "$(stat_of min "$name")" "$(stat_of median "$name")" \
    $((peak[$name] / 1024)) "$([ -n "${size[$name]:-}" ] && awk -v s="${size[$name]}" 'BEGIN { printf "%.1f", s / 1048576 }')"
done
echo "  7z_mx1: 7z a -tzip -mx1 -mmt=$cores   zip_r: zip -r -n $stored   zip_r1: zip -r -1 -n …   pigz: pigz -p$cores -c (text and log only)"

# goal DESCRIPTION VALUE OPERATOR BOUND
goal() {
  local verdict=MISSED
  if [ "$2" = n/a ]; then verdict="not measured"; impossible=1
  elif awk -v v="$2" -v b="$4" -v op="$3" 'BEGIN { exit !((op == "<" && v < b) || (op == "<=" && v <= b) || (op == ">=" && v >= b)) }'; then verdict=met
  fi
  printf '%-46s %8s  (goal %s %s)  %s\n' "$1" "$2" "$3" "$4" "$verdict"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a > 0 && b > 0) printf "%.2f", a / b; else print "n/a" }'; }
med() { stat_of median "$1"; }
echo
goal "lumbrel zip / 7z -tzip -mx1 -mmt=$cores:" "$(ratio "$(med lumbrel_zip)" "$(med 7z_mx1)")" "<" 1
goal "lumbrel zip / pigz -p$cores on its text and log:" "$(ratio "$(med lumbrel_zip)" "$(med pigz)")" "<=" 1.3
goal "zip -r -n … / lumbrel zip:" "$(ratio "$(med zip_r)" "$(med lumbrel_zip)")" ">=" 4
goal "lumbrel archive size / zip -r -n …'s:" "$(ratio "${size[lumbrel_zip]:-0}" "${size[zip_r]:-0}")" "<=" 1.01
goal "lumbrel zip's peak memory (MB):" "$([ -n "${peak[lumbrel_zip]:-}" ] && echo $((peak[lumbrel_zip] / 1024)) || echo n/a)" "<" 200
goal "lumbrel copy / cp -r:" "$(ratio "$(med lumbrel_copy)" "$(med cp_r)")" "<=" 1.1
exit "$impossible"
