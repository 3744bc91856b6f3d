// Deterministic value noise: the same seed gives the same picture on every
// build, so the embedded pictures only change when their drawing does.
#pragma once

#include <cstdint>

namespace artwork {

class Noise {
public:
    explicit Noise(std::uint32_t seed) : m_seed(seed) {}

    // Smooth noise in 0..1 with features about one unit apart.
    double value(double x, double y) const;
    // Sum of octaves of value(), normalised to 0..1.
    double fractal(double x, double y, int octaves) const;
    // A random number in 0..1 for a lattice point (for scattering stars and the like).
    double at(int x, int y) const;

private:
    std::uint32_t m_seed;
};

}  // namespace artwork
