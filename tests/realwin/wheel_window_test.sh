#!/usr/bin/env bash
# Quick wheel notches on a real X server: thirty notches sent at once carry
# one tier step on and on instead of queueing thirty steps of their own, so
# the window settles on the scrolled shelf soon after the last notch, and
# the state file holds the view thirty tiers up.
#
# usage: wheel_window_test.sh PROGRAM WORK_FOLDER
set -u
program=$1
work=$2
source "$(dirname "$0")/x_session.sh"
session_begin "$work" program
mkdir -p "$work/shown/Ground" "$work/shown/Top"

install_program "$program"
printf '[m_world_size]\r\nm_disp_dan=2\r\nm_dan_max=40\r\nx=-30\r\ny=-5\r\n[attribute_Ground_]\r\ndan=0\r\npos_x=0\r\n[attribute_Top_]\r\ndan=39\r\npos_x=0\r\n' \
    >"$work/shown/quirelta4817.txt"

start_xvfb
start_program "$work/shown"
eventually shelf_drawn || fail "the shelf was not drawn"
cp "$work/shot.png" "$work/before.png"

# Settled: two pictures a tenth of a second apart are the same, and not the
# first one.
settled() {
    shot "$work/a.png" && sleep 0.1 && shot "$work/b.png" || return 1
    ! differs "$work/a.png" "$work/b.png" && differs "$work/before.png" "$work/b.png"
}

xdotool mousemove 300 300
start=$(date +%s.%N)
xdotool click --repeat 30 --delay 5 4
sent=$(date +%s.%N)
eventually settled || fail "the window did not settle on a scrolled shelf"
now=$(date +%s.%N)
took=$(awk -v a="$sent" -v b="$now" 'BEGIN { printf "%.2f", b - a }')
echo "sending took $(awk -v a="$start" -v b="$sent" 'BEGIN { printf "%.2f", b - a }') s, settled $took s after"
# Queued steps of 0.3 s each would take nine seconds; a generous bound, so
# that a slow machine does not fail it.
awk -v t="$took" 'BEGIN { exit !(t < 4) }' || fail "the window settled only after $took s"

close_program
y=$(key_value "$work/shown/quirelta4817.txt" m_world_size y)
[ "$y" = 10495 ] || fail "the view is not thirty tiers up (y=$y)"
echo "wheel window: all checks passed"
