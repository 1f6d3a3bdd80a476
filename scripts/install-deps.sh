#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Corvalith need, when missing.
# Usage: scripts/install-deps.sh [extra packages...]
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config git
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
    libpng-dev zlib1g-dev libdeflate-dev libjpeg62-turbo-dev liblcms2-dev liblcms2-2
    libwebp-dev libgif-dev libtiff-dev libtiff6 libheif-dev libheif1
    fonts-liberation
    xvfb xauth x11-utils xdotool
    tigervnc-standalone-server novnc websockify iproute2 procps
    clang-format universal-ctags
    desktop-file-utils appstream dpkg-dev file imagemagick
    man-db bsdextrautils
    "$@"
)

# Where libheif keeps its codecs in plugins of their own (newer releases), the converter needs the
# HEIC and AVIF decoders and its tests the encoders; older releases build them into libheif1.
for plugin in libheif-plugin-libde265 libheif-plugin-dav1d libheif-plugin-x265 libheif-plugin-aomenc; do
    if apt-cache show "$plugin" >/dev/null 2>&1; then packages+=("$plugin"); fi
done

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [[ "$status" == installed ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
