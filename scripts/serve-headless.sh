#!/usr/bin/env bash
# Shows a program's window on a machine without a display, to this machine only: an X server with a
# built-in VNC server that accepts connections from loopback alone (TigerVNC's Xvnc -localhost), and
# noVNC through websockify on 127.0.0.1 for a browser. The program runs on it as an ordinary X
# client. Ctrl+C, or the program ending (its window closed), stops every process started here.
# Usage: serve-headless.sh PROGRAM [ARGS...]
# Ports: CORVALITH_VNC_PORT (default 5900) and CORVALITH_WEB_PORT (default 6080).
set -euo pipefail
program=${1:?usage: serve-headless.sh PROGRAM [ARGS...]}
shift
here=$(cd "$(dirname "$0")" && pwd)
vnc_port=${CORVALITH_VNC_PORT:-5900}
web_port=${CORVALITH_WEB_PORT:-6080}
novnc=/usr/share/novnc

work=$(mktemp -d)
pids=()
stop_all() {
    trap - EXIT INT TERM HUP
    [[ ${#pids[@]} -eq 0 ]] || kill "${pids[@]}" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap stop_all EXIT
trap 'exit 130' INT TERM HUP

source "$here/xserver.sh"
# No password: nothing but this machine can connect, and no X client over TCP at all.
start_xserver "$work" Xvnc -localhost -interface 127.0.0.1 -rfbport "$vnc_port" -SecurityTypes None \
    -geometry 1280x1024 -depth 24 -nolisten tcp -AlwaysShared
pids+=("$xserver_pid")

websockify --web "$novnc" "127.0.0.1:$web_port" "127.0.0.1:$vnc_port" >"$work/websockify.log" 2>&1 &
pids+=($!)

echo "Corvalith runs on a private display, shown to this machine only:"
echo "  VNC viewer: 127.0.0.1:$vnc_port"
echo "  browser:    http://127.0.0.1:$web_port/vnc.html?autoconnect=1"

env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" "$program" "$@" &
app_pid=$!
pids+=("$app_pid")
set +e
wait "$app_pid"
status=$?
set -e
exit "$status"
