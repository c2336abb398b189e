#!/usr/bin/env bash
# The Debian package: built by CPack from the build tree, listed, unpacked, its program run, and
# checked by lintian, desktop-file-validate and appstreamcli where they are installed.
#   package.sh BUILD_DIR
set -uo pipefail

build=$(realpath "${1:?usage: $0 BUILD_DIR}")
work=$(mktemp -d "${TMPDIR:-/tmp}/lumbrel-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0
not_grep() { ! grep -q "$@"; }
check() {
  local what="$1"; shift
  if "$@"; then echo "ok   - $what"; else failed=$((failed + 1)); echo "FAIL - $what"; fi
}

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"; echo "FAIL - cpack"; exit 1
fi
deb=$(echo "$work"/out/lumbrel_*.deb)
check "one package was built" test -f "$deb"
dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$work/list"
for path in /usr/bin/lumbrel /usr/share/applications/lumbrel.desktop \
  /usr/share/icons/hicolor/scalable/apps/lumbrel.svg /usr/share/icons/hicolor/48x48/apps/lumbrel.png \
  /usr/share/icons/hicolor/256x256/apps/lumbrel.png /usr/share/metainfo/org.lumbrel.Lumbrel.metainfo.xml \
  /usr/share/man/man1/lumbrel.1.gz /usr/share/doc/lumbrel/copyright; do
  check "it holds $path" grep -qx "$path" "$work/list"
done
check "its dependencies come from the libraries it links" sh -c "dpkg-deb -f '$deb' Depends | grep -q libqt6core6"
# Nothing Debian does not have: the X11 platform is in libqt6gui6, which the program links.
check "it depends on no qt6-qpa-plugins" sh -c "! dpkg-deb -f '$deb' Depends | grep -q qt6-qpa-plugins"
# The default custom action calls vipsthumbnail, and custom actions run in zsh.
for package in zsh libvips-tools xdg-utils; do
  check "it recommends $package" sh -c "dpkg-deb -f '$deb' Recommends | tr -d ' ' | tr ',' '\n' | grep -qx $package"
done
check "it suggests qt6-wayland" sh -c "dpkg-deb -f '$deb' Suggests | grep -qw qt6-wayland"
check "its maintainer is the project's own address" sh -c "dpkg-deb -f '$deb' Maintainer | grep -q '@lumbrel.org>'"
# A module nobody links needs no ldconfig; its scripts would also leave the package in the rc state
# after apt remove.
dpkg-deb -e "$deb" "$work/control"
for script in preinst postinst prerm postrm triggers; do
  check "it has no $script" test ! -e "$work/control/$script"
done
# The program loads its libvips module from a private folder below lib/; none but that one module.
module=$(grep -x '/usr/lib/.*/lumbrel-vips\.so' "$work/list")
check "it holds the libvips module once" test "$(echo "$module" | grep -c .)" = 1

check "it unpacks" dpkg-deb -x "$deb" "$work/root"
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
check "the unpacked program says its version without a display" \
  test "$(env -u DISPLAY -u WAYLAND_DISPLAY "$work/root/usr/bin/lumbrel" --version)" = "lumbrel $version"
# The program finds its libvips module beside it, as in the build tree.
check "the module sits where the program looks for it" test -f "$work/root$module"
# A QStringLiteral: UTF-16 in the program.
check "and the program looks there" sh -c "strings -el '$work/root/usr/bin/lumbrel' | grep -qxF '..${module#/usr}'"
check "the program is stripped" sh -c "! file '$work/root/usr/bin/lumbrel' | grep -q 'not stripped'"

if command -v lintian >/dev/null; then
  lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1
  sed 's/^/     /' "$work/lintian.log" | grep -v 'running with root privileges'
  check "lintian finds no error" not_grep '^E:' "$work/lintian.log"
  # A warning is a fault of the package too: lintian runs before every release.
  check "lintian finds no warning" not_grep '^W:' "$work/lintian.log"
else
  echo "skip - lintian is not installed"
fi
if command -v desktop-file-validate >/dev/null; then
  check "the desktop entry is valid" desktop-file-validate "$work/root/usr/share/applications/lumbrel.desktop"
else
  echo "skip - desktop-file-validate is not installed"
fi
if command -v appstreamcli >/dev/null; then
  check "the metainfo is valid" appstreamcli validate --no-net "$work/root/usr/share/metainfo/org.lumbrel.Lumbrel.metainfo.xml"
else
  echo "skip - appstreamcli is not installed"
fi

[ "$failed" -eq 0 ] && echo "all passed"
[ "$failed" -eq 0 ]
