/*
 * Clips one triangle against six planes in homogeneous coordinates. Clipping runs as repeated
 * Sutherland-Hodgman passes, passing the polygon back and forth between the output and a scratch
 * polygon. A triangle inside all six planes is returned unchanged, with no pass run. A triangle
 * with any non-finite position gives an empty result.
 */
#include "gpu/pipeline/clipper.h"

#include <cmath>
#include <utility>

namespace gpu {

namespace {
struct Plane {
  float x, y, z, w;
};

// A signed distance: a vertex is inside the plane when this value is at least 0. The far plane {0,
// 0, -1, 1} gives w - z, which is non-negative when z <= w.
float distance(const Plane& p, const ClipVertex& v) { return p.x * v.x + p.y * v.y + p.z * v.z + p.w * v.w; }

// Every attribute is blended with the same t before the perspective divide.
ClipVertex lerp(const ClipVertex& a, const ClipVertex& b, float t) {
  auto mix = [t](float p, float q) { return p + (q - p) * t; };
  return {mix(a.x, b.x), mix(a.y, b.y), mix(a.z, b.z), mix(a.w, b.w), mix(a.r, b.r),
          mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a), mix(a.u, b.u), mix(a.v, b.v)};
}

// One Sutherland-Hodgman pass: keeps the part of the polygon where the plane's distance >= 0.
void clipAgainst(const Plane& plane, const ClippedPolygon& in, ClippedPolygon& out) {
  out.count = 0;
  for (size_t i = 0; i < in.count; ++i) {
    const ClipVertex& a = in.vertices[i];
    // The modulo closes the polygon with the edge from the last vertex back to the first.
    const ClipVertex& b = in.vertices[(i + 1) % in.count];
    const float da = distance(plane, a), db = distance(plane, b);
    // The cap of 9 vertices makes any vertex past the ninth get dropped rather than overflow the
    // array.
    if (da >= 0 && out.count < kMaxClippedVertices) out.vertices[out.count++] = a;
    // The edge crosses the plane, so the crossing point is added. With da = 2 and db = -6, t = 2 /
    // 8 = 0.25.
    if ((da >= 0) != (db >= 0) && out.count < kMaxClippedVertices)
      out.vertices[out.count++] = lerp(a, b, da / (da - db));
  }
}

// Summing the components catches a NaN or infinity in any one of them, and also a sum that
// overflows to infinity.
bool finite(const ClipVertex& v) { return std::isfinite(v.x + v.y + v.z + v.w); }
}  // namespace

void clipTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, float guardX, float guardY,
                  ClippedPolygon& out) {
  out.count = 0;
  if (!finite(a) || !finite(b) || !finite(c)) return;
  // Each side plane such as {1, 0, 0, guardX} gives x + guardX·w, so it keeps x >= -guardX·w.
  const Plane planes[] = {{0, 0, 1, 0},       {0, 0, -1, 1},     {1, 0, 0, guardX},
                          {-1, 0, 0, guardX}, {0, 1, 0, guardY}, {0, -1, 0, guardY}};
  bool outside = false;
  // A vertex outside any plane sends the triangle through clipping; otherwise it is kept as given.
  for (const Plane& p : planes) outside = outside || distance(p, a) < 0 || distance(p, b) < 0 || distance(p, c) < 0;
  out.vertices[0] = a;
  out.vertices[1] = b;
  out.vertices[2] = c;
  out.count = 3;
  if (!outside) return;
  // Each pass reads src and writes dst, then the two pointers swap, so src always holds the newest
  // polygon.
  ClippedPolygon scratch;
  ClippedPolygon* src = &out;
  ClippedPolygon* dst = &scratch;
  for (const Plane& p : planes) {
    clipAgainst(p, *src, *dst);
    std::swap(src, dst);
    // Fewer than 3 vertices leave no area, so the result is empty and the remaining passes are
    // skipped.
    if (src->count < 3) {
      out.count = 0;
      return;
    }
  }
  if (src != &out) out = *src;
}

}  // namespace gpu
