# Sourced by the tests and by serve-headless.sh, which start an X server of their own.
#
# Two X servers that look for a free display at the same moment can both try the same number, and
# the loser may take the winner's lock file for a stale one and remove it: the test then talks to a
# display that is no longer its own. So each test takes a display number under a lock of ours, held
# (by the server, which inherits the descriptor) until the server is gone, and asks for exactly it.
#
# start_xserver WORK SERVER [ARGS...]   starts SERVER :N ARGS... and sets display (":N") and
#                                       xserver_pid; WORK is the test's private folder.
start_xserver() {
    local work=$1 server=$2
    shift 2
    # Always under /tmp, where the X servers keep their own locks and sockets: a test that points
    # TMPDIR at a private folder must still meet everyone else's locks.
    local lock_dir=/tmp/corvalith-x-displays
    mkdir -p "$lock_dir"
    local n fd
    for n in $(seq 20 400); do
        exec {fd}>"$lock_dir/$n.lock"
        if ! flock -n "$fd"; then
            exec {fd}>&-
            continue
        fi
        # A display someone else (outside these tests) already uses is not ours to take.
        if [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]]; then
            exec {fd}>&-
            continue
        fi
        rm -f "$work/display"
        # -noreset: by default a server resets when its last client leaves, and a client that
        # connects during the reset is turned away ("could not connect to display"). The readiness
        # probe below is such a last client, with the program starting right after it.
        "$server" ":$n" -displayfd 3 -noreset "$@" 3>"$work/display" >"$work/xserver.log" 2>&1 &
        xserver_pid=$!
        local _
        for _ in $(seq 200); do
            [[ -s "$work/display" ]] && break
            kill -0 "$xserver_pid" 2>/dev/null || break
            sleep 0.05
        done
        # Ready means a client gets through, not only that the server said so: a display that
        # cannot be reached is given up for the next number.
        if [[ -s "$work/display" ]]; then
            for _ in $(seq 100); do
                if xdpyinfo -display ":$n" >/dev/null 2>&1; then
                    display=:$n
                    # A server lets go of its descriptors before it removes its socket file, so the
                    # lock is also held from here until the server is gone and a moment more: the next
                    # server on this number must not lose its socket to this one's last clean-up.
                    (
                        while kill -0 "$xserver_pid" 2>/dev/null; do sleep 0.1; done
                        sleep 1
                    ) >/dev/null 2>&1 </dev/null &
                    exec {fd}>&-
                    return 0
                fi
                kill -0 "$xserver_pid" 2>/dev/null || break
                sleep 0.05
            done
            echo "display :$n did not answer; trying another" >&2
        fi
        kill "$xserver_pid" 2>/dev/null || true
        wait "$xserver_pid" 2>/dev/null || true
        exec {fd}>&-
    done
    echo "no X server could be started" >&2
    cat "$work/xserver.log" >&2 2>/dev/null || true
    return 1
}
