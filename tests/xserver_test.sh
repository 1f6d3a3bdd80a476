#!/usr/bin/env bash
# The X server every window test starts (scripts/xserver.sh) must take every client that comes,
# whenever it comes: clients that connect while the last one leaves were once turned away, and a
# window test failed at random. Also: a display taken is not handed out again while its server runs.
set -euo pipefail
work=$(mktemp -d)
trap 'kill "${first_pid:-}" "${second_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
source "$(dirname "$0")/../scripts/xserver.sh"

mkdir "$work/first" "$work/second"
start_xserver "$work/first" Xvfb -screen 0 320x240x24 -nolisten tcp
first=$display first_pid=$xserver_pid

# Two clients coming and going side by side: one often leaves just as the other arrives.
connect_many() {
    local refused=0 _
    for _ in $(seq 150); do
        xdpyinfo -display "$first" >/dev/null 2>&1 || refused=$((refused + 1))
    done
    echo "$refused" >"$work/refused.$1"
}
connect_many a &
a=$!
connect_many b &
b=$!
wait "$a" "$b"
refused=$(($(cat "$work/refused.a") + $(cat "$work/refused.b")))
if [[ $refused -ne 0 ]]; then
    echo "FAIL: $first turned away $refused of 300 connections" >&2
    exit 1
fi
echo "$first took 300 connections from two clients at once"

start_xserver "$work/second" Xvfb -screen 0 320x240x24 -nolisten tcp
second=$display second_pid=$xserver_pid
if [[ "$second" == "$first" ]]; then
    echo "FAIL: $first was handed out twice" >&2
    exit 1
fi
xdpyinfo -display "$first" >/dev/null && xdpyinfo -display "$second" >/dev/null

echo "$first and $second are different displays, both answering"
