#pragma once
#include <cstdint>
#include <cstring>

#include "gpu/simd/simd_pixels.h"

// byte_lerp.h's loop for any lane set L with byte multiplies; byte_lerp_avx2.cpp and
// byte_lerp_avx512.cpp instantiate it under their instruction sets.
template <class L>
typename L::I loadWords(const uint16_t* words) {
  alignas(64) uint32_t lanes[sizeof(typename L::I) / 4];
  std::memcpy(lanes, words, sizeof lanes);
  return L::load(lanes);
}

template <class L>
void storeWords(uint16_t* words, typename L::I x) {
  alignas(64) uint32_t lanes[sizeof(typename L::I) / 4];
  L::store(lanes, x);
  std::memcpy(words, lanes, sizeof lanes);
}

template <class L>
void byteLerps(int32_t position, uint16_t* row, uint16_t* column) {
  using I = typename L::I;
  constexpr int kChannels = int(sizeof(I) / 2);
  // The pixel's weight word copied into every channel.
  const gpu::simd::PixelConstants<L> k;
  const I weights = L::shuffleBytes(gpu::simd::weightWords<L>(L::set(position), k), L::set(0x01000100));
  for (int t = 0; t < 65536; t += kChannels) {
    // The row lerp takes the taps as they are; the column lerp takes them as the row lerp leaves
    // them, in the high bytes with their top bits flipped, above low bytes that must not matter.
    alignas(64) uint16_t pairs[kChannels], tops[kChannels], bottoms[kChannels];
    for (int k = 0; k < kChannels; ++k) {
      const int p = (t + k) >> 8, q = (t + k) & 255;
      pairs[k] = uint16_t(p | q << 8);
      tops[k] = uint16_t((p ^ 0x80) << 8 | (q * 7 & 255));
      bottoms[k] = uint16_t((q ^ 0x80) << 8 | (p * 13 & 255));
    }
    const I alongRow = gpu::simd::lerpRow<L>(loadWords<L>(pairs), weights, k);
    storeWords<L>(row + t, L::bitXor(L::template shiftRight16<8>(alongRow), L::set16(0x80)));
    storeWords<L>(column + t, gpu::simd::lerpColumn<L>(loadWords<L>(tops), loadWords<L>(bottoms), weights, k));
  }
}
