// Everything declared from here on is compiled for AVX2; avx2Spans is only called where the
// processor has it. The headers above the pragma keep the default target, so no inline function
// shared with other files is built with instructions the processor may lack.
#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "gpu/pipeline/fast_spans.h"
#include "gpu/pipeline/pixel_stage.h"
#include "gpu/pipeline/texture_texels.h"

#pragma GCC push_options
#pragma GCC target("avx2")
#include "gpu/simd/lanes_avx2.h"
#include "gpu/simd/span_kernel.h"

namespace gpu {

const FastSpans& avx2Spans() {
  static constexpr FastSpans spans = simd::fastSpansOf<simd::Avx2>();
  return spans;
}

}  // namespace gpu
#pragma GCC pop_options
