#!/usr/bin/env bash
# The list waits for a running join, in the real program in a real X server: loads many large
# pictures as the samples, starts the join top to bottom, clicks Clear List while it runs, and checks
# that joined.png holds every picture; then joins again to show the list was kept, and clears it.
set -euo pipefail
usage="usage: list_during_join_program_test.sh PROGRAM PICTURE_TOOL"
program=${1:?$usage}
tool=${2:?$usage}
source "$(dirname "$0")/x_program.sh"
x_program_begin
"$tool" make "$work/pictures" 8 1200 900
x_program_samples "$program" "$tool" "$work/pictures"
x_program_start "$work/program/corvalith"

load_samples

click 64 335 # Up and down (vertical)
click 268 548 # Start Joining
click 136 265 # Clear List, while the join runs
box=$(wait_for_window Corvalith)
[[ -f "$work/out/joined.png" ]] || fail "Done. came without joined.png"
answer "$box" Return
"$tool" check "$work/out/joined.png" "$work/program/Samples" top-to-bottom ||
    fail "joined.png does not hold every picture: Clear List cut the join short"

# The list is as it was: a second join writes joined.png anew, every picture again.
mv "$work/out/joined.png" "$work/first.png"
click 268 548 # Start Joining
box=$(wait_for_window Corvalith)
answer "$box" Return
[[ -f "$work/out/joined.png" ]] || fail "the list was emptied while the first join ran"
cmp -s "$work/out/joined.png" "$work/first.png" || fail "the second join differs from the first"

# Once the join has ended Clear List works: Start Joining then finds no files and writes nothing.
rm "$work/out/joined.png"
click 136 265 # Clear List
click 268 548 # Start Joining
box=$(wait_for_window Corvalith)
answer "$box" Return
[[ ! -e "$work/out/joined.png" ]] || fail "Clear List did not empty the list after the join"
kill -0 "$app_pid" || fail "the program ended"
echo "Clear List waited for the running join: every picture joined, and the list cleared afterwards"
