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
work=$(mktemp -d)
trap 'kill "${app_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

cp -r "$(dirname "$program")" "$work/program"
rm -rf "$work/program/Samples"
if [[ -n "$samples" ]]; then
    mkdir "$work/program/Samples"
    cp "$samples"/*.png "$work/program/Samples/"
else
    "$tool" make "$work/program/Samples"
fi
mkdir -p "$work/out" "$work/temp" "$work/config"
printf '[Corvalith]\nShowAgain=1\nOption1=1\nOption2=0\nOption6=1\nOption7=0\nText1=%s/\n' "$work/out" \
    >"$work/config/Tarvelkin.ini"

source "$(dirname "$0")/../scripts/xserver.sh"
start_xserver "$work" Xvfb -screen 0 1280x1024x24 -nolisten tcp
xvfb_pid=$xserver_pid
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY=$display

env -u QT_QPA_PLATFORM HOME="$work" XDG_CONFIG_HOME="$work/config" TEMP="$work/temp" QT_SCALE_FACTOR=1 \
    "$work/program/corvalith" >"$work/app.log" 2>&1 &
app_pid=$!

fail() {
    echo "FAIL: $*" >&2
    cat "$work/app.log" >&2
    exit 1
}

windows() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true; }

# Waits until a visible window titled $1 other than the main window shows, and prints its id.
wait_for_box() {
    for _ in $(seq 6000); do
        [[ -n "$(windows 'Application Error')" ]] && fail "an error report appeared"
        for id in $(windows "$1"); do
            [[ "$id" != "$main" ]] && { echo "$id"; return 0; }
        done
        sleep 0.1
    done
    fail "no box titled $1 appeared"
}

answer() { # window key
    xdotool windowfocus --sync "$1"
    xdotool key --clearmodifiers "$2"
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$1" || return 0
        sleep 0.1
    done
    fail "the box did not close on $2"
}

click() { # x y, in the main window's pixels
    xdotool mousemove --window "$main" "$1" "$2" click 1
}

main=""
for _ in $(seq 100); do
    main=$(windows Corvalith | head -n1)
    [[ -n "$main" ]] && break
    sleep 0.1
done
[[ -n "$main" ]] || fail "the main window did not appear"

click 400 265 # Load Sample/Example Files
box=$(wait_for_box Corvalith)
answer "$box" Escape # No: do not open the samples folder

join_and_check() { # layout
    if [[ "$1" == top-to-bottom ]]; then
        click 64 335 # Up and down (vertical)
    else
        click 64 312 # Left and right (horizontal)
    fi
    local started
    started=$(date +%s%N)
    click 268 548 # Start Joining
    box=$(wait_for_box Corvalith)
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
