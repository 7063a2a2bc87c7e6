#include "shot.h"

#include <algorithm>
#include <cmath>

#include "bitmap.h"

namespace assetgen {
namespace {

constexpr int kSize = 256;
// The game draws the texture over an 18 x 6 quad; the bolt is shaped in those units.
constexpr double kQuadHalfWidth = 9, kQuadHalfHeight = 3;
constexpr double kHalfLength = 8.6;

// Thicker at the head (+x) than at the tail, like a bolt trailing its own glow.
double halfThickness(double x) { return 1.25 * (0.45 + 0.55 * (x + kHalfLength) / (2 * kHalfLength)); }

// 0 on the axis, 1 on the edge of the glow.
double radius(double x, double y) {
  double along = x / kHalfLength, across = y / halfThickness(x);
  return std::sqrt(along * along + across * across);
}

// The game keeps only fully opaque texels, so there is no soft fade to black: the glow dims
// to a deep green and stops.
Rgb boltColour(double r) {
  Rgb core{1.0, 1.0, 0.94}, inner{0.62, 1.0, 0.55}, outer{0.12, 0.55, 0.18};
  if (r < 0.3) return core;
  if (r < 0.6) return mix(core, inner, smoothstep(0.3, 0.6, r));
  return mix(inner, outer, smoothstep(0.6, 1.0, r));
}

}  // namespace

void writeShotSprite(const std::filesystem::path& graphics) {
  Bitmap bitmap(kSize, kSize);
  for (int j = 0; j < kSize; ++j) {
    for (int i = 0; i < kSize; ++i) {
      double x = ((i + 0.5) / kSize * 2 - 1) * kQuadHalfWidth;
      double y = (1 - (j + 0.5) / kSize * 2) * kQuadHalfHeight;
      double r = radius(x, y);
      if (r <= 1) bitmap.at(i, j) = toPixel(boltColour(r), 1);
    }
  }
  saveBmp(bitmap, graphics / "Shot.bmp");
}

}  // namespace assetgen
