// How a text is to be drawn: a font given the way the program's own texts
// name fonts (CP932 face names, GDI-style cell height, weight, escapement).
#pragma once

#include <string>

namespace platform::gfx {

enum class Antialias { off, on };

struct Font {
    // CP932 face name, e.g. "ＭＳ Ｐゴシック"; a leading '@' asks for the
    // vertical form. Mapped to an installed family by font_map.h.
    std::string face;
    // Character cell height in pixels: one line of text is this high.
    double height = 10;
    int weight = 400;  // 400 normal, 700 bold
    bool italic = false;
    bool underline = false;
    // Tenths of a degree; 2700 runs the text downwards like a leading '@'.
    int escapement = 0;

    // True when the text runs downwards (CJK upright, Latin turned).
    bool vertical() const { return (!face.empty() && face[0] == '@') || escapement == 2700; }
    bool operator==(const Font&) const = default;
};

}  // namespace platform::gfx
