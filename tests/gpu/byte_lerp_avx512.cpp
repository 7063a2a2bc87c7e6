// GCC 12's AVX-512 headers initialise their "undefined" vectors from themselves, which its
// own uninitialised-use warning then reports (GCC bug 105593).
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#include <immintrin.h>

#include <cstdint>
#include <cstring>

#include "byte_lerp.h"

// Compiled for Avx512: only called where the processor has it.
#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw,avx512vl")
#include "byte_lerp_kernel.h"
#include "gpu/simd/lanes_avx512.h"

void avx512ByteLerps(int32_t position, uint16_t* row, uint16_t* column) {
  byteLerps<gpu::simd::Avx512>(position, row, column);
}
#pragma GCC pop_options
