#!/usr/bin/env bash
# The GTK backend on a real X server: a private Xvfb, the probe window,
# clicks, wheel and keys through xdotool, a screenshot of what is shown, the
# lookup of another instance's window, the private clipboard format beside
# the user's text, the GL setting left to started programs, and closing
# the window from outside.
#
# usage: probe_window_test.sh PROBE WORK_FOLDER
set -u
probe=$1
work=$2
source "$(dirname "$0")/x_session.sh"
session_begin "$work" probe

has_line() { grep -qxF -- "$1" "$out"; }
expect_line() { eventually has_line "$1" || fail "the probe did not print \"$1\""; }

start_xvfb

"$probe" --address "$work/a.sock" >"$out" 2>"$err" &
app_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^realwin probe$' | head -n1)
[ -n "$window" ] || fail "the probe window did not appear"

# The frame's client area is at (100, 100) on a server without a window
# manager; the child window covers (40, 150)-(200, 250) of it, the edit
# control (240, 150)-(380, 174).
xdotool mousemove 400 300 click 1
expect_line "click 300 200"
xdotool mousemove 160 270 click 1
expect_line "child click 20 20"
xdotool mousemove 300 250 click --repeat 2 --delay 80 1
expect_line "click 200 150"
expect_line "double 200 150"
xdotool click 4
expect_line "wheel 120"
xdotool click 5
expect_line "wheel -120"
xdotool key a
expect_line "key 65"
# The edit control: typing goes to the native editor, which keeps 4 bytes.
xdotool mousemove 400 262 click 1
xdotool type --delay 20 hello
xdotool key Return
expect_line "enter hell"
# Hidden and given the focus anew (as the shelf does on every press), the
# edit control takes no keys: its text stays as it was.
xdotool mousemove 170 160 click 1
expect_line "edit hidden"
xdotool mousemove 150 390 click 1
expect_line "edit focused"
xdotool key Right BackSpace Delete ctrl+a BackSpace x
xdotool mousemove 410 160 click 1
expect_line "edit text hell"
# Shown again, neither the Menu key nor the right button opens the native
# editor's own menu (a window of its own), and the editor still types.
xdotool mousemove 290 160 click 1
expect_line "edit shown"
menus() { xdotool search --onlyvisible --name '^realwin_probe$' 2>/dev/null | wc -l; }
xdotool mousemove 360 262 click 1 key ctrl+a BackSpace key Menu
sleep 0.5
[ "$(menus)" = 0 ] || fail "the Menu key opened the editor's own menu"
xdotool click 3
sleep 0.5
[ "$(menus)" = 0 ] || fail "the right button opened the editor's own menu"
xdotool type --delay 20 ok
xdotool key Return
expect_line "enter ok"
[ "$(grep -c '^wheel' "$out")" = 2 ] || fail "a wheel notch was reported more than once"
[ "$(grep -c '^click 200 150$' "$out")" = 1 ] || fail "the second press of a double click came as a press"

# What the screen shows: the bars, the child window and the white frame.
pixel() { stream -map rgb -storage-type char -extract "1x1+$1+$2" "$work/shot.png" - | od -An -tx1 | tr -d ' \n'; }
screen_shows_probe() {
    import -window root "$work/shot.png" 2>/dev/null || return 1
    [ "$(pixel 170 160)" = ff0000 ] && [ "$(pixel 290 160)" = 00ff00 ] &&
        [ "$(pixel 410 160)" = 0000ff ] && [ "$(pixel 160 270)" = ffff00 ] &&
        [ "$(pixel 450 350)" = ffffff ] && [ "$(pixel 600 600)" = 000000 ]
}
eventually screen_shows_probe || fail "the screenshot $work/shot.png does not show the probe's drawing"

# Another instance finds this window under a point, and nothing elsewhere.
[ "$("$probe" --peer-at 300 200 2>>"$err")" = "peer $work/a.sock" ] || fail "no peer found over the window"
[ "$("$probe" --peer-at 1000 900 2>>"$err")" = "peer none" ] || fail "a peer found beside the window"

# The private format travels beside the user's clipboard text.
clip=$("$probe" --read-clipboard 2>>"$err")
[ "$clip" = "$(printf 'text user text\ndata record line')" ] || fail "clipboard read back as: $clip"

# The backend opens the display without GL, and programs started later
# inherit no setting of that; a setting of the user's own stays.
[ "$(env -u GDK_GL "$probe" --gl-setting 2>>"$err")" = "GDK_GL unset" ] || fail "programs started later inherit GDK_GL"
[ "$(GDK_GL=always "$probe" --gl-setting 2>>"$err")" = "GDK_GL always" ] || fail "the user's GDK_GL was changed"

# Closing from outside ends the probe normally, also when requests on the
# destroyed window fail later, while GDK traps errors of its own.
xdotool mousemove 450 390 click 1
expect_line "sleeping"
xdotool windowclose "$window"
expect_line "survived"
eventually app_ended || fail "the probe did not end after its window was closed"
wait "$app_pid"
code=$?
app_pid=""
[ "$code" = 0 ] || fail "the probe exited with $code"
echo "realwin probe: all checks passed"
