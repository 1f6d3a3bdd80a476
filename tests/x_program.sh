# Sourced by the tests that drive the real program in a real X server with xdotool.
#
# x_program_begin               makes the test's folder $work (removed at the end, with the program
#                               and X server started here), a settings file for a full-size join left
#                               to right into $work/out/, and an X server for $DISPLAY
# x_program_samples PROGRAM TOOL [FOLDER]
#                               copies the program's folder to $work/program, with the picture tool's
#                               pictures (or FOLDER's PNGs) as its samples
# x_program_start PROGRAM [ARGS...]
#                               starts PROGRAM in $work with a private home and temp ($work/temp),
#                               and waits for its main window ($main)
# windows TITLE, wait_for_window TITLE, wait_gone WINDOW, answer WINDOW KEY, click X Y, fail TEXT
# load_samples                  clicks Load Sample/Example Files and declines to open their folder
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/xserver.sh"

x_program_begin() {
    work=$(mktemp -d)
    trap 'kill "${app_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
    mkdir -p "$work/out" "$work/temp" "$work/config"
    printf '[Corvalith]\nShowAgain=1\nOption1=1\nOption2=0\nOption6=1\nOption7=0\nText1=%s/\n' "$work/out" \
        >"$work/config/Tarvelkin.ini"
    start_xserver "$work" Xvfb -screen 0 1280x1024x24 -nolisten tcp
    xvfb_pid=$xserver_pid
    export DISPLAY=$display
}

x_program_samples() { # program tool [folder]
    cp -r "$(dirname "$1")" "$work/program"
    rm -rf "$work/program/Samples"
    if [[ -n "${3:-}" ]]; then
        mkdir "$work/program/Samples"
        cp "$3"/*.png "$work/program/Samples/"
    else
        "$2" make "$work/program/Samples"
    fi
}

x_program_start() { # program [arguments...]
    (cd "$work" && exec env -u QT_QPA_PLATFORM HOME="$work" XDG_CONFIG_HOME="$work/config" TEMP="$work/temp" \
        QT_SCALE_FACTOR=1 "$@" >"$work/app.log" 2>&1) &
    app_pid=$!
    main=""
    for _ in $(seq 300); do # a loaded machine may take a while to start it
        kill -0 "$app_pid" 2>/dev/null || fail "the program ended at start"
        main=$(windows Corvalith | head -n1)
        [[ -n "$main" ]] && return 0
        sleep 0.1
    done
    fail "the main window did not appear"
}

fail() {
    echo "FAIL: $*" >&2
    cat "$work/app.log" >&2 2>/dev/null || true
    exit 1
}

windows() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true; }

# Waits until a visible window titled $1 other than the main window shows, and prints its id.
wait_for_window() {
    for _ in $(seq 6000); do
        [[ -n "$(windows 'Application Error')" ]] && fail "an error report appeared"
        for id in $(windows "$1"); do
            [[ "$id" != "$main" ]] && { echo "$id"; return 0; }
        done
        sleep 0.1
    done
    fail "no window titled $1 appeared"
}

wait_gone() { # window
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$1" || return 0
        sleep 0.1
    done
    fail "window $1 did not close"
}

answer() { # window key
    xdotool windowfocus --sync "$1"
    xdotool key --clearmodifiers "$2"
    wait_gone "$1"
}

click() { # x y, in the main window's pixels
    xdotool mousemove --window "$main" "$1" "$2" click 1
}

load_samples() {
    click 400 265 # Load Sample/Example Files
    answer "$(wait_for_window Corvalith)" Escape # No: do not open the samples folder
}
