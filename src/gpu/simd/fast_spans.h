#pragma once
#include "gpu/simd/span_shader.h"

// The span loops made for the common states, one set per instruction set; the processor's
// best is chosen once, at run time.
namespace gpu {

struct FastSpans {
  SpanShader::Function at[2][2][2];  // [Gouraud colour][alpha test][blending ONE/SRCALPHA]
};

const FastSpans& sse2Spans();
const FastSpans& avx2Spans();
const FastSpans& avx512Spans();

}  // namespace gpu
