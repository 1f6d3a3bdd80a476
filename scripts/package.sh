#!/usr/bin/env bash
# Builds the Debian package of Corvalith: build/package/corvalith_<version>_<arch>.deb.
# Install it with: sudo apt install ./build/package/corvalith_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=build/package
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DCORVALITH_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
rm -f "$build"/corvalith_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/corvalith_*.deb
