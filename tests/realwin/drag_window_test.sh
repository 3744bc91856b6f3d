#!/usr/bin/env bash
# Dragging on a real X server: a private Xvfb, quirelta4817 on a fixture
# folder, a binder dragged with the mouse (xdotool) up onto the next tier,
# then a close from outside; the state file must hold the binder's new tier.
#
# usage: drag_window_test.sh PROGRAM WORK_FOLDER
set -u
program=$1
work=$2
source "$(dirname "$0")/x_session.sh"
session_begin "$work" program
mkdir -p "$work/shown/Binder" "$work/shown/Other"

# A settings file and a state file exist, so neither closing nor saving asks.
install_program "$program"
printf '[m_world_size]\r\nm_disp_dan=2\r\nx=-30\r\ny=-5\r\n[attribute_Binder_]\r\ndan=0\r\npos_x=0\r\n[attribute_Other_]\r\ndan=0\r\npos_x=400\r\n' \
    >"$work/shown/quirelta4817.txt"

start_xvfb

start_program "$work/shown"

# Without a window manager the frame's client area starts at the screen's
# corner; the shelf view (640 x 508 below the 32-pixel attribute bar) shows
# world x -30 at its left edge and world y -5 at its bottom, 0.72 pixels a
# unit. The binder stands at world 0..70 x 0..300: its middle is (47, 428).
eventually shelf_drawn || fail "the shelf was not drawn"

# Pressed on the binder, moved up 148 pixels (to world y 355, over the board
# into tier 1) in steps, released there.
cp "$work/shot.png" "$work/before.png"
xdotool mousemove --sync 47 428 mousedown 1
for y in 410 380 350 320 290 280; do
    xdotool mousemove --sync 47 "$y"
done
moved() {
    import -window root -crop 640x540+0+0 +repage "$work/moved.png" 2>/dev/null || return 1
    local d
    d=$(compare -metric RMSE "$work/before.png" "$work/moved.png" null: 2>&1 | sed -n 's/.*(\([0-9.e-]*\)).*/\1/p')
    [ -n "$d" ] && awk -v d="$d" 'BEGIN { exit !(d > 0.01) }'
}
# The binder follows the pointer before it is let go; held still a moment
# (the user's gesture: a release while moving would be a flick).
eventually moved || fail "the drag did not change the picture"
xdotool sleep 0.2 mouseup 1

# Closing from outside saves the shelf and ends the program.
xdotool mousemove 1000 900
close_program
dan=$(key_value "$work/shown/quirelta4817.txt" attribute_Binder_ dan)
[ "$dan" = 1 ] || fail "the state file does not hold the binder on tier 1 (dan=$dan)"
other=$(key_value "$work/shown/quirelta4817.txt" attribute_Other_ dan)
[ "$other" = 0 ] || fail "the other binder moved (dan=$other)"
echo "drag window: all checks passed"
