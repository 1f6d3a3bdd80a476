#!/usr/bin/env bash
# A session that ends mid-join, in the real program in a real X server: the join stops at a picture
# gone from the list (its report box open, the working folder in use), then SIGTERM comes. The window
# must end as if closed by the user: status 143, the earlier joined.png byte for byte, and neither
# the join's working folder nor a hidden result left behind. What a join killed outright left in the
# output folder goes at the next start.
set -euo pipefail
usage="usage: ending_program_test.sh PROGRAM PICTURE_TOOL"
program=${1:?$usage}
tool=${2:?$usage}
source "$(dirname "$0")/x_program.sh"
x_program_begin
"$tool" make "$work/pictures" 4 400 300
x_program_samples "$program" "$tool" "$work/pictures"
x_program_start "$work/program/corvalith"
load_samples

cp "$work/pictures/p01.png" "$work/out/joined.png"
rm "$work/program/Samples/p04.png" # the last picture of the list
click 268 548                      # Start Joining
for _ in $(seq 600); do
    [[ -n "$(windows 'Application Error')" ]] && break
    sleep 0.1
done
[[ -n "$(windows 'Application Error')" ]] || fail "no report of the missing picture"
compgen -G "$work/temp/corvalith-*-run-*" >/dev/null || fail "the join has no working folder to leave behind"

kill -TERM "$app_pid"
status=0
for _ in $(seq 300); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "the program did not end on SIGTERM"
wait "$app_pid" || status=$?
app_pid=""
[[ $status -eq 143 ]] || fail "the program ended with status $status, not 143"
cmp -s "$work/out/joined.png" "$work/pictures/p01.png" || fail "the earlier joined.png changed"
leftovers=$(ls -A "$work/out" | grep -v '^joined\.png$' || true)
[[ -z "$leftovers" ]] || fail "left in the output folder: $leftovers"
compgen -G "$work/temp/corvalith-*" >/dev/null && fail "left in the temporary folder: $(ls -A "$work/temp")"

# A join killed outright leaves its hidden result in the output folder: the next start takes it away.
: >"$work/out/.corvalith-99999999-joined.bmp"
x_program_start "$work/program/corvalith"
[[ ! -e "$work/out/.corvalith-99999999-joined.bmp" ]] || fail "the next start kept a killed join's hidden result"
echo "SIGTERM mid-join ended the window cleanly: status 143, the earlier result kept, nothing left behind"
echo "and the next start took away what a killed join left in the output folder"
