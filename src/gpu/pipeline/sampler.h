#pragma once
#include <cstdint>

#include "gpu/pipeline/texture_texels.h"

// Texture sampling of level 0 with WRAP addressing. Texel centres sit at (i + 0.5) / size.
namespace gpu {

// The texel-space coordinate of u on a texture of this size, wrapped into [-0.5, size - 0.5);
// non-finite input reads texel 0.
float texelCoordinate(float u, int size);

// The position of u on an axis of this size in 1/256 texel steps, less half a texel (centres
// sit at (i + 0.5) / size), from u wrapped into [0, 1]: the texel left of it is the position
// >> 8 (-1 and size - 1 being the same texel), the weight of the one right of it the low 8
// bits. Non-finite input reads texel 0. In whole steps, so the weights cost no float rounding
// beyond the wrap and the one product.
int32_t texelPosition(float u, int size);

// Bilinear filter with 8-bit weights: each pair of taps is blended and rounded to 8 bits,
// first along x, then along y, as filtering hardware of the time does.
uint32_t sampleBilinear(const TextureTexels& texture, float u, float v);
uint32_t samplePoint(const TextureTexels& texture, float u, float v);

// round(a * b / 255) for 8-bit a and b.
inline uint32_t mul255(uint32_t a, uint32_t b) {
  const uint32_t x = a * b + 128;
  return (x + (x >> 8)) >> 8;
}

}  // namespace gpu
