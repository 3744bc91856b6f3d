#!/usr/bin/env bash
# Items from one program window into another on a real X server: a private
# Xvfb, two processes of quirelta4817 side by side on two fixture folders,
# two binders of the first selected (click, Ctrl + click) and dragged with
# the mouse (xdotool) onto the second, then both closed from outside. The
# second folder's data file must hold two jump bookends to the binders, and
# the first folder must keep its binders where they stood.
#
# usage: window_transfer_test.sh PROGRAM WORK_FOLDER
set -u
program=$1
work=$2
source "$(dirname "$0")/x_session.sh"
session_begin "$work" programs
mkdir -p "$work/bin1" "$work/bin2" "$work/tmp" "$work/config" \
    "$work/first/BinderA" "$work/first/BinderB" "$work/second/Here"
mkdir -m 700 "$work/run"

# Each process has a folder of its own for the settings file, which puts
# its frame on its half of the screen; settings and state files exist, so
# neither closing nor saving asks.
for n in 1 2; do
    cp "$program" "$work/bin$n/quirelta4817"
    left=$(( (n - 1) * 640 ))
    printf '[wind_rect]\r\nleft=%d\r\ntop=0\r\nright=%d\r\nbottom=540\r\n[layout]\r\nm_side_bar_sw=1\r\n' \
        "$left" $((left + 640)) >"$work/bin$n/quirelta4817.txt"
done
printf '[m_world_size]\r\nm_disp_dan=2\r\nx=-30\r\ny=-5\r\n[attribute_BinderA_]\r\ndan=0\r\npos_x=0\r\n[attribute_BinderB_]\r\ndan=0\r\npos_x=100\r\n' \
    >"$work/first/quirelta4817.txt"
printf '[m_world_size]\r\nm_disp_dan=2\r\nx=-30\r\ny=-5\r\n[attribute_Here_]\r\ndan=0\r\npos_x=0\r\n' \
    >"$work/second/quirelta4817.txt"
export TMPDIR=$work/tmp XDG_CONFIG_HOME=$work/config HOME=$work XDG_RUNTIME_DIR=$work/run \
    NO_AT_BRIDGE=1 GDK_BACKEND=x11

start_xvfb

"$work/bin1/quirelta4817" "$work/first" >>"$out" 2>>"$err" &
first_pid=$!
"$work/bin2/quirelta4817" "$work/second" >>"$out" 2>>"$err" &
second_pid=$!
app_pid="$first_pid $second_pid"
first_window=$(timeout 20 xdotool search --sync --onlyvisible --name "^_ .*/first/?\$" | head -n1)
second_window=$(timeout 20 xdotool search --sync --onlyvisible --name "^_ .*/second/?\$" | head -n1)
[ -n "$first_window" ] && [ -n "$second_window" ] || fail "the two program windows did not appear"

# Without a window manager each frame's client area starts at its
# settings' corner; each shelf view (640 x 508 below the 32-pixel attribute
# bar) shows world x -30 at its left edge and world y -5 at its bottom, 0.72
# pixels a unit. BinderA stands at world 0..70 x 0..300 (middle (47, 428)),
# BinderB at 100..170 (middle (119, 428)).
shot() {
    import -window root -crop 1280x540+0+0 +repage "$work/$1.png" 2>/dev/null
}
# True when the part of the screen (a crop geometry) differs between two shots.
differs() {
    local d
    d=$(compare -metric RMSE "$work/$1.png[$3]" "$work/$2.png[$3]" null: 2>&1 |
        sed -n 's/.*(\([0-9.e-]*\)).*/\1/p')
    [ -n "$d" ] && awk -v d="$d" 'BEGIN { exit !(d > 0.0005) }'
}
colours() {
    convert "$work/$1.png" -crop "$2" +repage -format '%k' info: 2>/dev/null
}
both_drawn() {
    shot start || return 1
    [ "$(colours start 640x540+0+0)" -gt 200 ] && [ "$(colours start 640x540+640+0)" -gt 200 ]
}
eventually both_drawn || fail "the shelves were not drawn"

# Each step waits until the first window shows it.
changed_since() {
    shot now || return 1
    differs "$1" now 640x540+0+0
}
xdotool mousemove 47 428 sleep 0.2 click 1
eventually changed_since start || fail "selecting BinderA did not show"
shot one
xdotool mousemove 119 428 sleep 0.6 keydown ctrl sleep 0.1 click 1 sleep 0.1 keyup ctrl
eventually changed_since one || fail "adding BinderB to the selection did not show"
shot two

# Pressed on the selected BinderA, moved onto the second window in steps and
# released over its empty shelf.
xdotool mousemove 47 428 sleep 0.6 mousedown 1
for x in 120 240 360 480 600 720 840 940; do
    xdotool sleep 0.05 mousemove "$x" 428
done
xdotool sleep 0.2 mouseup 1
second_changed() {
    shot after || return 1
    differs two after 640x540+640+0
}
eventually second_changed || fail "nothing arrived in the second window"

# Closing from outside saves both shelves and ends both programs.
xdotool mousemove 1000 900
ended() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null)
    [ -z "$state" ] || [[ $state == Z* ]]
}
xdotool windowclose "$second_window"
eventually ended "$second_pid" || fail "the second program did not end after its window was closed"
xdotool windowclose "$first_window"
eventually ended "$first_pid" || fail "the first program did not end after its window was closed"
wait "$first_pid"
first_code=$?
wait "$second_pid"
second_code=$?
app_pid=""
[ "$first_code" = 0 ] && [ "$second_code" = 0 ] || fail "the programs exited with $first_code and $second_code"

data=$work/second/quirelta4817/quirelta4817.txt
[ -f "$data" ] || fail "the second folder has no data file"
count=$(key_value "$data" attribute bookend_sub_max)
[ "$count" = 2 ] || fail "the second folder holds $count bookends, not 2: $(cat "$data")"
for name in BinderA BinderB; do
    found=""
    for k in 000 001; do
        line=$(key_value "$data" attribute "bookend_sub_$k")
        [[ $line == *"\"$name\""* && $line == *"first\\$name\\"* ]] && found=yes
    done
    [ -n "$found" ] || fail "no jump bookend to $name in the second folder: $(cat "$data")"
done

for binder in BinderA:0 BinderB:100; do
    name=${binder%%:*}
    dan=$(key_value "$work/first/quirelta4817.txt" "attribute_${name}_" dan)
    pos=$(key_value "$work/first/quirelta4817.txt" "attribute_${name}_" pos_x)
    [ "$dan" = 0 ] && [ "$pos" = "${binder##*:}" ] ||
        fail "$name moved in the first folder (dan=$dan pos_x=$pos)"
done
if [ -f "$work/first/quirelta4817/quirelta4817.txt" ]; then
    grep -q bookend_sub "$work/first/quirelta4817/quirelta4817.txt" && fail "the first folder gained bookends"
fi
echo "window transfer: all checks passed"
