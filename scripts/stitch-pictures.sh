#!/usr/bin/env bash
# Makes README's before and after of stitching: three small screenshots of a scrolling feed (drawn by
# the stitch benchmark's own renderer), joined top to bottom as they are and stitched, each result
# made by the real program from the command line.
#     scripts/stitch-pictures.sh BUILD_DIR [OUT_DIR]       (builds stitch_join_bench in BUILD_DIR)
set -euo pipefail
build=${1:?usage: stitch-pictures.sh BUILD_DIR [OUT_DIR]}
out=${2:-$(dirname "$0")/../docs}
cmake --build "$build" --target corvalith stitch_join_bench >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/stitch_join_bench" shots "$work/shots" 3 270 585 300 >/dev/null
corvalith=$(find "$build" -maxdepth 2 -type f -name corvalith -perm -u+x | head -n 1)
"$corvalith" --join --vertical -q -o "$work/plain" "$work"/shots/*.png >/dev/null
"$corvalith" --join --vertical --stitch -q -o "$work/stitched" "$work"/shots/*.png >/dev/null
cp "$work/plain/joined.png" "$out/stitch-before.png"
cp "$work/stitched/joined.png" "$out/stitch-after.png"
ls -la "$out"/stitch-*.png
