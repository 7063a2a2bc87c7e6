/*
 * Lattice value noise: every integer lattice point gets a hashed value, and valueNoise blends the
 * eight corners around a point along a smoothed curve. fractalNoise sums octaves of it, each with
 * its own seed. Wrapping indices by the period makes opposite edges read the same lattice values.
 */
#include "noise.h"

#include <cmath>

namespace assetgen {
namespace {

int wrap(int v, int period) {
  if (period <= 0) return v;
  int m = v % period;
  // C++ % keeps the sign of v, so a negative remainder is shifted up: wrap(-1, 4) gives 3.
  return m < 0 ? m + period : m;
}

double latticeValue(int x, int y, int z, uint32_t seed) {
  uint32_t h = seed * 0x27d4eb2dU;
  h ^= uint32_t(x) * 0x8da6b343U;
  h ^= uint32_t(y) * 0xd8163841U;
  h ^= uint32_t(z) * 0xcb1ab31fU;
  h ^= h >> 16;
  h *= 0x7feb352dU;
  h ^= h >> 15;
  h *= 0x846ca68bU;
  h ^= h >> 16;
  // The top 24 bits of the hash, scaled by 2^-24, give a value in [0, 1).
  return double(h >> 8) * (1.0 / 16777216.0);
}

// 0 at 0 and 1 at 1, flat at both ends so neighbouring cells join without creases; fade(0.5) =
// 0.5.
double fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

double lerp(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace

double valueNoise(double x, double y, double z, uint32_t seed, NoisePeriod period) {
  double fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
  int ix = int(fx), iy = int(fy), iz = int(fz);
  double tx = fade(x - fx), ty = fade(y - fy), tz = fade(z - fz);
  int x0 = wrap(ix, period.x), x1 = wrap(ix + 1, period.x);
  int y0 = wrap(iy, period.y), y1 = wrap(iy + 1, period.y);
  int z0 = wrap(iz, period.z), z1 = wrap(iz + 1, period.z);
  auto plane = [&](int zi) {
    double a = lerp(latticeValue(x0, y0, zi, seed), latticeValue(x1, y0, zi, seed), tx);
    double b = lerp(latticeValue(x0, y1, zi, seed), latticeValue(x1, y1, zi, seed), tx);
    return lerp(a, b, ty);
  };
  return lerp(plane(z0), plane(z1), tz);
}

double fractalNoise(double x, double y, double z, int octaves, uint32_t seed, NoisePeriod period) {
  double sum = 0, weight = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    // Offsetting the seed by 101 per octave gives each octave its own lattice.
    sum += weight * valueNoise(x, y, z, seed + uint32_t(i) * 101U, period);
    total += weight;
    weight *= 0.5;
    x *= 2, y *= 2, z *= 2;
    period = {period.x * 2, period.y * 2, period.z * 2};
  }
  // Dividing by the summed weights, 1.75 for three octaves, keeps the result in [0, 1].
  return sum / total;
}

}  // namespace assetgen
