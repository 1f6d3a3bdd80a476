#!/usr/bin/env bash
# Drives the list's keyboard commands in the real program in a real X server: loads the sample files
# (our test pictures in a copy of the program folder), opens the list's context menu with Shift+F10
# and reverses the list with its R key, starts the join with Ctrl+Return, and checks joined.png pixel
# by pixel against the pictures in reverse name order.
set -euo pipefail
usage="usage: list_keys_program_test.sh PROGRAM PICTURE_TOOL"
program=${1:?$usage}
tool=${2:?$usage}
source "$(dirname "$0")/x_program.sh"
x_program_begin
x_program_samples "$program" "$tool"
x_program_start "$work/program/corvalith"

load_samples

click 100 68 # the first row of the list: the list has the keyboard focus
sleep 0.3
xdotool key --clearmodifiers shift+F10
sleep 0.5
xdotool key --clearmodifiers r # Reverse Order
sleep 0.3
xdotool key --clearmodifiers ctrl+Return # Start Joining
box=$(wait_for_window Corvalith)
[[ -f "$work/out/joined.png" ]] || fail "Done. came without joined.png"
answer "$box" Return
"$tool" check "$work/out/joined.png" "$work/program/Samples" left-to-right reversed ||
    fail "joined.png is not the samples in reverse order"
kill -0 "$app_pid" || fail "the program ended"
echo "the real program reversed its list from the context menu and joined it on Ctrl+Return"
