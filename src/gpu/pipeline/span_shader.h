#pragma once
#include <cstdint>

#include "gpu/pipeline/pipeline_state.h"
#include "gpu/pipeline/triangle_setup.h"

// Shading of the runs of covered pixels of a triangle's rows. The common states (bilinear power-of-two texture,
// LESSEQUAL depth with writes, alpha test GREATEREQUAL or none, blending ONE/SRCALPHA or none)
// get loops made for them, a vector of pixels at a time (fast_spans.h); every other state goes
// pixel by pixel through shadePixel. Both draw the same picture.
namespace gpu {

// The covered pixels first..last (inclusive) of row j; colour and depth point at pixel first.
struct RowSpan {
  int j, first, last;
  uint32_t* colour;
  float* depth;
};

class SpanShader {
 public:
  SpanShader(const Triangle& t, const PixelState& s);
  void shade(const RowSpan* rows, int count) const { function_(*this, rows, count); }

  const Triangle& triangle;
  const PixelState& state;
  using Function = void (*)(const SpanShader&, const RowSpan* rows, int count);

 private:
  Function function_;
};

}  // namespace gpu
