// Sheets for looking at the pictures of one look together: every picture at
// 1x and 2x on a checkerboard (large ones shrunk), and a small shelf drawn
// from them the way the program combines them.
#pragma once

#include <vector>

#include "platform/gfx/surface.h"
#include "tools/artwork/picture_catalog.h"

namespace artwork {

struct DrawnPicture {
    const PictureSpec* spec = nullptr;
    platform::gfx::Surface pixels;
};

platform::gfx::Surface make_contact_sheet(const std::vector<DrawnPicture>& pictures, Skin skin);
platform::gfx::Surface make_shelf_preview(const std::vector<DrawnPicture>& pictures, Skin skin);

}  // namespace artwork
