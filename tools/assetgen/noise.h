#pragma once
#include <cstdint>

namespace assetgen {

// Smooth value noise in [0, 1] on an integer lattice. A period > 0 wraps that axis, which
// makes textures tile; period 0 leaves it unbounded.
struct NoisePeriod {
  int x = 0, y = 0, z = 0;
};

double valueNoise(double x, double y, double z, uint32_t seed, NoisePeriod period = {});

// Sum of octaves, each twice the frequency and half the weight of the one before,
// normalised back to [0, 1]. Periods double with the frequency, so tiling survives.
double fractalNoise(double x, double y, double z, int octaves, uint32_t seed, NoisePeriod period = {});

}  // namespace assetgen
