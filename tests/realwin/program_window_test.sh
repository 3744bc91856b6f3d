#!/usr/bin/env bash
# The real program on a real X server: a private Xvfb, quirelta4817 on a
# fixture folder, a screenshot compared with the headless drawing of the
# same shelf, a click on the pan pad that scrolls the view, and a close from
# outside that saves the shelf state.
#
# usage: program_window_test.sh PROGRAM DRIVER WORK_FOLDER
set -u
program=$1
driver=$2
work=$3
source "$(dirname "$0")/x_session.sh"
session_begin "$work" program
mkdir -p "$work/shown/Alpha" "$work/shown/Beta" "$work/shown/Gamma"

# The program's own folder is a copy of it, so its settings file is made
# here and not in the build; a settings file exists, so closing asks
# nothing. The shelf has a state file, so saving it asks nothing either.
install_program "$program"
printf '[m_world_size]\r\nx=-30\r\ny=-30\r\n' >"$work/shown/quirelta4817.txt"

# What the headless backend draws of the same shelf at the same size.
printf 'start %s\nshot %s\nclose shift\n' "$work/shown" "$work/headless.png" >"$work/look.txt"
"$driver" --exe-dir "$work/bin" "$work/look.txt" >>"$out" 2>>"$err" || fail "the headless drawing failed"

start_xvfb

start_program "$work/shown"

# Without a window manager the frame's client area starts at the screen's
# corner (the stored rectangle's default 0, 0).
shot() { import -window root -crop 640x540+0+0 +repage "$work/$1.png" 2>/dev/null; }
difference() {
    compare -metric RMSE "$1" "$2" null: 2>&1 | sed -n 's/.*(\([0-9.e-]*\)).*/\1/p'
}
looks_like_headless() {
    shot real || return 1
    local d
    d=$(difference "$work/real.png" "$work/headless.png")
    [ -n "$d" ] && awk -v d="$d" 'BEGIN { exit !(d < 0.08) }'
}
eventually looks_like_headless ||
    fail "the screen does not show the shelf as drawn headless (RMSE $(difference "$work/real.png" "$work/headless.png"))"
colours=$(identify -format '%k' "$work/real.png")
[ "$colours" -gt 200 ] || fail "the screenshot has only $colours colours"

# The pan pad's right part (the pad covers 576..640 x 32..96) pages right.
xdotool mousemove 620 60 sleep 0.2 mousemove 632 64 click 1
moved() {
    shot moved || return 1
    local d
    d=$(difference "$work/real.png" "$work/moved.png")
    [ -n "$d" ] && awk -v d="$d" 'BEGIN { exit !(d > 0.01) }'
}
eventually moved || fail "the click on the pan pad did not change the picture"

# Closing from outside saves the moved view and ends the program, also
# while the pointer still rests on the pad (which holds a pointer grab).
close_program
x=$(key_value "$work/shown/quirelta4817.txt" m_world_size x)
[ -n "$x" ] && [ "$x" != -30 ] || fail "the state file does not hold the moved view (x=$x)"
echo "program window: all checks passed"
