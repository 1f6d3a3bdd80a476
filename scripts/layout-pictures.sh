#!/usr/bin/env bash
# Makes README's pictures of the layout options with the real program in a real X server: the main
# window, the Layout dialog over it, and the samples joined with each kind of layout, each result
# made by the program itself from the options stored in its settings file, then scaled down.
#     scripts/layout-pictures.sh BUILD_DIR [OUT_DIR]       (needs Xvfb, xdotool and ImageMagick)
set -euo pipefail
build=${1:?usage: layout-pictures.sh BUILD_DIR [OUT_DIR]}
out=${2:-$(dirname "$0")/../docs}
source "$(dirname "$0")/../tests/x_program.sh"
x_program_begin
cp -r "$build/program" "$work/program"

key() { xdotool windowfocus --sync "$1" && xdotool key --clearmodifiers "$2" && sleep 0.3; }

# Starts the program with the given layout keys, loads the samples; the window is $main.
start() {
    printf '[Corvalith]\nShowAgain=1\nOption1=%s\nOption2=%s\nOption6=1\nOption7=0\nText1=%s/\n%s\n' \
        "$1" "$2" "$work/out" "$3" >"$work/config/Tarvelkin.ini"
    x_program_start "$work/program/corvalith"
    click 400 265 # Load Sample/Example Files
    key "$(wait_for_window Corvalith)" Escape
}
stop() { kill "$app_pid"; wait "$app_pid" 2>/dev/null || true; }

# joins with the layout keys $3 (direction $1 $2) and keeps a copy $4 scaled to at most $5 wide
join() {
    start "$1" "$2" "$3"
    rm -f "$work/out/joined.png"
    click 268 548 # Start Joining
    key "$(wait_for_window Corvalith)" Return
    convert "$work/out/joined.png" -resize "$5x>" -strip "$out/$4"
    stop
}

start 1 0 $'Align=center\nGap=16\nBackground=#FFFFFF\nWrapAfter=3'
import -window "$main" "$out/corvalith-window.png"
click 436 320 # Layout…
dialog=$(wait_for_window Layout)
sleep 1.5 # the thumbnails arrive
import -window "$dialog" "$out/layout-dialog.png"
stop

join 1 0 $'Align=center\nGap=16\nBackground=#FFFFFF' layout-centre-gap.png 600
join 1 0 $'Align=end\nMargin=24\nBackground=#2B3A55' layout-bottom-margin.png 600
join 1 0 $'Align=center\nGap=16\nBackground=transparent' layout-transparent.png 600
join 1 0 $'CommonSize=largest\nGap=8\nBackground=#FFFFFF' layout-common-height.png 600
join 1 0 $'Align=center\nGap=12\nMargin=12\nBackground=#FFFFFF\nWrapAfter=3' layout-rows.png 480
join 0 1 $'CommonSize=pixels\nCommonSizePixels=320\nGap=8\nBackground=#FFFFFF\nWrapAfter=2' layout-columns.png 360
# A contact sheet: captions and frames, straight from the command line.
"$work/program/corvalith" --join -q -o "$work/sheet" --common-size 240 --wrap 3 --align center --gap 24 \
    --margin 24 --background '#E8ECF1' --caption stem --caption-size 18 --caption-colour '#2B3A55' \
    --border 4 --border-colour '#FFFFFF' --corner-radius 12 --shadow 6 "$work/program/Samples" >/dev/null
convert "$work/sheet/joined.png" -resize '700x>' -strip "$out/contact-sheet.png"
ls -la "$out"
cat "$work/app.log" >&2
