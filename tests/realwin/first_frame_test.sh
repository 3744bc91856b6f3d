#!/usr/bin/env bash
# The start-up timing of the real program: with QUIRELTA4817_FIRST_FRAME set
# it prints once, in its fixed form, when the first frame of the first
# folder has been painted, and by then the screen shows that shelf as the
# headless backend draws it. Without the variable it prints nothing of the
# kind.
#
# usage: first_frame_test.sh PROGRAM DRIVER WORK_FOLDER
set -u
program=$1
driver=$2
work=$3
source "$(dirname "$0")/x_session.sh"
session_begin "$work" program
mkdir -p "$work/shown/Alpha" "$work/shown/Beta"

install_program "$program"
printf '[m_world_size]\r\nx=-30\r\ny=-30\r\n[attribute_Beta_]\r\ntitle=Second\r\n' >"$work/shown/quirelta4817.txt"

printf 'start %s\nshot %s\nclose shift\n' "$work/shown" "$work/headless.png" >"$work/look.txt"
"$driver" --exe-dir "$work/bin" "$work/look.txt" >>"$out" 2>>"$err" || fail "the headless drawing failed"

start_xvfb

QUIRELTA4817_FIRST_FRAME=1 "$work/bin/quirelta4817" "$work/shown" >>"$out" 2>>"$err" &
app_pid=$!
reported() { grep -q '^first frame: ' "$err"; }
eventually reported || fail "the program did not report its first frame"
# Taken once, right after the report is seen: no waiting for the frame.
import -window root -crop 640x540+0+0 +repage "$work/real.png" 2>/dev/null || fail "no screenshot"
d=$(compare -metric RMSE "$work/real.png" "$work/headless.png" null: 2>&1 | sed -n 's/.*(\([0-9.e-]*\)).*/\1/p')
[ -n "$d" ] && awk -v d="$d" 'BEGIN { exit !(d < 0.08) }' ||
    fail "at the report the screen does not show the shelf as drawn headless (RMSE $d)"

line=$(grep '^first frame: ' "$err")
[ "$(grep -c '^first frame: ' "$err")" = 1 ] || fail "the first frame was reported more than once"
echo "$line" | grep -Eq '^first frame: [0-9]+\.[0-9] ms after start, wall clock [0-9]+\.[0-9]{6}$' ||
    fail "the report is not in its form: $line"
ms=$(echo "$line" | sed -n 's/^first frame: \([0-9.]*\) ms.*/\1/p')
awk -v ms="$ms" 'BEGIN { exit !(ms > 0) }' || fail "the time from the start is not positive: $line"
kill "$app_pid"
wait "$app_pid" 2>/dev/null
app_pid=""

# Without the variable the program says nothing about its frames.
: >"$err"
start_program "$work/shown"
eventually shelf_drawn || fail "the shelf was not drawn without the variable"
grep -q 'first frame' "$err" && fail "the first frame was reported without being asked for"
echo "first frame: all checks passed"
