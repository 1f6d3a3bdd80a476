#!/usr/bin/env bash
# Starts the program in a real X server and checks that its main window appears.
# Usage: program_window_test.sh [--skinned] [--screenshot FILE] [--setting KEY=VALUE]... [--wm-class CLASS] PROGRAM
#   --skinned          the window must wear the skin of its program folder: proof that the program
#                      found its folder (the unskinned window is white)
#   --screenshot FILE  also saves a picture of the window as PNG
#   --setting K=V      starts with this option in the settings file
#   --wm-class CLASS   the window's X class must be CLASS (docks match it to the menu entry)
set -euo pipefail
skinned=0
screenshot=
settings=()
wm_class=
while [[ $# -gt 1 ]]; do
    case "$1" in
    --skinned) skinned=1 ;;
    --screenshot) screenshot=$2; shift ;;
    --setting) settings+=("$2"); shift ;;
    --wm-class) wm_class=$2; shift ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
program=${1:?usage: program_window_test.sh [--skinned] [--screenshot FILE] [--setting KEY=VALUE]... [--wm-class CLASS] PROGRAM}
work=$(mktemp -d)
trap 'kill "${app_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

source "$(dirname "$0")/../scripts/xserver.sh"
start_xserver "$work" Xvfb -screen 0 1280x1024x24 -nolisten tcp
xvfb_pid=$xserver_pid

# A private home: the program's settings and temporary files stay in the throwaway folder.
mkdir -p "$work/config"
printf '[Corvalith]\nShowAgain=1\n' >"$work/config/Tarvelkin.ini"
[[ ${#settings[@]} -eq 0 ]] || printf '%s\n' "${settings[@]}" >>"$work/config/Tarvelkin.ini"
env -u QT_QPA_PLATFORM DISPLAY="$display" HOME="$work" XDG_CONFIG_HOME="$work/config" TMPDIR="$work" \
    "$program" >"$work/app.log" 2>&1 &
app_pid=$!

for _ in $(seq 100); do
    if xwininfo -display "$display" -root -tree 2>/dev/null | grep -q '"Corvalith"'; then
        geometry=$(xwininfo -display "$display" -name Corvalith)
        width=$(awk '/Width:/ {print $2}' <<<"$geometry")
        height=$(awk '/Height:/ {print $2}' <<<"$geometry")
        if [[ "$width" != 536 || "$height" != 605 ]]; then
            echo "window \"Corvalith\" has the wrong size: ${width}x${height}" >&2
            exit 1
        fi
        echo "window \"Corvalith\" is up at ${width}x${height}"
        window=$(awk '/Window id:/ {print $4}' <<<"$geometry")
        if [[ -n "$wm_class" ]]; then
            class=$(xprop -display "$display" -id "$window" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
            if [[ "$class" != "$wm_class" ]]; then
                echo "the window's class is '$class', the menu entry expects '$wm_class'" >&2
                exit 1
            fi
            echo "the window's class is $class"
        fi
        if [[ $skinned == 1 || -n "$screenshot" ]]; then
            sleep 1 # let the first paint finish
            import -display "$display" -window "$window" "$work/window.png"
        fi
        if [[ $skinned == 1 ]]; then
            # Below the progress bar only the window's own background shows.
            pixel=$(import -display "$display" -window "$window" -crop 1x1+4+600 txt:- | tail -n 1)
            if grep -qi '#FFFFFF' <<<"$pixel"; then
                echo "the window is white: the program did not find the skin in its program folder" >&2
                exit 1
            fi
            echo "the window wears its skin (background $(grep -o '#[0-9A-Fa-f]\{6\}' <<<"$pixel"))"
        fi
        [[ -z "$screenshot" ]] || cp "$work/window.png" "$screenshot"
        exit 0
    fi
    if ! kill -0 "$app_pid" 2>/dev/null; then break; fi
    sleep 0.1
done
echo "no window titled Corvalith appeared" >&2
cat "$work/app.log" >&2
exit 1
