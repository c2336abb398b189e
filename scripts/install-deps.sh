#!/usr/bin/env bash
# Installs, from Debian's packages only, everything Lumbrel needs to build, run and test.
# Idempotent: packages already present are skipped, and apt is not touched when nothing is missing.
#   install-deps.sh [--release]   --release: also what scripts/fresh-debian.sh needs
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config git clang-format ccache
  qt6-base-dev qt6-base-dev-tools libqt6svg6 qt6-svg-dev qt6-image-formats-plugins
  # translations: lupdate and lrelease, and Qt's own texts in the user's language
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libvips-dev libvips-tools libheif-dev libheif1 libdeflate-dev zlib1g-dev
  libx11-dev libxi-dev libxfixes-dev libxtst-dev
  libxcb1-dev libxcb-xfixes0-dev libxcb-xinput-dev libxcb-keysyms1-dev libxcb-xtest0-dev libxcb-shape0-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev googletest libbenchmark-dev libheif-examples
  # a font whose lines are taller than DejaVu's
  fonts-urw-base35
  # run time
  zsh shared-mime-info hicolor-icon-theme adwaita-icon-theme fonts-dejavu-core
  xdg-utils dbus-x11 libxcb-cursor0
  # the virtual desktop used by `make run` on a server and by the end-to-end tests
  xvfb openbox trayer xdotool xclip x11-xserver-utils x11-utils imagemagick python3
  # the clipboard history's peer in the benchmark
  copyq
  # archives read back by the tests of the zip writer, and its peers in the benchmark
  unzip zip p7zip-full pigz
  # a Wayland session with Xwayland, for the end-to-end test of the platform choice
  weston xwayland qt6-wayland
  # other programs the end-to-end tests run against: a file manager, a clipboard owner in Python
  pcmanfm python3-xlib
  # a FUSE share that stops answering, for the end-to-end test of a drawer on it
  fuse3 python3-fuse
  # a screen reader's view through AT-SPI: the accessibility bus and its Python bindings
  at-spi2-core python3-pyatspi
  # a fake desktop portal on a private session bus, for the portal's global shortcuts
  python3-dbus python3-gi dbus-daemon
  # the package: its PNG icons drawn from the SVG, and the checks its test runs
  librsvg2-bin lintian desktop-file-utils appstream
  # the fuzzers (libFuzzer is in clang's runtime libraries), and the build with clang
  clang libclang-rt-14-dev
  # make lint, and make test's look at the files changed since main
  clang-tidy
)
if [ "${1:-}" = --release ]; then
  # bare Debian roots for the check of a fresh machine before a release
  packages+=(debootstrap)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi

echo "Installing: ${missing[*]}"
# Through env, as sudo resets the environment: debconf must never stop an unattended run to ask.
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
