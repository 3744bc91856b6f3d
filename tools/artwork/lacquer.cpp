/*
 * Fades dark grey into deep(), then lays a highlight and a bright edge over it.
 */
#include "tools/artwork/lacquer.h"

#include <algorithm>
#include <cmath>

namespace artwork {

Rgb Lacquer::across(double t, double sheen) const {
    Rgb c = mix(rgb(30, 29, 33), deep(), std::clamp(t, 0.0, 1.0));
    // Full strength at t = 0.32, about a third of it at 0.45.
    const double band = std::exp(-std::pow((t - 0.32) / 0.13, 2.0));
    c = mix(c, rgb(120, 118, 126), band * sheen);
    if (t < 0.06) c = mix(c, rgb(150, 146, 150), 0.6);
    return c;
}

}  // namespace artwork
