#!/usr/bin/env bash
# Closing through a window manager, as a user closes with the title bar's
# close button: a private Xvfb with openbox, quirelta4817 on a fixture
# folder, a click on the pan pad, then the window manager's close request
# (wmctrl); the program must end with 0 and the state file hold the moved
# view. Started again, the view moved back and closed the same way with
# Shift held, nothing is saved.
#
# usage: wm_close_test.sh PROGRAM WORK_FOLDER
set -u
program=$1
work=$2
source "$(dirname "$0")/x_session.sh"
session_begin "$work" program
mkdir -p "$work/shown/Alpha" "$work/shown/Beta"

# A settings file and a state file exist, so closing asks nothing.
install_program "$program"
printf '[m_world_size]\r\nm_disp_dan=2\r\nx=-30\r\ny=-5\r\n' >"$work/shown/quirelta4817.txt"

start_xvfb
start_window_manager

# Starts the program, pages the view with the pan pad (right, or left) and
# lets the window manager close the window (with Shift held); the program
# must end with 0.
#   page_and_close right|left [shift]
page_and_close() {
    start_program "$work/shown"
    local left top code

    # The window manager places and decorates the frame: find the client
    # area's corner on the screen. The pan pad is 64 x 64 at client
    # (576, 32); its right quarter pages the view to the right, its left
    # quarter to the left.
    left=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { print $4 }')
    top=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ { print $4 }')
    [ -n "$left" ] && [ -n "$top" ] || fail "the window's place is unknown"
    sleep 0.5
    local pad_x=628
    [ "$1" = left ] && pad_x=580
    xdotool mousemove $((left + pad_x)) $((top + 64)) sleep 0.2 click 1
    sleep 0.5

    [ "${2:-}" = shift ] && xdotool keydown shift
    wmctrl -i -c "$window"
    eventually app_ended || fail "the program did not end after the window manager closed it"
    [ "${2:-}" = shift ] && xdotool keyup shift
    wait "$app_pid"
    code=$?
    app_pid=""
    [ "$code" = 0 ] || fail "the program exited with $code"
}

page_and_close right
x=$(key_value "$work/shown/quirelta4817.txt" m_world_size x)
[ -n "$x" ] && [ "$x" != -30 ] || fail "the state file does not hold the moved view (x=$x)"

# Shift held while the window manager closes the window skips the save.
cp "$work/shown/quirelta4817.txt" "$work/state_before.txt"
page_and_close left shift
cmp -s "$work/shown/quirelta4817.txt" "$work/state_before.txt" ||
    fail "closing with Shift held saved the state file (x=$(key_value "$work/shown/quirelta4817.txt" m_world_size x), was $x)"
echo "window manager close: all checks passed"
