#pragma once
#include <emmintrin.h>

#include <cstdint>
#include <cstring>

// The vector operations the fast pixel paths are written in, on SSE2 (every x86-64): four
// pixels per vector. lanes_avx2.h has the same names for eight,
// lanes_avx512.h for sixteen.
namespace gpu::simd {

struct Sse2 {
  static constexpr int kLanes = 4;
  using F = __m128;
  using I = __m128i;
  using M = F;  // a lane mask: all ones where set

  static F set(float x) { return _mm_set1_ps(x); }
  static I set(int32_t x) { return _mm_set1_epi32(x); }
  static I set16(int16_t x) { return _mm_set1_epi16(x); }
  static I zero() { return _mm_setzero_si128(); }
  static I laneIndex() { return _mm_setr_epi32(0, 1, 2, 3); }
  static F load(const float* p) { return _mm_loadu_ps(p); }
  static I load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
  static void store(float* p, F x) { _mm_storeu_ps(p, x); }
  static void store(uint32_t* p, I x) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), x); }
  // The first n lanes (n < kLanes) from p, zero beyond; nothing past them is read or written.
  // SSE2 has no masked moves: they go through a copy.
  static M firstLanes(int n) { return asFloat(_mm_cmplt_epi32(laneIndex(), set(n))); }
  template <class T>
  static auto loadFirst(const T* p, int n) {
    alignas(16) T part[kLanes] = {};
    std::memcpy(part, p, sizeof(T) * size_t(n));
    return load(part);
  }
  template <class T, class V>
  static void storeFirst(T* p, int n, V x) {
    alignas(16) T part[kLanes];
    store(part, x);
    std::memcpy(p, part, sizeof(T) * size_t(n));
  }

  static F add(F a, F b) { return _mm_add_ps(a, b); }
  static F sub(F a, F b) { return _mm_sub_ps(a, b); }
  static F mul(F a, F b) { return _mm_mul_ps(a, b); }
  static F div(F a, F b) { return _mm_div_ps(a, b); }
  static F min(F a, F b) { return _mm_min_ps(a, b); }
  static F max(F a, F b) { return _mm_max_ps(a, b); }  // b when a is NaN
  static M lessEqual(F a, F b) { return _mm_cmple_ps(a, b); }
  static M less(F a, F b) { return _mm_cmplt_ps(a, b); }
  static M both(M a, M b) { return _mm_and_ps(a, b); }
  static F select(M mask, F yes, F no) { return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no)); }
  static I select(M mask, I yes, I no) { return select(asInt(mask), yes, no); }
  static int bits(M mask) { return _mm_movemask_ps(mask); }
  static F bitAnd(F a, F b) { return _mm_and_ps(a, b); }
  static constexpr int kAllBits = 0xF;
  static I truncate(F x) { return _mm_cvttps_epi32(x); }
  static F toFloat(I x) { return _mm_cvtepi32_ps(x); }
  static F floor(F x) {  // from truncation, for |x| < 2^31
    const F t = _mm_cvtepi32_ps(_mm_cvttps_epi32(x));
    return _mm_sub_ps(t, _mm_and_ps(_mm_cmpgt_ps(t, x), _mm_set1_ps(1.0f)));
  }
  static F asFloat(I x) { return _mm_castsi128_ps(x); }
  static I asInt(F x) { return _mm_castps_si128(x); }

  static I add32(I a, I b) { return _mm_add_epi32(a, b); }
  static I bitAnd(I a, I b) { return _mm_and_si128(a, b); }
  static I bitOr(I a, I b) { return _mm_or_si128(a, b); }
  // Bit by bit: m ? y : n.
  static I select(I mask, I yes, I no) { return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no)); }
  template <int n>
  static I shiftLeft32(I x) {
    return _mm_slli_epi32(x, n);
  }
  template <int n>
  static I shiftRight32(I x) {
    return _mm_srli_epi32(x, n);
  }
  template <int n>
  static I shiftRightSigned32(I x) {
    return _mm_srai_epi32(x, n);
  }
  static M greater32(I a, I b) { return asFloat(_mm_cmpgt_epi32(a, b)); }
  static I multiplyAddPairs16(I a, I b) { return _mm_madd_epi16(a, b); }

  // 16-bit channels; every operation stays within each 128-bit half.
  static I unpackLow8(I a, I b) { return _mm_unpacklo_epi8(a, b); }
  static I unpackHigh8(I a, I b) { return _mm_unpackhi_epi8(a, b); }
  static I unpackLow16(I a, I b) { return _mm_unpacklo_epi16(a, b); }
  static I unpackLow32(I a, I b) { return _mm_unpacklo_epi32(a, b); }
  static I unpackHigh32(I a, I b) { return _mm_unpackhi_epi32(a, b); }
  static I packUnsigned8(I a, I b) { return _mm_packus_epi16(a, b); }
  static I packSigned16(I a, I b) { return _mm_packs_epi32(a, b); }
  static I add16(I a, I b) { return _mm_add_epi16(a, b); }
  static I sub16(I a, I b) { return _mm_sub_epi16(a, b); }
  static I mul16(I a, I b) { return _mm_mullo_epi16(a, b); }
  template <int n>
  static I shiftRight16(I x) {
    return _mm_srli_epi16(x, n);
  }
  static I addSaturated8(I a, I b) { return _mm_adds_epu8(a, b); }
  static I broadcastAlpha16(I x) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xFF), 0xFF); }

  // SSE2 has no byte multiply (SSSE3's pmaddubsw): the filter lerps widened channels.
  static constexpr bool kMultipliesBytes = false;

  // For each pixel k, the texels at base + offset[k] and the one after it (an 8-byte read),
  // arranged for widening: (first texels of pixels 0 and 1, then their second texels) in
  // lowPixels, the same for pixels 2 and 3 in highPixels.
  static void pairs(const uint32_t* base, I offset, I& lowPixels, I& highPixels) {
    alignas(16) int32_t o[kLanes];
    _mm_store_si128(reinterpret_cast<__m128i*>(o), offset);
    lowPixels = pairOf(base + o[0], base + o[1]);
    highPixels = pairOf(base + o[2], base + o[3]);
  }

 private:
  // Texels a0 a1 at a and b0 b1 at b as (a0, b0, a1, b1).
  static __m128i pairOf(const uint32_t* a, const uint32_t* b) {
    const __m128i both = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a)),
                                            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b)));
    return _mm_shuffle_epi32(both, _MM_SHUFFLE(3, 1, 2, 0));
  }
};

}  // namespace gpu::simd
