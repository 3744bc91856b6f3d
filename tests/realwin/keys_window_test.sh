#!/usr/bin/env bash
# Keys on a real X server: BackSpace opens the upper folder and Alt+Left
# goes back with no window holding the keyboard; with the title editor
# that a press on a binder opens holding GTK's keyboard, Alt+Right still
# reaches the shelf (the editor leaves it), Up takes the current item to
# the binder above (closing the editor) and Escape closes the editor;
# Ctrl+minus shows one tier more.
#
# usage: keys_window_test.sh PROGRAM WORK_FOLDER
set -u
program=$1
work=$2
source "$(dirname "$0")/x_session.sh"
session_begin "$work" program
mkdir -p "$work/top/shown/Binder/Inner" "$work/top/shown/Upper"

install_program "$program"
printf '%s\r\n' '[m_world_size]' 'm_disp_dan=2' 'x=-30' 'y=-5' '[attribute_Binder_]' 'title=Old' 'dan=0' 'pos_x=0' \
    '[attribute_Upper_]' 'dan=1' 'pos_x=0' >"$work/top/shown/quirelta4817.txt"
printf '[m_world_size]\r\nm_disp_dan=2\r\n' >"$work/top/quirelta4817.txt"

start_xvfb

start_program "$work/top/shown"
titled() { [ "$(xdotool getwindowname "$window" 2>/dev/null)" = "_ $1" ]; }
eventually titled "$work/top/shown/" || fail "the shown folder is not in the title"

xdotool mousemove 300 200
xdotool key BackSpace
eventually titled "$work/top/" || fail "BackSpace did not open the upper folder"
xdotool key alt+Left
eventually titled "$work/top/shown/" || fail "Alt+Left did not go back"

# A press on the binder's title opens the editor, which takes GTK's keyboard.
# Presses come a second apart, so that none makes a double click: a gesture
# of the user's, not a wait for the program.
press_binder() { sleep 1; xdotool mousemove 47 360 click 1; }
press_binder
# The editor (88..568 x 4..28) is white near its right end, where the
# attribute bar is dark.
editor_open() {
    import -window root -crop 1x1+560+16 +repage "$work/editor.png" 2>/dev/null || return 1
    local rgb
    rgb=$(convert "$work/editor.png" -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:)
    echo $rgb | awk '{ exit !($1 > 200 && $2 > 200 && $3 > 200) }'
}
eventually editor_open || fail "the attribute editor did not open"
xdotool key --clearmodifiers alt+Right
eventually titled "$work/top/" || fail "Alt+Right did not reach the shelf from the editor"
xdotool key alt+Left
eventually titled "$work/top/shown/" || fail "Alt+Left did not go back again"

press_binder
eventually editor_open || fail "the attribute editor did not open again"
xdotool key Up
editor_closed() { ! editor_open; }
eventually editor_closed || fail "Up did not take the current item from the editor to the binder above"
press_binder
eventually editor_open || fail "the attribute editor did not open a third time"
xdotool key Escape
eventually editor_closed || fail "Escape did not close the editor"
import -window root -crop 640x540+0+0 +repage "$work/before_zoom.png" 2>/dev/null || fail "no screenshot"
xdotool key ctrl+minus
zoomed() {
    import -window root -crop 640x540+0+0 +repage "$work/zoomed.png" 2>/dev/null || return 1
    local d
    d=$(compare -metric RMSE "$work/before_zoom.png" "$work/zoomed.png" null: 2>&1 | sed -n 's/.*(\([0-9.e-]*\)).*/\1/p')
    [ -n "$d" ] && awk -v d="$d" 'BEGIN { exit !(d > 0.01) }'
}
eventually zoomed || fail "Ctrl+minus did not change the view"
xdotool mousemove 1000 900
close_program
[ "$(key_value "$work/top/shown/quirelta4817.txt" m_world_size m_disp_dan)" = 3 ] || fail "Ctrl+minus did not show one tier more"
[ "$(key_value "$work/top/shown/quirelta4817.txt" attribute_Binder_ title)" = Old ] || fail "the title changed"
echo "PASS"
