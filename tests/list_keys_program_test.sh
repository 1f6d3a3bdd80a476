#!/usr/bin/env bash
# Drives the list's keyboard commands in the real program in a real X server: loads the sample files
# (our test pictures in a copy of the program folder), opens the list's context menu with Shift+F10
# and reverses the list with its R key, starts the join with Ctrl+Return, and checks joined.png pixel
# by pixel against the pictures in reverse name order.
set -euo pipefail
usage="usage: list_keys_program_test.sh PROGRAM PICTURE_TOOL"
program=${1:?$usage}
tool=${2:?$usage}
samples=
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

click 100 68 # the first row of the list: the list has the keyboard focus
sleep 0.3
xdotool key --clearmodifiers shift+F10
sleep 0.5
xdotool key --clearmodifiers r # Reverse Order
sleep 0.3
xdotool key --clearmodifiers ctrl+Return # Start Joining
box=$(wait_for_box Corvalith)
[[ -f "$work/out/joined.png" ]] || fail "Done. came without joined.png"
answer "$box" Return
"$tool" check "$work/out/joined.png" "$work/program/Samples" left-to-right reversed ||
    fail "joined.png is not the samples in reverse order"
kill -0 "$app_pid" || fail "the program ended"
echo "the real program reversed its list from the context menu and joined it on Ctrl+Return"
