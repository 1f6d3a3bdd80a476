#!/usr/bin/env bash
# Installs the packages that building, running and testing Corvalith need, when missing, with apt.
# Every name is one that Debian 12 (bookworm) and Ubuntu 24.04 (noble) both have.
# Usage: scripts/install-deps.sh [extra packages...]
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config git
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n qt6-wayland
    libpng-dev zlib1g-dev libdeflate-dev libjpeg-dev liblcms2-dev liblcms2-2
    libwebp-dev libgif-dev libtiff-dev libtiff6 libheif-dev libheif1
    fonts-liberation fonts-liberation2 fonts-dejavu-core xdg-utils
    xvfb xauth x11-utils xdotool weston
    tigervnc-standalone-server novnc websockify iproute2 procps
    clang-format-14 universal-ctags clang
    desktop-file-utils shared-mime-info appstream dpkg-dev file imagemagick
    man-db bsdextrautils
    "$@"
)

# clang's AddressSanitizer and UndefinedBehaviorSanitizer runtime, which ./test's sanitizer pass
# links, comes in a package of its own (libclang-rt-14-dev on Debian 12); the unversioned
# libclang-rt-dev names the one of the default clang.
add_clang_runtime() {
    if apt-cache show libclang-rt-dev >/dev/null 2>&1; then packages+=(libclang-rt-dev); fi
}

# Where libheif keeps its codecs in plugins of their own (newer releases), the converter needs the
# HEIC and AVIF decoders and its tests the encoders; older releases build them into libheif1.
add_heif_plugins() {
    local plugin
    for plugin in libheif-plugin-libde265 libheif-plugin-dav1d libheif-plugin-x265 libheif-plugin-aomenc; do
        if apt-cache show "$plugin" >/dev/null 2>&1; then packages+=("$plugin"); fi
    done
}

find_missing() {
    missing=()
    local package status
    for package in "${packages[@]}"; do
        status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
        [[ "$status" == installed ]] || missing+=("$package")
    done
}

add_heif_plugins
add_clang_runtime
find_missing
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
# On a machine whose package lists were empty the plugins are known only now.
add_heif_plugins
add_clang_runtime
find_missing
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
