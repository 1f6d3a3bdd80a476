#!/usr/bin/env bash
# Drives the real program in a real X server through its own buttons: loads the sample files (our
# test pictures in a copy of the program folder), answers No to opening their folder, starts the
# join, answers "Done.", and checks joined.png pixel by pixel; then again top to bottom.
set -euo pipefail
# Optionally: a folder of PNGs to join instead of the tool's pictures, and the layouts to run.
usage="usage: join_program_test.sh PROGRAM PICTURE_TOOL [SAMPLES_FOLDER [LAYOUT...]]"
program=${1:?$usage}
tool=${2:?$usage}
samples=${3:-}
layouts=("${@:4}")
[[ ${#layouts[@]} -gt 0 ]] || layouts=(left-to-right top-to-bottom)
source "$(dirname "$0")/x_program.sh"
x_program_begin
x_program_samples "$program" "$tool" "$samples"
x_program_start "$work/program/corvalith"

load_samples

join_and_check() { # layout
    if [[ "$1" == top-to-bottom ]]; then
        click 64 335 # Up and down (vertical)
    else
        click 64 312 # Left and right (horizontal)
    fi
    local started
    started=$(date +%s%N)
    click 268 548 # Start Joining
    box=$(wait_for_window Corvalith)
    [[ -f "$work/out/joined.png" ]] || fail "Done. came without joined.png"
    echo "$1: Done. after $((($(date +%s%N) - started) / 1000000)) ms"
    answer "$box" Return
    "$tool" check "$work/out/joined.png" "$work/program/Samples" "$1" || fail "joined.png is wrong ($1)"
    [[ ! -e "$work/out/joined.bmp" ]] || fail "joined.bmp was left in the output folder"
    [[ -z "$(ls "$work/temp" | grep -i nconvert)" ]] || fail "the converter was left in the temporary folder"
}

for layout in "${layouts[@]}"; do
    join_and_check "$layout"
done
kill -0 "$app_pid" || fail "the program ended"
echo "the real program joined the samples (${layouts[*]}), every pixel as expected"
