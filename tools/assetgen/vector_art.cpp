/*
 * Rasterises filled vector shapes into square sprites by supersampling. Each pixel's 16 sample
 * points are mapped from texture position back through the frame's rotation, scale and pivot into
 * model space. Scene then returns the paint of the topmost shape containing each point.
 * renderSprite turns coverage into opaque-or-black pixels, and renderWithCoverage turns it into
 * alpha.
 */
#include "vector_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace assetgen {
namespace {

constexpr int kSamplesPerAxis = 4;

struct Bounds {
  double x0, y0, x1, y1;
};

Bounds boundsOf(const std::vector<Point>& outline) {
  // The outline needs at least one point.
  Bounds b{outline[0].x, outline[0].y, outline[0].x, outline[0].y};
  for (Point p : outline) {
    b.x0 = std::min(b.x0, p.x), b.x1 = std::max(b.x1, p.x);
    b.y0 = std::min(b.y0, p.y), b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

bool inside(const std::vector<Point>& outline, Point p) {
  bool in = false;
  for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    Point a = outline[i], b = outline[j];
    // Uses the even-odd rule: each edge that crosses a rightward ray flips the result. Edges whose
    // ends lie on the same side of p.y, horizontal ones included, are skipped before the division.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

class Scene {
 public:
  explicit Scene(const std::vector<Shape>& shapes) : shapes_(shapes) {
    for (const Shape& s : shapes) bounds_.push_back(boundsOf(s.outline));
  }

  // The paint of the topmost shape under a model point, if any.
  std::optional<Rgb> colourAt(Point p) const {
    // Walks from the last shape down, since later shapes are drawn on top, and the box test
    // cheaply rejects points before the polygon test.
    for (size_t i = shapes_.size(); i-- > 0;) {
      const Bounds& b = bounds_[i];
      if (p.x < b.x0 || p.x > b.x1 || p.y < b.y0 || p.y > b.y1) continue;
      if (inside(shapes_[i].outline, p)) return shapes_[i].paint(p);
    }
    return std::nullopt;
  }

 private:
  // This is only a reference, so the shapes must outlive the scene.
  const std::vector<Shape>& shapes_;
  std::vector<Bounds> bounds_;
};

// Maps a texture position (0..1 across, 0..1 down) back to the model point drawn there.
Point modelPoint(const SpriteFrame& frame, double u, double v) {
  // Texture v grows downwards while model y grows upwards, hence the flip. The centre (0.5, 0.5)
  // maps to the pivot, and with halfWidth 2, scale 2 and no angle, u = 1 maps to 1 unit right of
  // the pivot.
  double qx = (u * 2 - 1) * frame.halfWidth, qy = (1 - v * 2) * frame.halfHeight;
  double a = -frame.angleDegrees * std::numbers::pi / 180;
  double rx = (qx * std::cos(a) - qy * std::sin(a)) / frame.scale;
  double ry = (qx * std::sin(a) + qy * std::cos(a)) / frame.scale;
  return {rx + frame.pivot.x, ry + frame.pivot.y};
}

struct Coverage {
  Rgb sum;
  int covered = 0;
};

Coverage samplePixel(const Scene& scene, const SpriteFrame& frame, int x, int y, int size) {
  Coverage c;
  for (int sy = 0; sy < kSamplesPerAxis; ++sy) {
    for (int sx = 0; sx < kSamplesPerAxis; ++sx) {
      double u = (x + (sx + 0.5) / kSamplesPerAxis) / size, v = (y + (sy + 0.5) / kSamplesPerAxis) / size;
      if (auto colour = scene.colourAt(modelPoint(frame, u, v))) c.sum = c.sum + *colour, ++c.covered;
    }
  }
  return c;
}

Pixel renderPixel(const Scene& scene, const SpriteFrame& frame, int x, int y, int size) {
  const Coverage c = samplePixel(scene, frame, x, y, size);
  // If fewer than 8 of the 16 samples are covered, the pixel is black.
  if (c.covered * 2 < kSamplesPerAxis * kSamplesPerAxis) return {0, 0, 0};
  return toPixel(c.sum * (1.0 / c.covered), 1);
}

}  // namespace

Bitmap renderSprite(const std::vector<Shape>& shapes, const SpriteFrame& frame, int size) {
  Scene scene(shapes);
  Bitmap bitmap(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) bitmap.at(x, y) = renderPixel(scene, frame, x, y, size);
  return bitmap;
}

RgbaPicture renderWithCoverage(const std::vector<Shape>& shapes, const SpriteFrame& frame, int size) {
  Scene scene(shapes);
  constexpr int kSamples = kSamplesPerAxis * kSamplesPerAxis;
  RgbaPicture picture{size, size, std::vector<uint8_t>(size_t(size) * size_t(size) * 4, 0)};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Coverage c = samplePixel(scene, frame, x, y, size);
      if (c.covered == 0) continue;
      const Pixel colour = toPixel(c.sum * (1.0 / c.covered), 0);
      uint8_t* out = &picture.bytes[(size_t(y) * size_t(size) + size_t(x)) * 4];
      std::copy(colour.begin(), colour.end(), out);
      // Coverage is rounded: 8 of 16 samples gives alpha 128, and all 16 give 255.
      out[3] = uint8_t((c.covered * 255 + kSamples / 2) / kSamples);
    }
  }
  return picture;
}

std::vector<Point> profileOutline(double x0, double x1, const std::function<double(double)>& top,
                                  const std::function<double(double)>& bottom, int steps) {
  std::vector<Point> outline;
  for (int i = 0; i <= steps; ++i) {
    // Both passes use the same steps + 1 x positions, so 64 steps give 130 points. The closing
    // edge back to the first point comes from inside wrapping around.
    double x = x0 + (x1 - x0) * i / steps;
    outline.push_back({x, top(x)});
  }
  for (int i = steps; i >= 0; --i) {
    double x = x0 + (x1 - x0) * i / steps;
    outline.push_back({x, bottom(x)});
  }
  return outline;
}

}  // namespace assetgen
