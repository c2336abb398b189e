#!/usr/bin/env bash
# Builds the fuzzers with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in
# build/fuzz and runs each for SECONDS, JOBS of them at a time, from its committed corpus.
#   fuzz.sh [SECONDS] [JOBS] [NAME…]
# A word list in fuzz/dictionaries/<name>.dict guides its fuzzer. New inputs go to
# build/fuzz/corpus/<name>/, a crash to build/fuzz/crashes/<name>/ (add it to fuzz/corpus/<name>/
# once fixed); the log of each run is build/fuzz/logs/<name>.log.
set -euo pipefail
seconds=${1:-60}
jobs=${2:-4}
shift $(($# < 2 ? $# : 2))
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

if ! command -v clang++ >/dev/null; then
  echo "clang++ is not installed: scripts/install-deps.sh installs it." >&2
  exit 1
fi
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  mapfile -t names < <(find fuzz/corpus -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort)
fi

cmake --preset fuzz >/dev/null
cmake --build build/fuzz -j "$jobs" --target "${names[@]/#/fuzz_}"

out=build/fuzz
mkdir -p "$out/logs"
export LSAN_OPTIONS="suppressions=$here/tests/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
run() {
  local name=$1
  mkdir -p "$out/corpus/$name" "$out/crashes/$name"
  local dict=()
  [ -f "fuzz/dictionaries/$name.dict" ] && dict=(-dict="fuzz/dictionaries/$name.dict")
  # The committed corpus is read, never written: new inputs go to the first folder.
  if "$out/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 "${dict[@]}" \
      -artifact_prefix="$out/crashes/$name/" "$out/corpus/$name" "fuzz/corpus/$name" \
      >"$out/logs/$name.log" 2>&1; then
    echo "ok   - $name ($(grep -o 'Done [0-9]* runs' "$out/logs/$name.log" | tail -1))"
  else
    echo "FAIL - $name: $(grep -m1 -E 'ERROR|check failed|SUMMARY' "$out/logs/$name.log" || echo 'see the log')"
    echo "       input: $(find "$out/crashes/$name" -type f -printf '%T@ %p\n' | sort -n | tail -1 | cut -d' ' -f2-)"
    echo "       log:   $out/logs/$name.log"
    return 1
  fi
}
export -f run
export out seconds
echo "Fuzzing ${#names[@]} parsers for ${seconds}s each, $jobs at a time."
printf '%s\n' "${names[@]}" | xargs -P "$jobs" -I{} bash -c 'run {}'
