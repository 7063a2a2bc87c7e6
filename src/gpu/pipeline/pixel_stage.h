#pragma once
#include <cstdint>

#include "gpu/pipeline/pipeline_state.h"
#include "gpu/pipeline/triangle_setup.h"

// The pixel stage: texture stage 0 (texture x diffuse, alpha from the texture), alpha test,
// depth test, blending, write. Every value is 8 bits per channel, as in the back buffer.
namespace gpu {

// A channel in [0, 1] as an 8-bit value, rounded; NaN gives 0.
uint32_t toByte(float x);

// round(a * b / 255) per channel of two ARGB colours.
uint32_t modulate(uint32_t a, uint32_t b);

// dst' = sat(src * Fs + dst * Fd) per colour channel; the written alpha byte is 0xFF (the back
// buffer keeps no alpha).
uint32_t blendPixel(uint32_t src, uint32_t dst, BlendFactor srcFactor, BlendFactor dstFactor);

// Shades pixel (i, j) of the triangle against the colour and depth stored there.
void shadePixel(const Triangle& t, const PixelState& s, int i, int j, uint32_t& colour, float& depth);

}  // namespace gpu
