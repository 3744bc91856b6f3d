// Every picture the program embeds: its resource name, size, file format
// and how to draw it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/surface.h"
#include "tools/artwork/skin.h"

namespace artwork {

enum class PictureFormat { png, jpeg, bmp };

struct PictureSpec {
    std::string name;          // the resource name, e.g. "PNG_TANA_SIDE_2"
    std::optional<Skin> skin;  // none for pictures shared by both looks (the icon)
    int width = 0;
    int height = 0;
    PictureFormat format = PictureFormat::png;
    std::function<void(platform::gfx::Surface&)> draw;

    // "PNG_TANA_SIDE_2.png" and the like.
    std::string file_name() const;
};

std::vector<PictureSpec> picture_catalog();

}  // namespace artwork
