/*
 * Turns three screen vertices into a Triangle. Positions snap to 1/16 pixel, and degenerate,
 * culled and off-viewport triangles are dropped. The rest are turned clockwise, so that every edge
 * is at least zero inside. The edges and the attribute planes are both worked out from the snapped
 * corners, so coverage and interpolation agree.
 */
#include "gpu/pipeline/triangle_setup.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "gpu/pipeline/pixel_stage.h"

namespace gpu {

namespace {
constexpr float kSubpixels = float(1 << kSubpixelBits);

bool inRange(const ScreenVertex& v) {
  // NaN fails both comparisons, so a vertex with a NaN position is rejected too.
  return std::fabs(v.x) <= kMaxScreenCoordinate && std::fabs(v.y) <= kMaxScreenCoordinate;
}

struct Gradient {
  double d1x, d1y, d2x, d2y, det;
  AttributePlane plane(float f0, float f1, float f2) const {
    const double df1 = double(f1) - f0, df2 = double(f2) - f0;
    // Cramer's rule gives the slopes of the plane through the three corners; det is never zero
    // here, as setupTriangle drops zero-area triangles first.
    return {f0, float((df1 * d2y - df2 * d1y) / det), float((df2 * d1x - df1 * d2x) / det)};
  }
};

// The top-left rule on a y-down screen for a clockwise triangle: a top edge runs exactly
// horizontally to the right, a left edge runs upwards.
bool topLeft(int32_t dx, int32_t dy) { return dy < 0 || (dy == 0 && dx > 0); }

// Whether the cull mode drops a triangle of this signed area (positive: clockwise on the screen).
bool culled(Cull cull, int64_t area) {
  switch (cull) {
    case Cull::None:
      return false;
    case Cull::Clockwise:
      return area > 0;
    case Cull::CounterClockwise:
      return area < 0;
  }
  return false;
}

void setEdges(const int32_t x[3], const int32_t y[3], Triangle& t) {
  for (int k = 0; k < 3; ++k) {
    const int n = (k + 1) % 3;
    const int32_t dx = x[n] - x[k], dy = y[n] - y[k];
    t.stepX[k] = -dy * (1 << kSubpixelBits);
    t.stepY[k] = dx * (1 << kSubpixelBits);
    // Edge k is the cross product of its direction and the pixel's offset from vertex k, in
    // subpixels. The -1 on edges that are not top or left puts a centre lying exactly on such an
    // edge at -1, uncovered, so of two triangles sharing an edge only one takes its pixels.
    t.offset[k] = int64_t(dy) * x[k] - int64_t(dx) * y[k] - (topLeft(dx, dy) ? 0 : 1);
  }
}

void setPlanes(const ScreenVertex* v[3], const int32_t x[3], const int32_t y[3], Triangle& t) {
  const double px[3] = {x[0] / double(kSubpixels), x[1] / double(kSubpixels), x[2] / double(kSubpixels)};
  const double py[3] = {y[0] / double(kSubpixels), y[1] / double(kSubpixels), y[2] / double(kSubpixels)};
  Gradient g{px[1] - px[0], py[1] - py[0], px[2] - px[0], py[2] - py[0], 0};
  g.det = g.d1x * g.d2y - g.d2x * g.d1y;
  t.originX = float(px[0]);
  t.originY = float(py[0]);
  // Equal 1/w (zero included) means no perspective at all: interpolate on the screen.
  const bool affine = v[0]->q == v[1]->q && v[1]->q == v[2]->q;
  float q[3];
  // With q at 1 the q plane is constant, and the per-pixel division gives back the screen-linear
  // values; if every q were zero, multiplying by them would zero every plane.
  for (int k = 0; k < 3; ++k) q[k] = affine ? 1.0f : v[k]->q;
  auto plane = [&](float ScreenVertex::*field, bool perspective) {
    const float s0 = perspective ? q[0] : 1.0f, s1 = perspective ? q[1] : 1.0f, s2 = perspective ? q[2] : 1.0f;
    return g.plane(v[0]->*field * s0, v[1]->*field * s1, v[2]->*field * s2);
  };
  t.z = plane(&ScreenVertex::z, false);
  t.q = g.plane(q[0], q[1], q[2]);
  t.u = plane(&ScreenVertex::u, true);
  t.v = plane(&ScreenVertex::v, true);
  t.r = plane(&ScreenVertex::r, true);
  t.g = plane(&ScreenVertex::g, true);
  t.b = plane(&ScreenVertex::b, true);
  t.alpha = plane(&ScreenVertex::a, true);
  auto same = [&](float ScreenVertex::*field) { return v[0]->*field == v[1]->*field && v[1]->*field == v[2]->*field; };
  t.flat = same(&ScreenVertex::r) && same(&ScreenVertex::g) && same(&ScreenVertex::b) && same(&ScreenVertex::a);
  t.flatDiffuse = toByte(v[0]->a) << 24 | toByte(v[0]->r) << 16 | toByte(v[0]->g) << 8 | toByte(v[0]->b);
}
}  // namespace

bool setupTriangle(const ScreenVertex& v0, const ScreenVertex& v1, const ScreenVertex& v2, int width, int height,
                   Cull cull, Triangle& out) {
  const ScreenVertex* v[3] = {&v0, &v1, &v2};
  for (const ScreenVertex* p : v)
    if (!inRange(*p)) return false;
  int32_t x[3], y[3];
  for (int k = 0; k < 3; ++k) {
    x[k] = int32_t(std::lrint(v[k]->x * kSubpixels));
    y[k] = int32_t(std::lrint(v[k]->y * kSubpixels));
  }
  const int64_t area = int64_t(x[1] - x[0]) * (y[2] - y[0]) - int64_t(x[2] - x[0]) * (y[1] - y[0]);
  if (area == 0) return false;
  if (culled(cull, area)) return false;
  // Swapping two corners turns a counter-clockwise triangle clockwise, which the edge signs in
  // setEdges assume.
  if (area < 0) {
    std::swap(v[1], v[2]);
    std::swap(x[1], x[2]);
    std::swap(y[1], y[2]);
  }
  const int32_t last = (1 << kSubpixelBits) - 1;
  // Adding 15 before the arithmetic shift rounds up, to the first pixel centre at or after the
  // leftmost corner: 33 subpixels (2.0625) gives 3, while 32 gives 2.
  out.minX = std::max(0, (std::min({x[0], x[1], x[2]}) + last) >> kSubpixelBits);
  out.minY = std::max(0, (std::min({y[0], y[1], y[2]}) + last) >> kSubpixelBits);
  out.maxX = std::min(width - 1, std::max({x[0], x[1], x[2]}) >> kSubpixelBits);
  out.maxY = std::min(height - 1, std::max({y[0], y[1], y[2]}) >> kSubpixelBits);
  if (out.minX > out.maxX || out.minY > out.maxY) return false;
  setEdges(x, y, out);
  setPlanes(v, x, y, out);
  return true;
}

}  // namespace gpu
