#!/usr/bin/env bash
# Typing a title on a real X server: a press on a binder's title opens the
# attribute bar's editor, xdotool types ASCII and Japanese characters, Enter
# confirms, a close from outside saves; the state file holds the new title
# in CP932.
#
# usage: type_title_test.sh PROGRAM WORK_FOLDER
set -u
program=$1
work=$2
source "$(dirname "$0")/x_session.sh"
session_begin "$work" program
mkdir -p "$work/shown/Binder"

install_program "$program"
printf '[m_world_size]\r\nm_disp_dan=2\r\nx=-30\r\ny=-5\r\n[attribute_Binder_]\r\ntitle=Old\r\ndan=0\r\npos_x=0\r\n' \
    >"$work/shown/quirelta4817.txt"

start_xvfb

start_program "$work/shown"

eventually shelf_drawn || fail "the shelf was not drawn"

# The binder stands at world 0..70 x 0..300; its title is written near its
# top (client y about 360 at 0.72 pixels a unit below the 32-pixel bar).
xdotool mousemove 47 360 click 1
editor_open() {
    import -window root -crop 480x24+88+4 +repage "$work/editor.png" 2>/dev/null || return 1
    [ "$(identify -format '%k' "$work/editor.png")" -gt 2 ]
}
eventually editor_open || fail "the attribute editor did not open"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 30 'Plan 予算'
xdotool key Return

sleep 0.5
xdotool mousemove 1000 900
close_program

title=$(key_value "$work/shown/quirelta4817.txt" attribute_Binder_ title | iconv -f CP932 -t UTF-8)
[ "$title" = 'Plan 予算' ] || fail "the state file holds the title \"$title\""
echo "PASS"
