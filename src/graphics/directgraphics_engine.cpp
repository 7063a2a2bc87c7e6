/*
 * Builds screen-space vertices, draws text through one shared font, and builds and loads the
 * display's gamma ramp. CreateTextFont must run before DrawText, because DrawText dereferences
 * TextFont without checking it. Both font calls go through DirectX8_Engine's D3DXObject and
 * D3DDevice, so the graphics start-up and the device must exist first. SetGamma builds the full
 * ramp with BuildGammaRamp, then hands it to the device, and drops any std::exception the device
 * raises.
 */
#include "graphics/directgraphics_engine.h"

#include <cmath>
#include <limits>

#include "graphics/directx8_engine.h"
#include "math/vb_numeric.h"

namespace DirectGraphics_Engine {

std::shared_ptr<gpu::StdFont> FontDescription;
std::shared_ptr<gpu::Font> TextFont;
gpu::Rect TextRect;

TLVertex MakeTLVertex(float sx, float sy, float sz, float rhw, uint32_t colour, uint32_t specular, float tu, float tv) {
  return {sx, sy, sz, rhw, colour, specular, tu, tv};
}

void CreateTextFont(const std::string& name, int32_t size) {
  // The description is made once and then reused, so each call only overwrites its name and size
  // before a new font replaces TextFont.
  if (!FontDescription) FontDescription = std::make_shared<gpu::StdFont>();
  FontDescription->Name = name;
  FontDescription->Size = float(size);
  const gpu::LogFont handle = FontDescription->hFont();
  TextFont = DirectX8_Engine::D3DXObject->CreateFont(*DirectX8_Engine::D3DDevice, handle);
}

void DrawText(const std::string& text, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour) {
  TextRect = {x, y, x + width, y + height};
  DirectX8_Engine::D3DXObject->DrawText(*TextFont, colour, text, TextRect, 0);
}

namespace {

// One entry of the ramp: i x level x factor, with the ramp's own overflow rules.
uint16_t RampEntry(int i, float level, int16_t factor, int32_t& v) {
  const double product = double(i) * double(level) * double(factor);
  const double rounded = std::nearbyint(product);
  // When the rounded product does not fit 32 bits, v keeps the value it had for the previous entry
  // of the same channel, because v is carried between calls by reference.
  if (rounded >= -2147483648.0 && rounded <= 2147483647.0) v = int32_t(rounded);
  bool high = false;
  // Values above 32767 fold into the low 15 bits with the top bit set. For example, i=255, level=1
  // and factor=200 give 51000, which becomes 18233 (0x4739) and is returned as 0xC739.
  if (v > 32767) {
    v -= 32767;
    high = true;
  }
  if (v > 32767) v = 32767;
  // Values from -32768 to -1 pass through as their 16-bit two's complement (-1 gives 0xFFFF);
  // anything lower gives 0.
  if (v < -32768) return 0;
  return uint16_t(uint16_t(int16_t(v)) | (high ? 0x8000u : 0u));
}

}  // namespace

gpu::GammaRamp BuildGammaRamp(float level, int16_t red, int16_t green, int16_t blue) {
  gpu::GammaRamp ramp{};
  // There is one carried value per channel, so an out-of-range entry repeats that channel's own
  // previous value; each starts at 0.
  int32_t vr = 0, vg = 0, vb = 0;
  for (int i = 0; i < 256; ++i) {
    ramp.red[i] = RampEntry(i, level, red, vr);
    ramp.green[i] = RampEntry(i, level, green, vg);
    ramp.blue[i] = RampEntry(i, level, blue, vb);
  }
  return ramp;
}

void SetGamma(float level, int16_t red, int16_t green, int16_t blue) {
  const gpu::GammaRamp ramp = BuildGammaRamp(level, red, green, blue);
  try {
    DirectX8_Engine::D3DDevice->SetGammaRamp(gpu::D3DSGR_CALIBRATE, ramp);
  } catch (const std::exception&) {
    // A display that takes no ramp is skipped like any failing step.
  }
}

}  // namespace DirectGraphics_Engine
