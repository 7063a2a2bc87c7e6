#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "gpu/d3dx/d3dx.h"
#include "gpu/device/types.h"
#include "math/vb_numeric.h"

namespace DirectGraphics_Engine {

using namespace vb;

// A screen-space vertex (format 452), 32 bytes.
struct TLVertex {
  float SX, SY, SZ, RHW;
  uint32_t Colour, Specular;
  float TU, TV;
};
static_assert(sizeof(TLVertex) == 32);

extern std::shared_ptr<gpu::StdFont> FontDescription;
extern std::shared_ptr<gpu::Font> TextFont;
extern gpu::Rect TextRect;

TLVertex MakeTLVertex(float sx, float sy, float sz, float rhw, uint32_t colour, uint32_t specular, float tu, float tv);
void CreateTextFont(const std::string& name, int32_t size);
void DrawText(const std::string& text, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour);
void SetGamma(float level, int16_t red, int16_t green, int16_t blue);
// The ramp SetGamma loads: entry i of each channel from i x level x factor.
gpu::GammaRamp BuildGammaRamp(float level, int16_t red, int16_t green, int16_t blue);

}  // namespace DirectGraphics_Engine
