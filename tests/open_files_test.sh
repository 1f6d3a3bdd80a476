#!/usr/bin/env bash
# Starts the real program in a real X server as a file manager's "Open with" does, with files and a
# folder on its command line, and checks that the list holds them in that order: Start Joining must
# join exactly those pictures, pixel for pixel.
# Usage: open_files_test.sh PROGRAM PICTURE_TOOL
set -euo pipefail
program=${1:?usage: open_files_test.sh PROGRAM PICTURE_TOOL}
tool=${2:?usage: open_files_test.sh PROGRAM PICTURE_TOOL}
work=$(mktemp -d)
trap 'kill "${app_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

"$tool" make "$work/pictures" 2>/dev/null
mkdir -p "$work/out" "$work/temp" "$work/config"
printf '[Corvalith]\nShowAgain=1\nOption1=1\nOption2=0\nOption6=1\nOption7=0\nText1=%s/\n' "$work/out" \
    >"$work/config/Tarvelkin.ini"

source "$(dirname "$0")/../scripts/xserver.sh"
start_xserver "$work" Xvfb -screen 0 1280x1024x24 -nolisten tcp
xvfb_pid=$xserver_pid
export DISPLAY=$display

# A file, then a folder, as paths relative to the folder the program starts in.
(cd "$work" && env -u QT_QPA_PLATFORM HOME="$work" XDG_CONFIG_HOME="$work/config" TEMP="$work/temp" \
    QT_SCALE_FACTOR=1 "$program" pictures/c-third.png pictures/ >"$work/app.log" 2>&1) &
app_pid=$!

fail() {
    echo "FAIL: $*" >&2
    cat "$work/app.log" >&2
    exit 1
}
windows() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true; }

main=""
for _ in $(seq 100); do
    main=$(windows Corvalith | head -n 1)
    [[ -n "$main" ]] && break
    sleep 0.1
done
[[ -n "$main" ]] || fail "the main window did not appear"
echo "window \"Corvalith\" is up"

xdotool mousemove --window "$main" 268 548 click 1 # Start Joining
box=""
for _ in $(seq 600); do
    [[ -n "$(windows 'Application Error')" ]] && fail "an error report appeared"
    for id in $(windows Corvalith); do [[ "$id" != "$main" ]] && box=$id; done
    [[ -n "$box" ]] && break
    sleep 0.1
done
[[ -n "$box" ]] || fail "no \"Done.\" box appeared: was the list empty?"
[[ -f "$work/out/joined.png" ]] || fail "Done. came without joined.png"
"$tool" check-files "$work/out/joined.png" left-to-right "$work/pictures/c-third.png" \
    "$work/pictures/a-first.png" "$work/pictures/b-second.png" "$work/pictures/c-third.png" 2>/dev/null ||
    fail "joined.png is not the named file followed by the folder's pictures"
echo "the window opened with the named file and the folder's pictures, in that order"
