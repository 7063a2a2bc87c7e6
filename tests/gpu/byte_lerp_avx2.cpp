
#include <immintrin.h>

#include <cstdint>
#include <cstring>

#include "byte_lerp.h"

// Compiled for Avx2: only called where the processor has it.
#pragma GCC push_options
#pragma GCC target("avx2")
#include "byte_lerp_kernel.h"
#include "gpu/simd/lanes_avx2.h"

void avx2ByteLerps(int32_t position, uint16_t* row, uint16_t* column) {
  byteLerps<gpu::simd::Avx2>(position, row, column);
}
#pragma GCC pop_options
