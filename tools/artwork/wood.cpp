#include "tools/artwork/wood.h"

#include <cmath>

namespace artwork {

Rgb WoodGrain::colour_at(double position) const {
    const double broad = m_noise.fractal(position * 0.07, 0.5, 4);
    const double rings = 0.5 + 0.5 * std::sin(position * 0.42 + broad * 11.0);
    const double streak = std::pow(rings, 7.0);
    const double fine = m_noise.value(position * 0.9, 3.3);
    const Rgb base = mix(rgb(224, 182, 124), rgb(242, 210, 160), broad);
    return mix(base, rgb(176, 124, 72), streak * 0.45 + fine * 0.12);
}

}  // namespace artwork
