/*
 * Gives sse2Spans the fast span loops built on four-pixel SSE2 vectors.
 */
#include "gpu/lanes_sse2.h"
#include "gpu/span_kernel.h"

namespace gpu {

const FastSpans& sse2Spans() {
  static constexpr FastSpans spans = simd::fastSpansOf<simd::Sse2>();
  return spans;
}

}  // namespace gpu
