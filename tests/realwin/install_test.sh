#!/usr/bin/env bash
# The installed program: `cmake --install` into a staging prefix puts the
# program, its desktop entry, its icons, its pictures and the README where
# an installed program keeps them; the entry passes desktop-file-validate
# and offers the program for folders without making it their default; the
# installed program, run under Xvfb from its unwritable bin/ folder, opens
# the user's home folder and, after a resize and the "PERMISSION (exe)"
# question answered with Enter, keeps its settings file in the user's
# configuration folder, writing nothing beside itself.
#
# usage: install_test.sh BUILD_FOLDER WORK_FOLDER
set -u
build=$1
work=$2
source "$(dirname "$0")/x_session.sh"
session_begin "$work" installed
stage=$work/stage
home=$work/home
mkdir -p "$home/Documents/Alpha" "$home/Music" "$work/tmp"
chmod 755 "$work"

cmake --install "$build" --prefix "$stage" >"$work/install.log" 2>&1 || fail "cmake --install failed: $(cat "$work/install.log")"

for f in bin/quirelta4817 share/applications/quirelta4817.desktop share/doc/quirelta4817/README.md; do
    [ -e "$stage/$f" ] || fail "the install has no $f"
done
[ -x "$stage/bin/quirelta4817" ] || fail "the installed program is not executable"
for size in 16 22 24 32 48 64 128 256; do
    icon=$stage/share/icons/hicolor/${size}x${size}/apps/quirelta4817.png
    [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}" ] || fail "no ${size}x${size} icon"
done
ls "$stage/share/quirelta4817/pictures/"BMP_*_1.bmp >/dev/null 2>&1 || fail "the pictures of the looks are not installed"

entry=$stage/share/applications/quirelta4817.desktop
desktop-file-validate "$entry" >"$work/validate.txt" 2>&1 || fail "desktop-file-validate: $(cat "$work/validate.txt")"
grep -qx 'Exec=quirelta4817 %f' "$entry" || fail "the entry does not start the program on a folder"
grep -qx 'MimeType=inode/directory;' "$entry" || fail "the entry does not offer the program for folders"
grep -qx 'Icon=quirelta4817' "$entry" || fail "the entry does not name the icon"
# Offered, never made the default: no list of default handlers is installed.
[ -z "$(find "$stage" -name mimeapps.list -o -name defaults.list)" ] || fail "the install names default handlers"

# The program's folder may not be written. Root may write anywhere, so it
# runs the program as nobody when it can; the install's layout alone also
# keeps it from writing there.
chmod a-w "$stage/bin"
runner=()
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
    chown -R 65534:65534 "$home" "$work/tmp"
    as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    if "${as_nobody[@]}" test -x "$stage/bin/quirelta4817" && "${as_nobody[@]}" test -w "$home"; then
        runner=("${as_nobody[@]}")
        "${runner[@]}" test -w "$stage/bin" && fail "nobody may write the program's folder"
    fi
fi
before=$(ls -A "$stage/bin")

start_xvfb
"${runner[@]}" env HOME="$home" XDG_CONFIG_HOME="$home/.config" TMPDIR="$work/tmp" NO_AT_BRIDGE=1 GDK_BACKEND=x11 \
    "$stage/bin/quirelta4817" >>"$out" 2>>"$err" &
app_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^_ ' | head -n1)
[ -n "$window" ] || fail "the installed program's window did not appear"
# The frame can show before its first folder is read: the title follows.
home_titled() { [ "$(xdotool getwindowname "$window" 2>/dev/null)" = "_ $home/" ]; }
eventually home_titled || fail "the first folder is not the home folder (title \"$(xdotool getwindowname "$window")\")"

# No frame is stored yet: the window takes two thirds of the 1280 x 1024
# screen (there is no panel), centred.
geometry=$(xdotool getwindowgeometry "$window")
size=$(sed -n 's/.*Geometry: //p' <<<"$geometry")
place=$(sed -n 's/.*Position: \([0-9]*,[0-9]*\).*/\1/p' <<<"$geometry")
[ "$size" = 853x682 ] && [ "$place" = 213,171 ] || fail "the first window is not centred at two thirds of the screen: $geometry"

# A resize is a settings change, so the close asks "PERMISSION (exe)".
xdotool windowsize "$window" 700 560
sleep 0.5
xdotool mousemove 300 300
xdotool windowclose "$window"
boxes() { xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l; }
box_shown() { [ "$(boxes)" -ge 1 ] && [ -z "$(xdotool search --onlyvisible --name '^_ ' 2>/dev/null)" ]; }
eventually box_shown || fail "no question came up at the close"
# Enter answers with the first choice, "作成する".
xdotool key Return
eventually app_ended || fail "the program did not end after Enter answered the question"
wait "$app_pid"
code=$?
app_pid=""
[ "$code" = 0 ] || fail "the installed program exited with $code"

settings=$home/.config/quirelta4817/quirelta4817.txt
[ -f "$settings" ] || fail "no settings file in the configuration folder ($(ls -AR "$home/.config" 2>&1))"
left=$(key_value "$settings" wind_rect left)
right=$(key_value "$settings" wind_rect right)
[ -n "$left" ] && [ $((right - left)) = 700 ] || fail "the settings file does not hold the resized frame ($left..$right)"
[ "$(ls -A "$stage/bin")" = "$before" ] || fail "the program wrote beside itself: $(ls -A "$stage/bin")"
echo "installed program: all checks passed"
