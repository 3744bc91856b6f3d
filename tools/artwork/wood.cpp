/*
 * Blends three wood tones by noise and a noise-shifted sine wave, so the streaks are unevenly
 * spaced.
 */
#include "tools/artwork/wood.h"

#include <cmath>

namespace artwork {

Rgb WoodGrain::colour_at(double position) const {
    const double broad = m_noise.fractal(position * 0.07, 0.5, 4);
    const double rings = 0.5 + 0.5 * std::sin(position * 0.42 + broad * 11.0);
    // The seventh power keeps only the crests: 0.9 gives about 0.48, but 0.5 less than 0.01.
    const double streak = std::pow(rings, 7.0);
    const double fine = m_noise.value(position * 0.9, 3.3);
    const Rgb base = mix(rgb(218, 168, 102), rgb(240, 202, 146), broad);
    return mix(base, rgb(164, 104, 52), streak * 0.55 + fine * 0.16);
}

}  // namespace artwork
