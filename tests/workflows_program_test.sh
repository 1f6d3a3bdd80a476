#!/usr/bin/env bash
# Watch Folder… and saved lists in the real program in a real X server: five scrolling shots copied
# one by one into a watched folder, with stitching on, make the page; the list saved with Ctrl+S and
# opened in a fresh start (as a file manager opens a .corvalith) joins to the same bytes, and so does
# `corvalith --join --project`.
set -euo pipefail
usage="usage: workflows_program_test.sh PROGRAM PICTURE_TOOL"
program=${1:?$usage}
tool=${2:?$usage}
source "$(dirname "$0")/x_program.sh"
x_program_begin
settings() { # the options of a first start: top to bottom, stitched, into $work/out/
    printf '[Corvalith]\nShowAgain=1\nOption1=0\nOption2=1\nOption6=1\nOption7=0\nStitch=True\nText1=%s/\n' \
        "$work/out" >"$work/config/Tarvelkin.ini"
}
settings
"$tool" make-shots "$work/shots" 5
mkdir "$work/inbox"
x_program_start "$program"

click 100 68 # the list has the keyboard focus
sleep 0.3
xdotool key --clearmodifiers shift+F10
sleep 0.5
xdotool key --clearmodifiers w # Watch Folder…
picker=$(wait_for_window "Please select the folder to watch:")
xdotool windowfocus --sync "$picker"
xdotool type --delay 5 "$work/inbox"
xdotool key --clearmodifiers Return
wait_gone "$picker"
for _ in $(seq 100); do # the title reaches the X server a moment after the picker closes
    title=$(xdotool getwindowname "$main")
    [[ "$title" == "Corvalith — watching ~/inbox" ]] && break
    sleep 0.1
done
[[ "$title" == "Corvalith — watching ~/inbox" ]] || fail "the window's title is '$title' while watching"

for i in 1 2 3 4 5; do
    cp "$work/shots/shot-$i.png" "$work/inbox/"
    sleep 1
done
sleep 3 # the last shot taken once unchanged for a moment

click 100 68
sleep 0.3
xdotool key --clearmodifiers ctrl+s # Save List…
saver=$(wait_for_window "Save List")
# Without a window manager the keys go where the X server's focus is, which the program moves to a
# new dialog only after it has mapped it: a slow (sanitized) program would lose the first letters.
xdotool windowfocus --sync "$saver"
xdotool type --delay 5 "$work/page"
xdotool key --clearmodifiers Return
wait_gone "$saver"
for _ in $(seq 100); do [[ -f "$work/page.corvalith" ]] && break; sleep 0.1; done
[[ -f "$work/page.corvalith" ]] ||
    fail "Save List wrote no page.corvalith; windows: $(for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        xdotool getwindowname "$id"; done | tr '\n' '|'); new files: $(cd "$work" && find . -maxdepth 2 -newer config/Tarvelkin.ini | tr '\n' ' ')"
rows=$(grep -c '"inbox/shot-[1-5].png"' "$work/page.corvalith" || true)
[[ "$rows" == 5 ]] || fail "the saved list holds $rows of the five shots: $(cat "$work/page.corvalith")"

click 100 68 # back to the list, which the save dialog had taken the focus from
sleep 0.3
xdotool key --clearmodifiers ctrl+Return # Start Joining
box=$(wait_for_window Corvalith)
answer "$box" Return
[[ -f "$work/out/joined.png" ]] || fail "the join wrote no joined.png"
file "$work/out/joined.png" | grep -q "PNG image data, 200 x 1200," ||
    fail "the five shots did not make the 1200 px page: $(file "$work/out/joined.png")"
mv "$work/out/joined.png" "$work/watched.png"
(cd "$work" && env -u DISPLAY "$program" --join -q --stitch --vertical -o direct/ shots/shot-{1,2,3,4,5}.png >/dev/null)
cmp "$work/watched.png" "$work/direct/joined.png" || fail "the watched page differs from the shots joined directly"
(cd "$work" && env -u DISPLAY "$program" --join -q --project page.corvalith -o replayed/ >/dev/null)
cmp "$work/watched.png" "$work/replayed/joined.png" || fail "--project gave another result"

# A fresh start with the document, as a file manager opens it, gives the same list, options and result.
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
printf '[Corvalith]\nShowAgain=1\nText1=%s/\n' "$work/elsewhere" >"$work/config/Tarvelkin.ini"
x_program_start "$program" "$work/page.corvalith"
click 100 68
sleep 0.3
xdotool key --clearmodifiers ctrl+Return
box=$(wait_for_window Corvalith)
answer "$box" Return
cmp "$work/watched.png" "$work/out/joined.png" || fail "the opened list joined to another result"
kill -0 "$app_pid" || fail "the program ended"
echo "a watched folder made the page, and its saved list gave the same bytes in the window and with --project"
