#pragma once
#include <cstddef>

#include "gpu/pipeline/vertex_stage.h"

// Clipping of a triangle in homogeneous clip space against the near plane (z = 0), the far
// plane (z = w) and a guard band around the viewport (|x|, |y| <= guard * w). The guard band
// keeps screen coordinates inside the rasterizer's fixed-point range; the viewport scissor
// then makes it pixel-identical to clipping at the sides.
namespace gpu {

inline constexpr size_t kMaxClippedVertices = 9;  // a triangle cut by six planes

struct ClippedPolygon {
  ClipVertex vertices[kMaxClippedVertices];
  size_t count = 0;
};

// Clips the triangle; the result is a convex polygon (count 0 when nothing is left).
void clipTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, float guardX, float guardY,
                  ClippedPolygon& out);

}  // namespace gpu
