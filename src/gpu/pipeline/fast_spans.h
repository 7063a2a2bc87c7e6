#pragma once
#include "gpu/pipeline/span_shader.h"

// The table of span loops made for the common states, one set per instruction set; simd/ fills
// it, and the span shader chooses the processor's best once, at run time.
namespace gpu {

struct FastSpans {
  SpanShader::Function at[2][2][2];  // [Gouraud colour][alpha test][blending ONE/SRCALPHA]
};

const FastSpans& sse2Spans();
const FastSpans& avx2Spans();
const FastSpans& avx512Spans();

}  // namespace gpu
