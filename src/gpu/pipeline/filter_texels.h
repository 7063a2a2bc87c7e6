#pragma once
#include <cstdint>
#include <vector>

#include "platform/image.h"

// Level 0 of a power-of-two texture laid out for the bilinear filter: every row is followed by
// a copy of its first texel and the first row is repeated after the last, so the four wrapped
// taps at (i, j)..(i + 1, j + 1) are two 8-byte reads, at j * pitch + i and one pitch further.
// Vector filters may read up to kSlack texels from a tap on, so that many follow the last row.
namespace gpu {

struct FilterTexels {
  static constexpr int kSlack = 32;

  // Empty (no texels) when a side is not a power of two up to kMaxTextureSize: the plain sampler
  // takes those.
  explicit FilterTexels(const platform::Image& level0);

  int width = 0, height = 0, pitch = 0;
  std::vector<uint32_t> texels;
};

}  // namespace gpu
