/*
 * Draws the part of one set-up triangle that lies in a tile, pixel by pixel through shadePixel.
 * Edges that hold over the whole clipped rectangle are dropped first, so only the crossing ones
 * are stepped and tested; with none left, every pixel is shaded.
 */
#include "gpu/rasterizer.h"

#include <algorithm>

#include "gpu/pixel_stage.h"

namespace gpu {

namespace {
int64_t edgeAt(const Triangle& t, int k, int i, int j) { return int64_t(t.stepX[k]) * i + int64_t(t.stepY[k]) * j + t.offset[k]; }

// The edges that cross the rectangle; false when one edge has the whole rectangle outside.
// Within a crossed rectangle an edge's value stays small enough for 32 bits.
bool crossingEdges(const Triangle& t, int x0, int y0, int x1, int y1, int crossing[3], int& count) {
  count = 0;
  for (int k = 0; k < 3; ++k) {
    const int64_t e[4] = {edgeAt(t, k, x0, y0), edgeAt(t, k, x1, y0), edgeAt(t, k, x0, y1), edgeAt(t, k, x1, y1)};
    // An edge is linear, so its four corner signs bound it over the rectangle: none inside means
    // no pixel is covered, and all four inside means that edge never needs testing.
    const int inside = (e[0] >= 0) + (e[1] >= 0) + (e[2] >= 0) + (e[3] >= 0);
    if (inside == 0) return false;
    if (inside < 4) crossing[count++] = k;
  }
  return true;
}
}  // namespace

void rasterizeTriangle(const Triangle& t, const PixelState& s, const TileTarget& target) {
  const int x0 = std::max(t.minX, target.x0), x1 = std::min(t.maxX, target.x1);
  const int y0 = std::max(t.minY, target.y0), y1 = std::min(t.maxY, target.y1);
  if (x0 > x1 || y0 > y1) return;
  int crossing[3], count = 0;
  if (!crossingEdges(t, x0, y0, x1, y1, crossing, count)) return;
  int32_t row[3], step[3];
  for (int n = 0; n < count; ++n) {
    row[n] = int32_t(edgeAt(t, crossing[n], x0, y0));
    step[n] = t.stepX[crossing[n]];
  }
  for (int j = y0; j <= y1; ++j) {
    int32_t e[3] = {row[0], row[1], row[2]};
    uint32_t* colour = target.colour + size_t(j) * size_t(target.pitch);
    float* depth = target.depth + size_t(j) * size_t(target.pitch);
    for (int i = x0; i <= x1; ++i) {
      bool covered = true;
      for (int n = 0; n < count; ++n) {
        covered = covered && e[n] >= 0;
        // Every edge steps on even after one has failed, so the values stay in step with i.
        e[n] += step[n];
      }
      if (covered) shadePixel(t, s, i, j, colour[i], depth[i]);
    }
    for (int n = 0; n < count; ++n) row[n] += t.stepY[crossing[n]];
  }
}

}  // namespace gpu
