// The background picture of a shown folder: "haikei.jpg" in the face folder
// of its data folder, and former backgrounds kept beside it under a name
// made from their pixels ("haikei_" + fingerprint + ".jpg"), so that each
// distinct picture is kept once.
#pragma once

#include <string>
#include <string_view>

#include "platform/gfx/surface.h"

namespace ui {

// 36 capital letters from 'A' to 'P' made from nine pixels of the surface
// (the quarter points of its rows and columns).
std::string fingerprint(const platform::gfx::Surface& surface);

// Writes the surface as the picture file its extension names (JPEG at
// quality 80), atomically. False when nothing was written.
bool save_surface(const platform::gfx::Surface& surface, std::string_view path);

// The side of the largest background: bigger pictures are scaled down to it.
inline constexpr int kBackgroundLimit = 1500;

// The face folder of a shown folder, "quirelta4817/face/" below it.
std::string background_folder(std::string_view shown_folder);
std::string background_file(std::string_view shown_folder);

}  // namespace ui
