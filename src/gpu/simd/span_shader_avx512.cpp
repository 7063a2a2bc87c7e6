// GCC 12's AVX-512 headers initialise their "undefined" vectors from themselves, which its
// own uninitialised-use warning then reports (GCC bug 105593).
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"

// Everything declared from here on is compiled for AVX-512; avx512Spans is only called where the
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
#pragma GCC target("avx512f,avx512bw,avx512vl")
// AVX-512 F has fused multiply-adds, and contracting a * b + c into one would change the
// rounding the scalar pixel stage has.
#pragma GCC optimize("fp-contract=off")
#include "gpu/simd/lanes_avx512.h"
#include "gpu/simd/span_kernel.h"

namespace gpu {

const FastSpans& avx512Spans() {
  static constexpr FastSpans spans = simd::fastSpansOf<simd::Avx512>();
  return spans;
}

}  // namespace gpu
#pragma GCC pop_options
