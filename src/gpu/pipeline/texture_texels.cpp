#include "gpu/pipeline/texture_texels.h"

#include <algorithm>
#include <utility>

#include "gpu/pipeline/limits.h"

namespace gpu {

namespace {
// The filter forms texel offsets from 16-bit halves (bilinear_simd.h): every index and the
// pitch, a side and one, stay below 2^15.
static_assert(kMaxTextureSize + 1 < 1 << 15);
bool fits(int n) { return n > 0 && n <= kMaxTextureSize && (n & (n - 1)) == 0; }

std::vector<uint32_t> laidOutForTheFilter(const platform::Image& level0) {
  const int width = level0.width, height = level0.height, pitch = width + 1;
  std::vector<uint32_t> texels(size_t(pitch) * size_t(height + 1) + TextureTexels::kSlack);
  for (int j = 0; j <= height; ++j) {
    const uint32_t* source = &level0.pixels[size_t(j % height) * size_t(width)];
    uint32_t* row = &texels[size_t(j) * size_t(pitch)];
    std::copy(source, source + width, row);
    row[width] = source[0];
  }
  return texels;
}
}  // namespace

TextureTexels::TextureTexels(platform::Image level0) : width_(level0.width), height_(level0.height), pitch_(width_) {
  if (!fits(width_) || !fits(height_)) {
    texels_ = std::move(level0.pixels);
    return;
  }
  texels_ = laidOutForTheFilter(level0);
  pitch_ = width_ + 1;
}

}  // namespace gpu
