// Near-black lacquer with a soft highlight, and the gold of its accent lines.
#pragma once

#include "tools/artwork/rgb.h"

namespace artwork {

class Lacquer {
public:
    // Colour at t (0 at the lit edge, 1 at the far edge) with a specular
    // band whose strength is sheen (0..1).
    Rgb across(double t, double sheen) const;
    Rgb gold() const { return rgb(204, 164, 80); }
    Rgb deep() const { return rgb(12, 12, 14); }
};

}  // namespace artwork
