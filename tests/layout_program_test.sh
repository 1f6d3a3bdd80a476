#!/usr/bin/env bash
# Drives the real program in a real X server: loads the sample files (our test pictures in a copy of
# the program folder), opens Layout… with its own button, sets a gap and the middle alignment from the
# keyboard, accepts with Return (stored then), opens it again and cancels Restore Defaults with Esc
# (nothing changes), joins, and checks joined.png pixel by pixel.
set -euo pipefail
usage="usage: layout_program_test.sh PROGRAM PICTURE_TOOL"
program=${1:?$usage}
tool=${2:?$usage}
source "$(dirname "$0")/x_program.sh"
x_program_begin
x_program_samples "$program" "$tool"
x_program_start "$work/program/corvalith"

load_samples

click 436 320 # Layout…, right of the direction options
dialog=$(wait_for_window Layout)
stored() { # key=value: waits until the settings file holds it
    for _ in $(seq 100); do
        grep -qx "$1" "$work/config/Tarvelkin.ini" && return 0
        sleep 0.1
    done
    fail "$1 was not stored"
}
xdotool windowfocus --sync "$dialog"
xdotool key --clearmodifiers alt+g # the gap
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 50 12
xdotool key --clearmodifiers alt+a # the alignment
sleep 0.2
xdotool key --clearmodifiers Down # middle
sleep 0.2
# Return accepts the dialog (OK is its default button); a second one if a list had opened.
for _ in 1 2 3; do
    xdotool windowfocus --sync "$dialog" 2>/dev/null || break
    xdotool key --clearmodifiers Return
    for _ in $(seq 30); do
        xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$dialog" || break 2
        sleep 0.1
    done
done
wait_gone "$dialog"
stored Gap=12
stored Align=center

# Cancelled after Restore Defaults (Alt+D), the dialog leaves the options as they were.
click 436 320 # Layout…
dialog=$(wait_for_window Layout)
xdotool windowfocus --sync "$dialog"
xdotool key --clearmodifiers alt+d
sleep 0.3
xdotool key --clearmodifiers Escape
wait_gone "$dialog"
grep -qx 'Gap=12' "$work/config/Tarvelkin.ini" && grep -qx 'Align=center' "$work/config/Tarvelkin.ini" ||
    fail "cancelling the dialog changed the stored options"

click 268 548 # Start Joining
box=$(wait_for_window Corvalith)
[[ -f "$work/out/joined.png" ]] || fail "Done. came without joined.png"
answer "$box" Return
"$tool" check "$work/out/joined.png" "$work/program/Samples" left-to-right 12 center ||
    fail "joined.png is not the layout chosen in the dialog"
[[ ! -e "$work/out/joined.bmp" ]] || fail "joined.bmp was left in the output folder"
[[ -z "$(ls -A "$work/temp" | grep -i -e nconvert -e layout)" ]] || fail "working files were left behind"
kill -0 "$app_pid" || fail "the program ended"
echo "the real program joined the samples with the layout set in its dialog, every pixel as expected"
