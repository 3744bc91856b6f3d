#!/usr/bin/env bash
# A launch bookend of a text file shows the file type's icon from the
# desktop's icon theme: under a test theme whose text icon is one flat
# colour, that colour is drawn on the bookend in a real window.
#
# usage: launch_icon_window_test.sh PROGRAM WORK_FOLDER
set -u
program=$1
work=$2
source "$(dirname "$0")/x_session.sh"
session_begin "$work" program
mkdir -p "$work/shown/quirelta4817"
printf 'notes\n' >"$work/shown/notes.txt"

install_program "$program"
# The test theme: a teal square in every size folder, under the theme name
# searched first, in the user's own data folder.
for size in 16 22 24 32 48 64 96 128 256; do
    folder=$work/.local/share/icons/Adwaita/${size}x${size}/mimetypes
    mkdir -p "$folder"
    convert -size "${size}x${size}" xc:'#12e0c8' "PNG32:$folder/text-plain.png"
    cp "$folder/text-plain.png" "$folder/text-x-generic.png"
done
printf '[m_world_size]\r\nm_disp_dan=2\r\n' >"$work/shown/quirelta4817.txt"
printf '[attribute]\r\ntitle=shown\r\ndan=0\r\npos_x=0\r\ntype=1\r\nwidth=50\r\nheight=200\r\nbookend_sub_version=2\r\nbookend_sub_max=1\r\nbookend_sub_000=0,120, 50,270,"","notes.txt",,,,-1,"bookend","[kidou]notes.txt","11111111-0000-4000-8000-000000000000",0,"","",0,"","",""\r\n' \
    >"$work/shown/quirelta4817/quirelta4817.txt"

start_xvfb
start_program "$work/shown"
eventually shelf_drawn || fail "the shelf was not drawn"

teal_pixels() {
    convert "$1" -alpha off -fuzz 6% -fill black +opaque '#12e0c8' -fill white -opaque '#12e0c8' \
        -format '%[fx:int(mean*w*h+0.5)]' info:
}
icon_drawn() { shot "$work/now.png" && [ "$(teal_pixels "$work/now.png")" -ge 100 ]; }
eventually icon_drawn || fail "the theme's text icon was not drawn (teal pixels: $(teal_pixels "$work/now.png"))"

close_program
echo "launch icon window: all checks passed"
