#!/usr/bin/env bash
# clang-tidy with the project's .clang-tidy on the C++ files of src/ changed since the merge base
# with main (committed, staged, unstaged or new), or on every file with --all. A header counts
# through the source file beside it. Exits 1 when clang-tidy warns.
#   lint.sh BUILD_DIR [--all] [--if-installed]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: $0 BUILD_DIR [--all] [--if-installed]}
shift
all=0 optional=0
for arg in "$@"; do
  case $arg in
    --all) all=1 ;;
    --if-installed) optional=1 ;;
    *) echo "lint.sh: unknown option $arg" >&2; exit 2 ;;
  esac
done

if ! command -v run-clang-tidy >/dev/null || ! command -v clang-tidy >/dev/null; then
  [ "$optional" -eq 1 ] && exit 0
  echo "lint.sh: clang-tidy is not installed (make deps installs it)" >&2
  exit 1
fi
[ -f "$build/compile_commands.json" ] || { echo "lint.sh: no $build/compile_commands.json: build first" >&2; exit 1; }

if [ "$all" -eq 1 ]; then
  mapfile -t files < <(git ls-files 'src/*.cpp')
else
  base=$(git merge-base HEAD main 2>/dev/null || git merge-base HEAD origin/main 2>/dev/null || git rev-parse HEAD)
  mapfile -t changed < <({ git diff --name-only --diff-filter=d "$base" -- 'src/*.cpp' 'src/*.h'
                           git ls-files --others --exclude-standard -- 'src/*.cpp' 'src/*.h'; } | sort -u)
  files=()
  for f in "${changed[@]}"; do
    case $f in
      *.h) [ -f "${f%.h}.cpp" ] && files+=("${f%.h}.cpp") ;;
      *) files+=("$f") ;;
    esac
  done
  mapfile -t files < <(printf '%s\n' "${files[@]}" | sort -u | sed '/^$/d')
fi
if [ ${#files[@]} -eq 0 ]; then
  echo "lint: no C++ file of src/ changed since main"
  exit 0
fi

jobs=${JOBS:-$(nproc)}
echo "lint: clang-tidy on ${#files[@]} file(s)"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# Anchored names, so a file whose name contains another's is not linted twice.
run-clang-tidy -p "$build" -j "$jobs" -quiet "${files[@]/#/$PWD/}" 2>&1 | sed 's/\x1b\[[0-9;]*m//g' >"$log" || true
# Only what is reported in our own files counts: the analyzer also reports inside Qt's headers,
# where a QTimer or a connection owned by its parent looks like a leak.
findings=$(grep -E "^($PWD/)?src/[^:]*:[0-9]+:[0-9]+: (warning|error):" "$log" | sort -u || true)
if grep -q 'Error while processing' "$log"; then
  grep 'Error while processing' "$log" >&2
  echo "lint: clang-tidy could not read a file" >&2
  exit 1
fi
if [ -n "$findings" ]; then
  printf '%s\n' "${findings//$PWD\//}"
  echo "lint: clang-tidy found the above" >&2
  exit 1
fi
echo "lint: clean"
