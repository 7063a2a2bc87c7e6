#pragma once
#include <cstdint>
#include <cstring>

#include "gpu/simd/simd_pixels.h"

// byte_lerp.h's loop for any lane set L with byte multiplies; byte_lerp_avx2.cpp and
// byte_lerp_avx512.cpp instantiate it under their instruction sets.
template <class L>
void byteLerps(int32_t position, uint16_t* out) {
  using I = typename L::I;
  constexpr int kChannels = int(sizeof(I) / 2);
  // The pixel's weight word copied into every channel.
  const I weights = L::shuffleBytes(gpu::simd::weightWords<L>(L::set(position)), L::set(0x01000100));
  for (int t = 0; t < 65536; t += kChannels) {
    alignas(64) uint16_t pairs[kChannels];
    for (int k = 0; k < kChannels; ++k) {
      const int p = (t + k) >> 8, q = (t + k) & 255;
      pairs[k] = uint16_t((p | q << 8) ^ 0x8080);
    }
    alignas(64) uint32_t in[kChannels / 2], lerped[kChannels / 2];
    std::memcpy(in, pairs, sizeof in);
    L::store(lerped, gpu::simd::unflippedHighBytes<L>(gpu::simd::lerpFlippedPairs<L>(L::load(in), weights)));
    std::memcpy(out + t, lerped, sizeof lerped);
  }
}
