#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/image.h"

// Level 0 of a texture: the one copy of its texels, which every sampler reads.
// A texture whose sides are powers of two (up to kMaxTextureSize) is laid out for the bilinear
// filter: every row is followed by a copy of its first texel and the first row is repeated after
// the last, so the four wrapped taps at (i, j)..(i + 1, j + 1) are two 8-byte reads, at
// j * pitch + i and one pitch further. Vector filters may read up to kSlack texels from a tap on,
// so that many follow the last row. Any other texture keeps the picture's rows as they are.
namespace gpu {

class TextureTexels {
 public:
  static constexpr int kSlack = 32;

  explicit TextureTexels(platform::Image level0);

  int width() const { return width_; }
  int height() const { return height_; }
  // Texels from one row to the next: width + 1 in the filter's layout, else width.
  int pitch() const { return pitch_; }
  const uint32_t* data() const { return texels_.data(); }
  // Laid out for the bilinear filter, as above.
  bool filterLayout() const { return pitch_ != width_; }
  uint32_t at(int x, int y) const { return texels_[size_t(y) * size_t(pitch_) + size_t(x)]; }

 private:
  int width_, height_, pitch_;
  std::vector<uint32_t> texels_;
};

}  // namespace gpu
