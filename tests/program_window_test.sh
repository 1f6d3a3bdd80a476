#!/usr/bin/env bash
# Starts the built program in a real X server and checks that its main window appears.
set -euo pipefail
program=${1:?usage: program_window_test.sh PROGRAM}
work=$(mktemp -d)
trap 'kill "${app_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done

# A private home: the program's settings and temporary files stay in the throwaway folder.
mkdir -p "$work/config"
printf '[Corvalith]\nShowAgain=1\n' >"$work/config/Tarvelkin.ini"
env -u QT_QPA_PLATFORM DISPLAY="$display" HOME="$work" XDG_CONFIG_HOME="$work/config" \
    "$program" >"$work/app.log" 2>&1 &
app_pid=$!

for _ in $(seq 100); do
    if xwininfo -display "$display" -root -tree 2>/dev/null | grep -q '"Corvalith"'; then
        geometry=$(xwininfo -display "$display" -name Corvalith)
        width=$(awk '/Width:/ {print $2}' <<<"$geometry")
        height=$(awk '/Height:/ {print $2}' <<<"$geometry")
        if [[ "$width" == 536 && "$height" == 605 ]]; then
            echo "window \"Corvalith\" is up at ${width}x${height}"
            exit 0
        fi
        echo "window \"Corvalith\" has the wrong size: ${width}x${height}" >&2
        exit 1
    fi
    sleep 0.1
done
echo "no window titled Corvalith appeared" >&2
cat "$work/app.log" >&2
exit 1
