#!/usr/bin/env bash
# scripts/install-deps.sh as a user with sudo on a machine missing packages, against stand-ins for
# id, dpkg-query, sudo (which resets the environment, as sudo does) and apt-get (which records what
# it was asked and under which debconf frontend). Nothing is installed.
#   install_deps.sh SOURCE_DIR
set -uo pipefail

source_dir=$(realpath "${1:?usage: $0 SOURCE_DIR}")
work=$(mktemp -d "${TMPDIR:-/tmp}/lumbrel-deps.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0
check() {
  local what="$1"; shift
  if "$@"; then echo "ok   - $what"; else failed=$((failed + 1)); echo "FAIL - $what"; fi
}

mkdir "$work/bin"
cat >"$work/bin/id" <<'STUB'
#!/bin/sh
[ "$1" = -u ] && { echo 1000; exit 0; }
exec /usr/bin/id "$@"
STUB
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
case " $* " in *" zsh "*|*" xvfb "*) exit 1 ;; esac
echo 'install ok installed'
STUB
cat >"$work/bin/sudo" <<STUB
#!/bin/sh
echo "sudo \$*" >>"$work/calls"
exec env -i PATH="$work/bin:/usr/bin:/bin" "\$@"
STUB
cat >"$work/bin/apt-get" <<STUB
#!/bin/sh
echo "apt-get DEBIAN_FRONTEND=\${DEBIAN_FRONTEND:-unset} \$*" >>"$work/calls"
STUB
chmod +x "$work/bin/"*

PATH="$work/bin:$PATH" "$source_dir/scripts/install-deps.sh" >"$work/out" 2>&1
check "it runs to its end" test $? -eq 0
sed 's/^/     /' "$work/calls"
check "apt-get runs through sudo" grep -q '^sudo ' "$work/calls"
check "apt-get updates and installs" sh -c "grep -q '^apt-get .* update' '$work/calls' && grep -q '^apt-get .* install' '$work/calls'"
check "debconf asks nothing under sudo" sh -c "! grep '^apt-get' '$work/calls' | grep -qv 'DEBIAN_FRONTEND=noninteractive'"
check "only what is missing is installed" sh -c "grep '^apt-get .* install' '$work/calls' | grep -q ' zsh xvfb\$'"

[ "$failed" -eq 0 ] && echo "all passed"
[ "$failed" -eq 0 ]
