#include "gpu/pipeline/sampler.h"

#include <cmath>

namespace gpu {

namespace {
// Index i (at least -1) reduced into [0, size); powers of two need no division.
int wrap(int i, int size) {
  if ((size & (size - 1)) == 0) return i & (size - 1);
  const int r = i % size;
  return r < 0 ? r + size : r;
}

// (p * (256 - w) + q * w + 128) >> 8 on all four channels, two per 32-bit multiply: every
// lane stays below 2^16.
uint32_t lerpTexel(uint32_t p, uint32_t q, uint32_t w) {
  const uint32_t keep = 256 - w;
  const uint32_t rb = (((p & 0xFF00FFu) * keep + (q & 0xFF00FFu) * w + 0x800080u) >> 8) & 0xFF00FFu;
  const uint32_t ag = (((p >> 8) & 0xFF00FFu) * keep + ((q >> 8) & 0xFF00FFu) * w + 0x800080u) & 0xFF00FF00u;
  return rb | ag;
}
}  // namespace

float texelCoordinate(float u, int size) {
  if (!std::isfinite(u)) return 0.0f;
  const float x = (u - std::floor(u)) * float(size) - 0.5f;
  return x < float(size) - 0.5f ? x : -0.5f;  // u just below an integer can round up to size
}

int32_t texelPosition(float u, int size) {
  if (!std::isfinite(u)) return 0;
  return int32_t((u - std::floor(u)) * float(size * 256)) - 128;
}

uint32_t sampleBilinear(const TextureTexels& t, float u, float v) {
  const int width = t.width(), height = t.height();
  const int32_t x = texelPosition(u, width), y = texelPosition(v, height);
  const int i0 = wrap(x >> 8, width), j0 = wrap(y >> 8, height);
  const int i1 = wrap(i0 + 1, width), j1 = wrap(j0 + 1, height);
  const uint32_t a = uint32_t(x & 255), b = uint32_t(y & 255);
  const uint32_t top = lerpTexel(t.at(i0, j0), t.at(i1, j0), a);
  const uint32_t bottom = lerpTexel(t.at(i0, j1), t.at(i1, j1), a);
  return lerpTexel(top, bottom, b);
}

uint32_t samplePoint(const TextureTexels& t, float u, float v) {
  const int width = t.width(), height = t.height();
  const float x = texelCoordinate(u, width) + 0.5f, y = texelCoordinate(v, height) + 0.5f;
  return t.at(wrap(int(std::floor(x)), width), wrap(int(std::floor(y)), height));
}

}  // namespace gpu
