#!/usr/bin/env bash
# Checks, or with --fix applies, the project's clang-format style on every tracked C++ file.
# Exits 1 and names the files that differ, so `make test` stops before building anything.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = --fix ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
mapfile -t differ < <(clang-format --dry-run "${files[@]}" 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: .*/\1/p' | sort -u)
if [ ${#differ[@]} -gt 0 ]; then
  echo "These files differ from .clang-format (make format applies it):"
  printf '  %s\n' "${differ[@]}"
  exit 1
fi
