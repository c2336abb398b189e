#!/usr/bin/env bash
# Installs, from Debian's packages only, everything Lumbrel needs to build, run and test.
# Idempotent: packages already present are skipped, and apt is not touched when nothing is missing.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config git clang-format ccache
  qt6-base-dev qt6-base-dev-tools libqt6svg6 qt6-svg-dev qt6-image-formats-plugins
  libvips-dev libvips-tools libheif-dev libheif1 libdeflate-dev zlib1g-dev
  libx11-dev libxi-dev libxfixes-dev libxtst-dev
  libxcb1-dev libxcb-xfixes0-dev libxcb-xinput-dev libxcb-keysyms1-dev libxcb-xtest0-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev googletest libbenchmark-dev libheif-examples
  # a font whose lines are taller than DejaVu's
  fonts-urw-base35
  # run time
  zsh shared-mime-info hicolor-icon-theme adwaita-icon-theme fonts-dejavu-core
  xdg-utils dbus-x11 libxcb-cursor0
  # the virtual desktop used by `make run` on a server and by the end-to-end tests
  xvfb openbox trayer xdotool xclip x11-xserver-utils x11-utils imagemagick python3
  # archives read back by the tests of the zip writer, and its peers in the benchmark
  unzip zip p7zip-full pigz
  # a Wayland session with Xwayland, for the end-to-end test of the platform choice
  weston xwayland qt6-wayland
  # other programs the end-to-end tests run against: a file manager, a clipboard owner in Python
  pcmanfm python3-xlib
  # the package: its PNG icons drawn from the SVG, and the checks its test runs
  librsvg2-bin lintian desktop-file-utils appstream
)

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
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
