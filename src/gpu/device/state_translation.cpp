/*
 * Gives the render states a new device starts with, and turns the stored numeric codes into the
 * pipeline's typed pixel state, cull mode and light state. Codes out of range fall back to the
 * same values the defaults set, so the pipeline never receives an unknown enumerator.
 */
#include "gpu/device/state_translation.h"

#include "gpu/device/types.h"

namespace gpu {

namespace {
constexpr uint32_t D3DRS_SHADEMODE = 9, D3DRS_DITHERENABLE = 26, D3DRS_COLORVERTEX = 141;
constexpr uint32_t D3DCULL_CW = 2, D3DCULL_CCW = 3;
// States are stored in an array indexed by their code, so the array must reach code 141.
static_assert(D3DRS_COLORVERTEX < kRenderStateCount, "the device keeps every render state it knows by its code");

// Maps the code by its offset from NEVER: LESSEQUAL (4) becomes Compare(3). Codes 0 and 9 and
// above return the fallback.
Compare compareFrom(uint32_t code, Compare fallback) {
  if (code < D3DCMP_NEVER || code > D3DCMP_ALWAYS) return fallback;
  return Compare(code - D3DCMP_NEVER);
}

// Maps by offset from ZERO: ONE (2) becomes BlendFactor(1) and INVDESTCOLOR (10) becomes 9. Any
// code outside 1 to 10 returns the fallback.
BlendFactor blendFrom(uint32_t code, BlendFactor fallback) {
  if (code < D3DBLEND_ZERO || code > D3DBLEND_INVDESTCOLOR) return fallback;
  return BlendFactor(code - D3DBLEND_ZERO);
}

// POINT and every unrecognised type code both become Point.
LightType lightTypeFrom(uint32_t code) {
  switch (code) {
    case D3DLIGHT_DIRECTIONAL:
      return LightType::Directional;
    case D3DLIGHT_SPOT:
      return LightType::Spot;
    default:
      return LightType::Point;
  }
}
}  // namespace

RenderStates defaultRenderStates() {
  // Value-initialised, so every state not set below starts at 0: alpha test, blending and fog are
  // off, and the alpha reference is 0.
  RenderStates s{};
  s[D3DRS_ZENABLE] = D3DZB_TRUE;
  s[D3DRS_FILLMODE] = D3DFILL_SOLID;
  s[D3DRS_SHADEMODE] = 2;  // Gouraud
  s[D3DRS_ZWRITEENABLE] = 1;
  s[D3DRS_SRCBLEND] = D3DBLEND_ONE;
  s[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
  // Code 3 makes cullFrom return CounterClockwise, so that winding is culled from the start.
  s[D3DRS_CULLMODE] = D3DCULL_CCW;
  s[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
  s[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
  s[D3DRS_DITHERENABLE] = 0;
  s[D3DRS_CLIPPING] = 1;
  s[D3DRS_LIGHTING] = 1;
  s[D3DRS_COLORVERTEX] = 1;
  return s;
}

PixelState pixelStateFrom(const RenderStates& s, uint32_t magFilter) {
  PixelState p;
  // Only LINEAR selects bilinear filtering; POINT and any other code do not.
  p.bilinear = magFilter == D3DTEXF_LINEAR;
  p.depthTest = s[D3DRS_ZENABLE] != 0;
  // Depth writes need the depth test on: ZENABLE 0 with ZWRITEENABLE 1 writes no depth.
  p.depthWrite = p.depthTest && s[D3DRS_ZWRITEENABLE] != 0;
  p.depthFunc = compareFrom(s[D3DRS_ZFUNC], Compare::LessEqual);
  p.alphaTest = s[D3DRS_ALPHATESTENABLE] != 0;
  p.alphaFunc = compareFrom(s[D3DRS_ALPHAFUNC], Compare::Always);
  // Only the low byte is kept: 0x1FF becomes 0xFF.
  p.alphaRef = uint8_t(s[D3DRS_ALPHAREF] & 0xFF);
  p.blend = s[D3DRS_ALPHABLENDENABLE] != 0;
  p.srcBlend = blendFrom(s[D3DRS_SRCBLEND], BlendFactor::One);
  p.dstBlend = blendFrom(s[D3DRS_DESTBLEND], BlendFactor::Zero);
  return p;
}

Cull cullFrom(const RenderStates& s) {
  // NONE (1), 0 and any unknown code all give Cull::None.
  switch (s[D3DRS_CULLMODE]) {
    case D3DCULL_CW:
      return Cull::Clockwise;
    case D3DCULL_CCW:
      return Cull::CounterClockwise;
    default:
      return Cull::None;
  }
}

LightState lightStateFrom(const Light& light) {
  // Fields are given by position and must follow LightState's order; Specular is not carried over.
  return {lightTypeFrom(light.Type), light.Diffuse,      light.Ambient, light.Position,
          light.Direction,           light.Range,        light.Falloff, light.Attenuation0,
          light.Attenuation1,        light.Attenuation2, light.Theta,   light.Phi};
}

}  // namespace gpu
