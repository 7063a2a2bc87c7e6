#include "gpu/pipeline/rasterizer.h"

#include <algorithm>
#include <utility>

#include "gpu/pipeline/limits.h"
#include "gpu/pipeline/span_shader.h"

namespace gpu {

namespace {
constexpr int kBatch = kTileSize;  // rows handed to the shader at once: a tile's height

int64_t edgeAt(const Triangle& t, int k, int i, int j) {
  return int64_t(t.stepX[k]) * i + int64_t(t.stepY[k]) * j + t.offset[k];
}

// The edges that cross the rectangle; false when one edge has the whole rectangle outside.
// Within a crossed rectangle an edge's value stays small enough for 32 bits.
bool crossingEdges(const Triangle& t, int x0, int y0, int x1, int y1, int crossing[3], int& count) {
  count = 0;
  for (int k = 0; k < 3; ++k) {
    const int64_t e[4] = {edgeAt(t, k, x0, y0), edgeAt(t, k, x1, y0), edgeAt(t, k, x0, y1), edgeAt(t, k, x1, y1)};
    const int inside = (e[0] >= 0) + (e[1] >= 0) + (e[2] >= 0) + (e[3] >= 0);
    if (inside == 0) return false;
    if (inside < 4) crossing[count++] = k;
  }
  return true;
}

// Narrows [first, last] to the pixels where every edge, valued e[n] at first and growing by
// step[n] per pixel, is >= 0; false when none is.
bool coveredSpan(const int32_t e[3], const int32_t step[3], int count, int& first, int& last) {
  const int x0 = first;
  for (int n = 0; n < count; ++n) {
    if (step[n] > 0) {
      if (e[n] < 0) first = std::max(first, x0 + int((-int64_t(e[n]) + step[n] - 1) / step[n]));
    } else if (e[n] < 0) {
      return false;
    } else if (step[n] < 0) {
      last = std::min(last, x0 + int(int64_t(e[n]) / -int64_t(step[n])));
    }
  }
  return first <= last;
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
  const SpanShader shader(t, s);
  RowSpan spans[kBatch];
  int batched = 0;
  for (int j = y0; j <= y1; ++j) {
    int first = x0, last = x1;
    if (coveredSpan(row, step, count, first, last)) {
      spans[batched++] = {j, first, last, target.colour + target.colourAt(first, j),
                          target.depth + target.depthAt(first, j)};
      if (batched == kBatch) shader.shade(spans, std::exchange(batched, 0));
    }
    for (int n = 0; n < count; ++n) row[n] += t.stepY[crossing[n]];
  }
  shader.shade(spans, batched);
}

}  // namespace gpu
