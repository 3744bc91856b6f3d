// Light honey-coloured wood seen across its grain: one colour per position
// across the streaks, for boards whose pictures are stretched along the grain.
#pragma once

#include <cstdint>

#include "tools/artwork/noise.h"
#include "tools/artwork/rgb.h"

namespace artwork {

class WoodGrain {
public:
    explicit WoodGrain(std::uint32_t seed) : m_noise(seed) {}

    // Colour at a position (in pixels) across the grain.
    Rgb colour_at(double position) const;

private:
    Noise m_noise;
};

}  // namespace artwork
