#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing on a Debian machine, builds, then starts the game ("run") or
# runs every test ("test").
set -eu
cd "$(dirname "$0")/.."
PACKAGES="cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
  libsdl2-ttf-dev libpng-dev libx11-dev libxss-dev fonts-comic-neue libbox2d-dev
  nlohmann-json3-dev librsvg2-bin
  libgtest-dev libgmock-dev zenity desktop-file-utils appstream
  xvfb xauth xdotool x11-utils imagemagick openbox libgl1-mesa-dri man-db clang-format"
missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO=sudo
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi
case "${1:-run}" in
    run)
        cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DNUMBOLO_TESTS=OFF
        cmake --build build/release
        exec build/release/numbolo
        ;;
    test)
        cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNUMBOLO_SANITIZE=ON -DNUMBOLO_WERROR=ON
        cmake --build build/test
        ctest --test-dir build/test --output-on-failure -j "$(nproc)"
        ;;
    *)
        echo "usage: tools/setup.sh [run|test]" >&2
        exit 2
        ;;
esac
