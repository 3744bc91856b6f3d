// The face names the program uses, mapped to installed font families.
#pragma once

#include <string>
#include <string_view>

namespace platform::gfx {

// UTF-8 family name for a CP932 face name (a leading '@' is ignored, names
// compare without regard to ASCII case). Unknown names come back converted
// but otherwise unchanged, for fontconfig to find or substitute.
std::string font_family_for(std::string_view cp932_face);

}  // namespace platform::gfx
