#!/usr/bin/env bash
# The shelf follows the disk in a real window: a folder made beside the
# running program, as from a terminal, appears on the shelf without F5, and
# one removed so goes again.
#
# usage: live_folder_window_test.sh PROGRAM WORK_FOLDER
set -u
program=$1
work=$2
source "$(dirname "$0")/x_session.sh"
session_begin "$work" program
mkdir -p "$work/shown/Ground"

install_program "$program"
printf '[m_world_size]\r\nm_disp_dan=2\r\n[attribute_Ground_]\r\ndan=0\r\npos_x=0\r\n' >"$work/shown/quirelta4817.txt"

start_xvfb
start_program "$work/shown"
eventually shelf_drawn || fail "the shelf was not drawn"
cp "$work/shot.png" "$work/before.png"

mkdir "$work/shown/Made outside"
appeared() { shot "$work/now.png" && differs "$work/before.png" "$work/now.png"; }
eventually appeared || fail "a folder made beside the window did not appear on the shelf"

cp "$work/now.png" "$work/with_new.png"

rmdir "$work/shown/Made outside"
gone() { shot "$work/now.png" && differs "$work/with_new.png" "$work/now.png"; }
eventually gone || fail "a folder removed beside the window stayed on the shelf"

close_program
echo "live folder window: all checks passed"
