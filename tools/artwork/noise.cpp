/*
 * Hashes lattice points to repeatable numbers, blends the four around a point into smooth noise,
 * and layers that noise at rising frequencies.
 */
#include "tools/artwork/noise.h"

#include <cmath>

namespace artwork {

namespace {

std::uint32_t mix_bits(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

double fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

}  // namespace

double Noise::at(int x, int y) const {
    const std::uint32_t h = mix_bits(static_cast<std::uint32_t>(x) * 0x9E3779B1U ^
                                     mix_bits(static_cast<std::uint32_t>(y) + m_seed * 0x85EBCA77U));
    // Keeps the upper 24 bits and divides by 2 to the 24th, so the result never reaches 1.
    return (h >> 8) / 16777216.0;
}

double Noise::value(double x, double y) const {
    // floor, unlike a cast, also rounds negatives down: -0.25 lies in cell -1 at 0.75.
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const double tx = fade(x - fx);
    const double ty = fade(y - fy);
    const double top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * tx;
    const double bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

double Noise::fractal(double x, double y, int octaves) const {
    double sum = 0;
    double weight = 1;
    double total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += value(x, y) * weight;
        total += weight;
        weight *= 0.5;
        // The offsets keep the octaves' lattices from lining up at the origin.
        x = x * 2 + 17.3;
        y = y * 2 + 5.1;
    }
    return total > 0 ? sum / total : 0;
}

}  // namespace artwork
