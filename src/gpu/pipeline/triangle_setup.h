#pragma once
#include <cstdint>

#include "gpu/pipeline/limits.h"
#include "gpu/pipeline/pipeline_state.h"

// Triangle setup: snapped fixed-point edge functions with the top-left rule, and the planes
// of the attributes that the pixel stage interpolates.
namespace gpu {

inline constexpr int kSubpixelBits = 4;
inline constexpr float kMaxScreenCoordinate = 8000.0f;  // keeps edge functions inside 32 bits per tile
static_assert(kMaxTargetSize < kMaxScreenCoordinate);

// A vertex on the screen: pixel position (centres on integers), depth, 1/w, and its colour and
// texture coordinates as they are (not yet divided by w).
struct ScreenVertex {
  float x, y, z, q;
  float u, v, r, g, b, a;
};

// f(x, y) = at + dx * (x - originX) + dy * (y - originY)
struct AttributePlane {
  float at, dx, dy;
};

struct Triangle {
  int32_t minX, minY, maxX, maxY;  // covered pixel bounds, inside the viewport
  // Edge k at pixel (i, j): stepX[k] * i + stepY[k] * j + offset[k]; covered when every edge is >= 0.
  int32_t stepX[3], stepY[3];
  int64_t offset[3];
  float originX, originY;
  // Depth (z/w) is linear on the screen; the others are multiplied by q = 1/w and divided back
  // per pixel, which makes them perspective-correct.
  AttributePlane z, q, u, v, r, g, b, alpha;
  // Every corner has the same colour: the pixel stage can take it as it is, in bytes. Vertex
  // colours are whole 8-bit steps, which the per-pixel quotient gives back exactly.
  bool flat;
  uint32_t flatDiffuse;
  uint32_t state;  // index of the pixel state in the frame
};

// Sets up the triangle for a viewport of width x height; false when nothing can be covered
// (degenerate, culled, off the viewport or outside the fixed-point range).
bool setupTriangle(const ScreenVertex& v0, const ScreenVertex& v1, const ScreenVertex& v2, int width, int height,
                   Cull cull, Triangle& out);

}  // namespace gpu
