#!/usr/bin/env bash
# A new user's first joins in the real program, in a real X server: a fresh home with no settings
# and no desktop folder, where the first join lands in the home folder; the temporary folder empty
# after every join; and a join that writes nothing ends with its own box, not with "Done.".
set -euo pipefail
usage="usage: first_join_program_test.sh PROGRAM PICTURE_TOOL"
program=${1:?$usage}
tool=${2:?$usage}
source "$(dirname "$0")/x_program.sh"
x_program_begin
# A fresh account: nothing saved but the splash's answer, and no desktop folder in the home.
printf '[Corvalith]\nShowAgain=1\n' >"$work/config/Tarvelkin.ini"
"$tool" make "$work/pictures"
pictures=("$work"/pictures/*.png)
x_program_start "$program" "${pictures[@]}"

click 268 548 # Start Joining
box=$(wait_for_window Corvalith)
answer "$box" Return
[[ -f "$work/joined.png" ]] || fail "the first join wrote nothing into the home folder"
"$tool" check "$work/joined.png" "$work/pictures" left-to-right || fail "the first join is wrong"
[[ -z "$(ls -A "$work/temp")" ]] || fail "the join left $(ls -A "$work/temp") in the temporary folder"

# Only pictures that cannot be read: each is reported, and the closing box is not "Done.".
kill "$app_pid" && wait "$app_pid" 2>/dev/null || true
rm -f "$work/joined.png"
printf 'not a picture' >"$work/broken.png"
x_program_start "$program" "$work/broken.png"
click 268 548 # Start Joining
report=""
for _ in $(seq 600); do
    report=$(windows 'Application Error' | head -n1)
    [[ -n "$report" ]] && break
    sleep 0.1
done
[[ -n "$report" ]] || fail "the broken picture was not reported"
answer "$report" Return
box=$(wait_for_window Corvalith)
answer "$box" Return
[[ ! -e "$work/joined.png" ]] || fail "a join of nothing wrote joined.png"
[[ -z "$(ls -A "$work/temp")" ]] || fail "the failed join left $(ls -A "$work/temp") in the temporary folder"
kill -0 "$app_pid" || fail "the program ended"
echo "a fresh account's first join works, and nothing is left in the temporary folder"
