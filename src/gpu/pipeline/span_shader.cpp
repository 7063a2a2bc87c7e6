/*
 * Chooses, for each triangle, how its covered row spans are shaded. The generic path calls
 * shadePixel for every pixel. One pixel-state combination instead gets a vectorised routine for
 * the widest instruction set the CPU offers, taken from a table indexed by the triangle and state.
 */
#include "gpu/pipeline/span_shader.h"

#include "gpu/pipeline/fast_spans.h"
#include "gpu/pipeline/pixel_stage.h"

namespace gpu {

namespace {
void plainSpans(const SpanShader& shader, const RowSpan* rows, int count) {
  // Each span's colour and depth pointers start at pixel first.
  for (const RowSpan* r = rows; r != rows + count; ++r)
    for (int i = r->first; i <= r->last; ++i)
      shadePixel(shader.triangle, shader.state, i, r->j, r->colour[i - r->first], r->depth[i - r->first]);
}

// The vectorised routines cover only this combination of states; everything else shades pixel by
// pixel.
bool hasFastPath(const PixelState& s) {
  return s.texture && s.texture->filterLayout() && s.bilinear && s.depthTest && s.depthFunc == Compare::LessEqual &&
         s.depthWrite && (!s.alphaTest || s.alphaFunc == Compare::GreaterEqual) &&
         (!s.blend || (s.srcBlend == BlendFactor::One && s.dstBlend == BlendFactor::SrcAlpha));
}

bool hasAvx512() {
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl");
}

const FastSpans& bestSpans() {
  // A function-local static, so the CPU is probed once, on first use.
  static const FastSpans& spans = hasAvx512()                      ? avx512Spans()
                                  : __builtin_cpu_supports("avx2") ? avx2Spans()
                                                                   : sse2Spans();
  return spans;
}
}  // namespace

SpanShader::SpanShader(const Triangle& t, const PixelState& s) : triangle(t), state(s), function_(plainSpans) {
  // The routine table is indexed by !t.flat, then alpha test, then blend.
  if (hasFastPath(s)) function_ = bestSpans().at[!t.flat][s.alphaTest][s.blend];
}

}  // namespace gpu
