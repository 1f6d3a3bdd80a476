#!/usr/bin/env bash
# Installs the packages that building, running and testing Corvalith need, when missing, with apt.
# Every name is one that Debian 12 (bookworm) and Ubuntu 24.04 (noble) both have.
# Usage: scripts/install-deps.sh [extra packages...]
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config git
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
    libpng-dev zlib1g-dev libdeflate-dev libjpeg-dev liblcms2-dev liblcms2-2
    fonts-liberation
    xvfb xauth x11-utils xdotool
    tigervnc-standalone-server novnc websockify iproute2 procps
    clang-format-14 universal-ctags
    desktop-file-utils appstream dpkg-dev file imagemagick
    man-db bsdextrautils
    "$@"
)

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
