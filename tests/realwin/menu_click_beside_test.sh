#!/usr/bin/env bash
# A context menu under a window manager closes when the user clicks beside
# the program's windows: a private Xvfb with openbox, quirelta4817 on a
# fixture folder, a right click on the shelf opens the shelf menu, a click
# on the bare desktop must hide it again; then the window manager closes
# the program, which must end with 0.
#
# usage: menu_click_beside_test.sh PROGRAM WORK_FOLDER
set -u
program=$1
work=$2
source "$(dirname "$0")/x_session.sh"
session_begin "$work" program
mkdir -p "$work/shown/Alpha"

# A settings file and a state file exist, so closing asks nothing.
install_program "$program"
printf '[m_world_size]\r\nm_disp_dan=2\r\nx=-30\r\ny=-5\r\n' >"$work/shown/quirelta4817.txt"

start_xvfb
start_window_manager

start_program "$work/shown"
left=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { print $4 }')
top=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ { print $4 }')
[ -n "$left" ] && [ -n "$top" ] || fail "the window's place is unknown"
sleep 0.5

menu_shown() { xdotool search --onlyvisible --name '^holdpopup$' >/dev/null 2>&1; }
menu_gone() { ! menu_shown; }

# The empty shelf right of the binder Alpha, on tier 0.
xdotool mousemove $((left + 400)) $((top + 470)) sleep 0.2 click 3
eventually menu_shown || fail "the right click opened no menu"
sleep 0.5
# The desktop far beside the frame.
xdotool mousemove 1200 1000 sleep 0.2 click 1
eventually menu_gone || fail "the menu stayed open after a click on the desktop"

wmctrl -i -c "$window"
eventually app_ended || fail "the program did not end after the window manager closed it"
wait "$app_pid"
code=$?
app_pid=""
[ "$code" = 0 ] || fail "the program exited with $code"
echo "menu click beside: all checks passed"
