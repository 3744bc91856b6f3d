// The two built-in looks, numbered as the resource names number them.
#pragma once

namespace artwork {

enum class Skin { sky_blue = 1, jet_black = 2 };

constexpr int skin_number(Skin skin) { return static_cast<int>(skin); }

}  // namespace artwork
