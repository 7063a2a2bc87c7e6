#pragma once
#include <cstdint>

#include "gpu/pipeline/pipeline_state.h"
#include "gpu/pipeline/triangle_setup.h"

// Walks the pixels of a triangle inside one screen tile and hands each covered pixel to the
// pixel stage.
namespace gpu {

// The back buffer's colour and depth, and the tile being drawn (inclusive pixel bounds).
struct TileTarget {
  uint32_t* colour;
  float* depth;
  int pitch;  // pixels per row, the same for colour and depth
  int x0, y0, x1, y1;
};

void rasterizeTriangle(const Triangle& t, const PixelState& s, const TileTarget& target);

}  // namespace gpu
