# Shared by the real-window tests (sourced): a fresh work folder, the
# program's output files, a private Xvfb, cleanup on every exit path, and a
# few helpers. The caller sets app_pid to the process it starts (or to the
# processes, separated by blanks).
#
#   session_begin WORK_FOLDER LABEL   LABEL names the process in messages
#   start_xvfb [WIDTHxHEIGHT]         exports DISPLAY of a private server
#                                     (1280x1024 unless told)
#   start_window_manager              openbox on that server, stopped at exit
#   install_program PROGRAM           a copy of PROGRAM in $work/bin with a
#                                     settings file that shows the side bar,
#                                     run as a user at home in $work
#   start_program FOLDER [VAR=VALUE]  starts the copy on FOLDER (with the
#                                     variables set) and waits for its
#                                     window: sets app_pid and window
#   shelf_drawn                       true once the shelf area shows a drawing
#   close_program                     closes the window from outside; the
#                                     program must end, and with 0

session_begin() {
    work=$1
    app_label=$2
    rm -rf "$work"
    mkdir -p "$work"
    out=$work/out.txt
    err=$work/err.txt
    : >"$out"
    : >"$err"
    xvfb_pid=""
    wm_pid=""
    app_pid=""
    trap session_cleanup EXIT
    trap 'exit 1' INT TERM HUP
}

session_cleanup() {
    # shellcheck disable=SC2086 # a list of processes
    [ -n "$app_pid" ] && kill $app_pid 2>/dev/null
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
}

fail() {
    echo "FAIL: $*"
    echo "--- $app_label output"; cat "$out"
    echo "--- $app_label errors"; cat "$err"
    exit 1
}

# Waits up to about ten seconds for a condition; a wait, not a speed check.
eventually() {
    local i
    for i in $(seq 100); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

app_ended() {
    local state
    state=$(ps -o stat= -p "$app_pid" 2>/dev/null)
    [ -z "$state" ] || [[ $state == Z* ]]
}

# The value of KEY in [SECTION] of a key file.
key_value() {
    tr -d '\r' <"$1" | awk -v s="[$2]" -v k="$3" '
        /^\[/ { inside = ($0 == s); next }
        inside && index($0, k "=") == 1 { print substr($0, length(k) + 2); exit }'
}

# Xvfb picks a free display itself and writes its number.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "${1:-1280x1024}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    eventually test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(head -n1 "$work/display")"
    unset WAYLAND_DISPLAY
}

install_program() {
    mkdir -p "$work/bin" "$work/tmp" "$work/config"
    cp "$1" "$work/bin/quirelta4817"
    # A stored frame at the screen's corner, which the tests' pictures are
    # cropped at (without one the first window opens centred, larger).
    printf '[wind_rect]\r\nleft=0\r\ntop=0\r\nright=640\r\nbottom=540\r\n[layout]\r\nm_side_bar_sw=1\r\n' \
        >"$work/bin/quirelta4817.txt"
    export TMPDIR=$work/tmp XDG_CONFIG_HOME=$work/config HOME=$work NO_AT_BRIDGE=1 GDK_BACKEND=x11
}

start_program() {
    local folder=$1
    shift
    env "$@" "$work/bin/quirelta4817" "$folder" >>"$out" 2>>"$err" &
    app_pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^_ ' | head -n1)
    [ -n "$window" ] || fail "the program's window did not appear"
}

# The window's picture, at the screen's corner where the frame is stored.
shot() { import -window root -crop 640x540+0+0 +repage "$1" 2>/dev/null; }

# Whether two pictures differ beyond the noise of drawing.
differs() {
    local d
    d=$(compare -metric RMSE "$1" "$2" null: 2>&1 | sed -n 's/.*(\([0-9.e-]*\)).*/\1/p')
    [ -n "$d" ] && awk -v d="$d" 'BEGIN { exit !(d > 0.001) }'
}

shelf_drawn() {
    import -window root -crop 640x540+0+0 +repage "$work/shot.png" 2>/dev/null || return 1
    [ "$(identify -format '%k' "$work/shot.png")" -gt 200 ]
}

close_program() {
    xdotool windowclose "$window"
    eventually app_ended || fail "the program did not end after its window was closed"
    local code=0
    wait "$app_pid" || code=$?
    app_pid=""
    [ "$code" = 0 ] || fail "the program exited with $code"
}

start_window_manager() {
    openbox >"$work/wm.log" 2>&1 &
    wm_pid=$!
    wm_ready() { wmctrl -m >/dev/null 2>&1; }
    eventually wm_ready || fail "the window manager did not start: $(cat "$work/wm.log")"
}
