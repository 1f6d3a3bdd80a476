#!/usr/bin/env bash
# The headless way of running the program (what ./run does without a display): every socket its
# processes listen on is on loopback, VNC and the browser page answer there, and stopping it with
# Ctrl+C leaves nothing of it running.
# Usage: headless_run_test.sh PROGRAM
set -euo pipefail
program=${1:?usage: headless_run_test.sh PROGRAM}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap '[[ -n "${sid:-}" ]] && pkill -KILL -s "$sid" 2>/dev/null; rm -rf "$work"' EXIT

# Free ports, held under a lock so that parallel runs of this test never pick the same pair.
mkdir -p "${TMPDIR:-/tmp}/corvalith-ports"
for port in $(seq 15900 10 16890); do
    exec {lock}>"${TMPDIR:-/tmp}/corvalith-ports/$port.lock"
    flock -n "$lock" || { exec {lock}>&-; continue; }
    if ! ss -ltnH "( sport = :$port or sport = :$((port + 1)) )" | grep -q .; then
        vnc_port=$port web_port=$((port + 1))
        break
    fi
    exec {lock}>&-
done
[[ -n "${vnc_port:-}" ]] || { echo "no free ports" >&2; exit 1; }

mkdir -p "$work/config"
printf '[Corvalith]\nShowAgain=1\n' >"$work/config/Tarvelkin.ini"
start_serving() {
    # A session of its own, so that everything it starts can be found and counted, and Ctrl+C's
    # signal as a terminal delivers it (a job started with & would ignore it).
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work" XDG_CONFIG_HOME="$work/config" \
        TMPDIR="$work" CORVALITH_VNC_PORT=$vnc_port CORVALITH_WEB_PORT=$web_port \
        python3 -c 'import os, signal, sys
signal.signal(signal.SIGINT, signal.SIG_DFL)
os.setsid()
os.execvp(sys.argv[1], sys.argv[1:])' "$here/../scripts/serve-headless.sh" "$program" >"$work/serve.log" 2>&1 &
    sid=$!
    for _ in $(seq 200); do
        if listening | grep -q ":$vnc_port " && listening | grep -q ":$web_port " &&
            pgrep -s "$sid" -x corvalith >/dev/null; then
            return 0
        fi
        sleep 0.05
    done
    echo "the headless run did not come up:" >&2
    cat "$work/serve.log" >&2
    exit 1
}
listening() { ss -ltnpH 2>/dev/null | grep -E "pid=($(pgrep -s "$sid" | paste -sd'|')),"; }
all_gone() {
    for _ in $(seq 100); do pgrep -s "$sid" >/dev/null || break; sleep 0.05; done
    if pgrep -s "$sid" >/dev/null; then
        echo "left running after $1:" >&2
        pgrep -a -s "$sid" >&2
        exit 1
    fi
    echo "nothing of it is left running after $1"
}

start_serving
grep -q "127.0.0.1:$vnc_port" "$work/serve.log" && grep -q "http://127.0.0.1:$web_port/vnc.html" "$work/serve.log" ||
    { echo "the addresses were not printed:" >&2; cat "$work/serve.log" >&2; exit 1; }
sockets=$(listening)
echo "$sockets"
while read -r _ _ _ local _; do
    address=${local%:*}
    if [[ "$address" != 127.0.0.1 && "$address" != "[::1]" ]]; then
        echo "a process of the headless run listens beyond this machine: $local" >&2
        exit 1
    fi
done <<<"$sockets"
# VNC answers with its protocol version.
exec {rfb}<>"/dev/tcp/127.0.0.1/$vnc_port"
read -r -t 5 -u "$rfb" greeting
exec {rfb}>&-
[[ "$greeting" == RFB\ 003.00* ]] || { echo "no RFB greeting: '$greeting'" >&2; exit 1; }
echo "VNC answers: $greeting"

# The browser page is served.
exec {http}<>"/dev/tcp/127.0.0.1/$web_port"
printf 'GET /vnc.html HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n' >&"$http"
response=$(timeout 5 cat <&"$http" || true)
exec {http}>&-
grep -q '^HTTP/1.[01] 200' <<<"$response" && grep -qi 'novnc' <<<"$response" ||
    { echo "the noVNC page is not served" >&2; exit 1; }
echo "the noVNC page is served"

# Ctrl+C ends everything it started: the terminal signals the whole foreground group.
kill -INT -- "-$sid"
all_gone "Ctrl+C"

# So does the program's end, as when its window is closed.
start_serving
pkill -TERM -s "$sid" -x corvalith
all_gone "the program's end"
sid=
