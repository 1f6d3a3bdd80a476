#!/usr/bin/env bash
# --copy in a real X server: the single result of a join from the command line is on the clipboard as
# a picture of the result's size while the run serves it, and the run then ends by itself.
set -euo pipefail
usage="usage: copy_program_test.sh PROGRAM PICTURE_TOOL"
program=${1:?$usage}
tool=${2:?$usage}
source "$(dirname "$0")/x_program.sh"
x_program_begin
"$tool" make "$work/pictures" 2>/dev/null
mkdir -m 700 "$work/runtime"
(cd "$work" && exec env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work/runtime" HOME="$work" \
    XDG_CONFIG_HOME="$work/config" TEMP="$work/temp" "$program" --join --copy -o out pictures/a-first.png pictures/b-second.png \
    >"$work/app.out" 2>"$work/app.log") &
app_pid=$!
size=""
for _ in $(seq 300); do
    size=$("$tool" clipboard-size 2>/dev/null)
    [[ $size == 180x80 ]] && break
    kill -0 "$app_pid" 2>/dev/null || fail "the run ended without the result on the clipboard ($size)"
    sleep 0.1
done
[[ $size == 180x80 ]] || fail "the clipboard holds $size, not the 180x80 result"
echo "the 180x80 result is on the clipboard"
status=0
wait "$app_pid" || status=$?
[[ $status == 0 ]] || fail "the run ended with status $status"
[[ "$(cat "$work/app.out")" == "out/joined.png" ]] || fail "the run did not name its result"
[[ ! -s "$work/app.log" ]] || fail "the run reported a problem"
echo "the run ended by itself with status 0"
