#!/usr/bin/env bash
# Starts the real program in a real X server as a file manager's "Open with" does, with files and a
# folder on its command line, and checks that the list holds them in that order: Start Joining must
# join exactly those pictures, pixel for pixel.
# Usage: open_files_test.sh PROGRAM PICTURE_TOOL
set -euo pipefail
program=${1:?usage: open_files_test.sh PROGRAM PICTURE_TOOL}
tool=${2:?usage: open_files_test.sh PROGRAM PICTURE_TOOL}
source "$(dirname "$0")/x_program.sh"
x_program_begin
"$tool" make "$work/pictures" 2>/dev/null
# A file, then a folder, as paths relative to the folder the program starts in.
x_program_start "$program" pictures/c-third.png pictures/
echo "window \"Corvalith\" is up"

click 268 548 # Start Joining
box=$(wait_for_window Corvalith)
[[ -f "$work/out/joined.png" ]] || fail "Done. came without joined.png"
"$tool" check-files "$work/out/joined.png" left-to-right "$work/pictures/c-third.png" \
    "$work/pictures/a-first.png" "$work/pictures/b-second.png" "$work/pictures/c-third.png" 2>/dev/null ||
    fail "joined.png is not the named file followed by the folder's pictures"
echo "the window opened with the named file and the folder's pictures, in that order"
