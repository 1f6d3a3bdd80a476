# Sourced by the tests that run the program on Qt's Wayland platform.
#
# start_weston WORK   starts a headless weston whose socket lives in WORK/runtime, a private
#                     XDG_RUNTIME_DIR, so that any number of tests can each have a compositor of
#                     their own at once; exports XDG_RUNTIME_DIR and WAYLAND_DISPLAY and sets
#                     weston_pid. The caller stops it (kill "$weston_pid").
start_weston() {
    local work=$1
    mkdir -p -m 700 "$work/runtime"
    export XDG_RUNTIME_DIR=$work/runtime WAYLAND_DISPLAY=wayland-corvalith
    weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --idle-time=0 --width=1280 \
        --height=1024 --no-config >"$work/weston.log" 2>&1 &
    weston_pid=$!
    local _
    for _ in $(seq 200); do
        [[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]] && return 0
        kill -0 "$weston_pid" 2>/dev/null || break
        sleep 0.05
    done
    echo "weston did not start" >&2
    cat "$work/weston.log" >&2
    return 1
}
