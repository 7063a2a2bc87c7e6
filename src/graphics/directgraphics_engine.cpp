#include "graphics/directgraphics_engine.h"

namespace DirectGraphics_Engine {

std::shared_ptr<gpu::StdFont> FontDescription;
std::shared_ptr<gpu::Font> TextFont;
gpu::Rect TextRect;

TLVertex MakeTLVertex(float sx, float sy, float sz, float rhw, uint32_t colour, uint32_t specular, float tu, float tv) {
  return {sx, sy, sz, rhw, colour, specular, tu, tv};
}

void CreateTextFont(const std::string&, int32_t) {}
void DrawText(const std::string&, int32_t, int32_t, int32_t, int32_t, uint32_t) {}
void SetGamma(float, int16_t, int16_t, int16_t) {}

}  // namespace DirectGraphics_Engine
