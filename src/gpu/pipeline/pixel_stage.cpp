/*
 * Shades one pixel of a set-up triangle. Each attribute plane is evaluated at the pixel's offset
 * from the triangle's origin and multiplied by 1/q to undo the perspective division. The result is
 * combined with a texture sample and then passes the depth and alpha tests before being written or
 * blended. toByte, modulate and blendPixel are the 8-bit helpers it uses.
 */
#include "gpu/pipeline/pixel_stage.h"

#include <algorithm>

#include "gpu/pipeline/sampler.h"

namespace gpu {

namespace {
uint32_t channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }

// The weight, 0 to 255, applied to the channel at shift.
uint32_t factor(BlendFactor f, uint32_t src, uint32_t dst, int shift) {
  switch (f) {
    case BlendFactor::Zero:
      return 0;
    case BlendFactor::One:
      return 255;
    case BlendFactor::SrcColor:
      return channel(src, shift);
    case BlendFactor::InvSrcColor:
      return 255 - channel(src, shift);
    case BlendFactor::SrcAlpha:
      return src >> 24;
    case BlendFactor::InvSrcAlpha:
      return 255 - (src >> 24);
    case BlendFactor::DestAlpha:
      return 255;  // X8R8G8B8: destination alpha reads as one
    case BlendFactor::InvDestAlpha:
      return 0;
    case BlendFactor::DestColor:
      return channel(dst, shift);
    case BlendFactor::InvDestColor:
      return 255 - channel(dst, shift);
  }
  return 0;
}

// Plane value at offset (dx, dy) from the triangle's origin.
float at(const AttributePlane& p, float dx, float dy) { return p.at + p.dx * dx + p.dy * dy; }
}  // namespace

uint32_t toByte(float x) {
  // Written as !(x > 0) so NaN and negatives both give 0.
  if (!(x > 0.0f)) return 0;
  if (x >= 1.0f) return 255;
  // Example: 0.5 gives 127.5 + 0.5, which truncates to 128.
  return uint32_t(x * 255.0f + 0.5f);
}

uint32_t modulate(uint32_t a, uint32_t b) {
  uint32_t out = 0;
  // All four channels, alpha included.
  for (int shift = 0; shift < 32; shift += 8) out |= mul255(channel(a, shift), channel(b, shift)) << shift;
  return out;
}

uint32_t blendPixel(uint32_t src, uint32_t dst, BlendFactor srcFactor, BlendFactor dstFactor) {
  // Only the three colour channels are blended; the sum saturates at 255. Example: src 200 with
  // One plus dst 100 with InvSrcAlpha at alpha 128 gives 200 + 50 = 250.
  uint32_t out = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const uint32_t s = mul255(channel(src, shift), factor(srcFactor, src, dst, shift));
    const uint32_t d = mul255(channel(dst, shift), factor(dstFactor, src, dst, shift));
    out |= std::min(255u, s + d) << shift;
  }
  return out;
}

void shadePixel(const Triangle& t, const PixelState& s, int i, int j, uint32_t& colour, float& depth) {
  const float dx = float(i) - t.originX, dy = float(j) - t.originY;
  const float z = at(t.z, dx, dy);
  // Testing depth before alpha gives the same picture: neither test writes until both pass.
  if (s.depthTest && !passes(s.depthFunc, z, depth)) return;
  // q is interpolated linearly in screen space; its reciprocal turns the divided attributes back
  // into perspective-correct values.
  const float w = 1.0f / at(t.q, dx, dy);
  const uint32_t diffuse = toByte(at(t.alpha, dx, dy) * w) << 24 | toByte(at(t.r, dx, dy) * w) << 16 |
                           toByte(at(t.g, dx, dy) * w) << 8 | toByte(at(t.b, dx, dy) * w);
  uint32_t src = diffuse;
  if (s.texture) {
    const float u = at(t.u, dx, dy) * w, v = at(t.v, dx, dy) * w;
    const uint32_t texel = s.bilinear ? sampleBilinear(*s.texture, u, v) : samplePoint(*s.texture, u, v);
    // The texture's alpha replaces the diffuse alpha; colour is texel times diffuse.
    src = (texel & 0xFF000000u) | (modulate(texel, diffuse) & 0x00FFFFFFu);
  }
  if (s.alphaTest && !passes(s.alphaFunc, src >> 24, uint32_t(s.alphaRef))) return;
  // Depth is written only after both tests have passed.
  if (s.depthWrite) depth = z;
  // Unblended writes force the alpha byte to 0xFF.
  colour = s.blend ? blendPixel(src, colour, s.srcBlend, s.dstBlend) : (src | 0xFF000000u);
}

}  // namespace gpu
