#!/usr/bin/env bash
# The program on a screen with a device scale of 2 (GDK_SCALE=2 under
# Xvfb): its window keeps its size in logical pixels (twice the screen
# pixels), shows the same shelf as at scale 1, and draws it at the screen's
# resolution: its text edges are sharper than those of the scale-1 picture
# scaled up, and it is no scale-1 picture with its pixels doubled either.
#
# usage: hidpi_window_test.sh PROGRAM WORK_FOLDER
set -u
program=$1
work=$2
source "$(dirname "$0")/x_session.sh"
session_begin "$work" program
mkdir -p "$work/shown/Alpha" "$work/shown/Beta" "$work/shown/Gamma"

install_program "$program"
printf '[m_world_size]\r\nx=-30\r\ny=-30\r\n' >"$work/shown/quirelta4817.txt"

start_xvfb 2560x2048

# Runs the program at a scale, takes the frame's picture (640 x 540 logical
# pixels at the screen's corner) into NAME.png and closes it.
shoot() {
    local scale=$1 name=$2 size
    GDK_SCALE=$scale "$work/bin/quirelta4817" "$work/shown" >>"$out" 2>>"$err" &
    app_pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^_ ' | head -n1)
    [ -n "$window" ] || fail "the window did not appear at scale $scale"
    size=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
    [ "$size" = "$((640 * scale))x$((540 * scale))" ] || fail "the window is $size at scale $scale"
    drawn() {
        import -window root -crop "$((640 * scale))x$((540 * scale))+0+0" +repage "$work/$name.png" 2>/dev/null || return 1
        [ "$(identify -format '%k' "$work/$name.png")" -gt 200 ]
    }
    eventually drawn || fail "the shelf was not drawn at scale $scale"
    sleep 0.5
    drawn
    xdotool windowclose "$window"
    eventually app_ended || fail "the program did not end at scale $scale"
    wait "$app_pid"
    app_pid=""
}
shoot 1 one
shoot 2 two

rmse() { compare -metric RMSE "$1" "$2" null: 2>&1 | sed -n 's/.*(\([0-9.e-]*\)).*/\1/p'; }
# How much a part of a picture loses when blurred by one pixel: much where
# its edges are steep, little where they are soft already.
edges() {
    convert "$1" -crop "$2" +repage -colorspace Gray "$work/part.png"
    convert "$work/part.png" -blur 0x1 "$work/part_blurred.png"
    rmse "$work/part.png" "$work/part_blurred.png"
}
convert "$work/one.png" -filter Triangle -resize 200% "$work/one_up.png"
convert "$work/two.png" -filter point -resize 50% -filter point -resize 200% "$work/two_doubled.png"

same=$(rmse "$work/two.png" "$work/one_up.png")
awk -v d="$same" 'BEGIN { exit !(d < 0.08) }' || fail "scale 2 does not show the shelf of scale 1 (RMSE $same)"
detail=$(rmse "$work/two.png" "$work/two_doubled.png")
awk -v d="$detail" 'BEGIN { exit !(d > 0.01) }' || fail "scale 2 is a picture of scale 1 with its pixels doubled (RMSE $detail)"
# The texts of the attribute bar and of the side bar's entries.
for part in 600x64+0+0 128x540+1152+400; do
    sharp=$(edges "$work/two.png" "$part")
    blurred=$(edges "$work/one_up.png" "$part")
    awk -v s="$sharp" -v b="$blurred" 'BEGIN { exit !(s > 1.5 * b) }' ||
        fail "the text edges at scale 2 ($sharp) are not sharper than scale 1 scaled up ($blurred) in $part"
done
echo "hidpi window: all checks passed (same $same, detail $detail)"
