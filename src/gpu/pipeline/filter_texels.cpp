#include "gpu/pipeline/filter_texels.h"

#include <algorithm>

#include "gpu/pipeline/limits.h"

namespace gpu {

namespace {
// The filter forms texel offsets from 16-bit halves (bilinear_simd.h): every index and the
// pitch, a side and one, stay below 2^15.
static_assert(kMaxTextureSize + 1 < 1 << 15);
bool fits(int n) { return n > 0 && n <= kMaxTextureSize && (n & (n - 1)) == 0; }
}  // namespace

FilterTexels::FilterTexels(const platform::Image& level0) {
  if (!fits(level0.width) || !fits(level0.height)) return;
  width = level0.width;
  height = level0.height;
  pitch = width + 1;
  texels.resize(size_t(pitch) * size_t(height + 1) + kSlack);
  for (int j = 0; j <= height; ++j) {
    const uint32_t* source = &level0.pixels[size_t(j % height) * size_t(width)];
    uint32_t* row = &texels[size_t(j) * size_t(pitch)];
    std::copy(source, source + width, row);
    row[width] = source[0];
  }
}

}  // namespace gpu
