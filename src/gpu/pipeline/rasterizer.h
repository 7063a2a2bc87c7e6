#pragma once
#include <cstdint>

#include "gpu/pipeline/pipeline_state.h"
#include "gpu/pipeline/triangle_setup.h"

// Walks the pixels of a triangle inside one screen tile and hands each covered pixel to the
// pixel stage.
namespace gpu {

// The tile being drawn: its colour and depth from its top-left pixel (x0, y0) on, each with its
// own pitch (pixels per row), and its inclusive pixel bounds on the screen.
struct TileTarget {
  uint32_t* colour;
  float* depth;
  int colourPitch, depthPitch;
  int x0, y0, x1, y1;
  size_t colourAt(int x, int y) const { return size_t(y - y0) * size_t(colourPitch) + size_t(x - x0); }
  size_t depthAt(int x, int y) const { return size_t(y - y0) * size_t(depthPitch) + size_t(x - x0); }
};

void rasterizeTriangle(const Triangle& t, const PixelState& s, const TileTarget& target);

}  // namespace gpu
