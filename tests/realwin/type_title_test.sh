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
mkdir -p "$work/bin" "$work/tmp" "$work/config" "$work/shown/Binder"

cp "$program" "$work/bin/quirelta4817"
printf '[layout]\r\nm_side_bar_sw=1\r\n' >"$work/bin/quirelta4817.txt"
printf '[m_world_size]\r\nm_disp_dan=2\r\nx=-30\r\ny=-5\r\n[attribute_Binder_]\r\ntitle=Old\r\ndan=0\r\npos_x=0\r\n' \
    >"$work/shown/quirelta4817.txt"
export TMPDIR=$work/tmp XDG_CONFIG_HOME=$work/config HOME=$work NO_AT_BRIDGE=1 GDK_BACKEND=x11

start_xvfb

"$work/bin/quirelta4817" "$work/shown" >>"$out" 2>>"$err" &
app_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^_ ' | head -n1)
[ -n "$window" ] || fail "the program's window did not appear"

drawn() {
    import -window root -crop 640x540+0+0 +repage "$work/shot.png" 2>/dev/null || return 1
    [ "$(identify -format '%k' "$work/shot.png")" -gt 200 ]
}
eventually drawn || fail "the shelf was not drawn"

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
xdotool windowclose "$window"
eventually app_ended || fail "the program did not end after its window was closed"
wait "$app_pid"
code=$?
app_pid=""
[ "$code" = 0 ] || fail "the program exited with $code"

title=$(key_value "$work/shown/quirelta4817.txt" attribute_Binder_ title | iconv -f CP932 -t UTF-8)
[ "$title" = 'Plan 予算' ] || fail "the state file holds the title \"$title\""
echo "PASS"
