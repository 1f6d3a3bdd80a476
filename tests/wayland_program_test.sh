#!/usr/bin/env bash
# The program on Qt's Wayland platform in a headless weston that this test starts and stops. The real
# program, with its splash and pictures given on its command line, shows its window (the compositor
# maps a toplevel titled Corvalith) without a word on the console; then the window under tst_wayland,
# in the same compositor, takes a drop and a paste and joins.
set -euo pipefail
usage="usage: wayland_program_test.sh PROGRAM PICTURE_TOOL TST_WAYLAND"
program=${1:?$usage}
tool=${2:?$usage}
tst_wayland=${3:?$usage}
source "$(dirname "$0")/../scripts/weston.sh"
work=$(mktemp -d)
trap 'kill "${app_pid:-}" "${weston_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    cat "$work/app.log" >&2 2>/dev/null || true
    exit 1
}
mkdir -p "$work/out" "$work/temp" "$work/config"
# ShowAgain=0: the splash shows too, centred where the compositor allows it.
printf '[Corvalith]\nShowAgain=0\nText1=%s/\n' "$work/out" >"$work/config/Tarvelkin.ini"
"$tool" make "$work/pictures" 2>/dev/null
start_weston "$work"

# Under LeakSanitizer, Qt's Wayland client libraries (loaded as plugins and unloaded before the leak
# check) leave a few allocations whose stack names no module, so no suppression can match them: the
# leak check is left to the suites that do not load them. Every other sanitizer check stays on. The
# program ends on SIGTERM as when closed, so its leak check runs too.
asan_options=${ASAN_OPTIONS:-}
[[ -n "$asan_options" ]] && asan_options+=":detect_leaks=0"

(cd "$work" && exec env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client HOME="$work" \
    XDG_CONFIG_HOME="$work/config" TEMP="$work/temp" ${asan_options:+ASAN_OPTIONS="$asan_options"} \
    "$program" pictures/a-first.png pictures/b-second.png >"$work/app.log" 2>&1) &
app_pid=$!
mapped=""
for _ in $(seq 300); do
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended at start"
    # The window's toplevel got its title and a buffer the compositor took.
    if grep -q 'xdg_toplevel@[0-9]*\.set_title("Corvalith")' "$work/app.log" &&
        grep -q 'xdg_surface@[0-9]*\.ack_configure' "$work/app.log" &&
        grep -q 'wl_buffer@[0-9]*\.release' "$work/app.log"; then
        mapped=yes
        break
    fi
    sleep 0.1
done
[[ -n "$mapped" ]] || fail "no Corvalith window was mapped"
sleep 1 # what the program would say after its first frames
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""
# Everything the protocol log does not account for is the program's (or Qt's) own console output.
said=$(grep -v '^\[ *[0-9]*\.[0-9]*\] ' "$work/app.log" || true)
[[ -z "$said" ]] || fail "the program wrote to the console under Wayland: $said"
echo "the program mapped its window on Wayland, without a word on the console"

(cd "$work" && env -u DISPLAY QT_QPA_PLATFORM=wayland QT_SCALE_FACTOR=1 HOME="$work/tst" \
    ${asan_options:+ASAN_OPTIONS="$asan_options"} "$tst_wayland") || fail "the window on Wayland did not take the drop and paste, or did not join"
