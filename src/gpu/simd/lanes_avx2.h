#pragma once
#include <immintrin.h>

#include <cstdint>

// The vector operations of lanes_sse2.h on AVX2: eight pixels per vector. Only code compiled
// for AVX2 (span_shader_avx2.cpp) includes this, and only runs where the processor has it.
namespace gpu::simd {

struct Avx2 {
  static constexpr int kLanes = 8;
  using F = __m256;
  using I = __m256i;
  using M = F;  // a lane mask: all ones where set

  static F set(float x) { return _mm256_set1_ps(x); }
  static I set(int32_t x) { return _mm256_set1_epi32(x); }
  static I set16(int16_t x) { return _mm256_set1_epi16(x); }
  static I zero() { return _mm256_setzero_si256(); }
  static I laneIndex() { return _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7); }
  static I set4(int32_t a, int32_t b, int32_t c, int32_t d) { return _mm256_setr_epi32(a, b, c, d, a, b, c, d); }
  static F load(const float* p) { return _mm256_loadu_ps(p); }
  static I load(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
  static void store(float* p, F x) { _mm256_storeu_ps(p, x); }
  static void store(uint32_t* p, I x) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), x); }
  // The first n lanes (n < kLanes) from p, zero beyond; nothing past them is read or written.
  static M firstLanes(int n) { return asFloat(_mm256_cmpgt_epi32(set(n), laneIndex())); }
  static F loadFirst(const float* p, int n) { return _mm256_maskload_ps(p, asInt(firstLanes(n))); }
  static I loadFirst(const uint32_t* p, int n) {
    return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), asInt(firstLanes(n)));
  }
  static void storeFirst(float* p, int n, F x) { _mm256_maskstore_ps(p, asInt(firstLanes(n)), x); }
  static void storeFirst(uint32_t* p, int n, I x) {
    _mm256_maskstore_epi32(reinterpret_cast<int*>(p), asInt(firstLanes(n)), x);
  }

  static F add(F a, F b) { return _mm256_add_ps(a, b); }
  static F sub(F a, F b) { return _mm256_sub_ps(a, b); }
  static F mul(F a, F b) { return _mm256_mul_ps(a, b); }
  static F div(F a, F b) { return _mm256_div_ps(a, b); }
  static F min(F a, F b) { return _mm256_min_ps(a, b); }
  static F max(F a, F b) { return _mm256_max_ps(a, b); }  // b when a is NaN
  static M lessEqual(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_LE_OQ); }
  static M less(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_LT_OQ); }
  static M both(M a, M b) { return _mm256_and_ps(a, b); }
  static F select(M mask, F yes, F no) { return _mm256_blendv_ps(no, yes, mask); }
  static I select(M mask, I yes, I no) { return asInt(select(mask, asFloat(yes), asFloat(no))); }
  static int bits(M mask) { return _mm256_movemask_ps(mask); }
  static F bitAnd(F a, F b) { return _mm256_and_ps(a, b); }
  static constexpr int kAllBits = 0xFF;
  static I truncate(F x) { return _mm256_cvttps_epi32(x); }
  static F toFloat(I x) { return _mm256_cvtepi32_ps(x); }
  static F floor(F x) { return _mm256_floor_ps(x); }
  static F asFloat(I x) { return _mm256_castsi256_ps(x); }
  static I asInt(F x) { return _mm256_castps_si256(x); }

  static I add32(I a, I b) { return _mm256_add_epi32(a, b); }
  static I bitAnd(I a, I b) { return _mm256_and_si256(a, b); }
  static I bitOr(I a, I b) { return _mm256_or_si256(a, b); }
  static I bitXor(I a, I b) { return _mm256_xor_si256(a, b); }
  // Bit by bit: m ? y : n.
  static I select(I mask, I yes, I no) {
    return _mm256_or_si256(_mm256_and_si256(mask, yes), _mm256_andnot_si256(mask, no));
  }
  template <int n>
  static I shiftLeft32(I x) {
    return _mm256_slli_epi32(x, n);
  }
  template <int n>
  static I shiftRight32(I x) {
    return _mm256_srli_epi32(x, n);
  }
  template <int n>
  static I shiftRightSigned32(I x) {
    return _mm256_srai_epi32(x, n);
  }
  static M greater32(I a, I b) { return asFloat(_mm256_cmpgt_epi32(a, b)); }
  static I multiplyAddPairs16(I a, I b) { return _mm256_madd_epi16(a, b); }

  // 16-bit channels; every operation stays within each 128-bit half, as in SSE2.
  static I unpackLow8(I a, I b) { return _mm256_unpacklo_epi8(a, b); }
  static I unpackHigh8(I a, I b) { return _mm256_unpackhi_epi8(a, b); }
  static I unpackLow16(I a, I b) { return _mm256_unpacklo_epi16(a, b); }
  static I unpackLow32(I a, I b) { return _mm256_unpacklo_epi32(a, b); }
  static I unpackHigh32(I a, I b) { return _mm256_unpackhi_epi32(a, b); }
  static I packUnsigned8(I a, I b) { return _mm256_packus_epi16(a, b); }
  static I packSigned16(I a, I b) { return _mm256_packs_epi32(a, b); }
  static I add16(I a, I b) { return _mm256_add_epi16(a, b); }
  static I sub16(I a, I b) { return _mm256_sub_epi16(a, b); }
  static I mul16(I a, I b) { return _mm256_mullo_epi16(a, b); }
  template <int n>
  static I shiftRight16(I x) {
    return _mm256_srli_epi16(x, n);
  }
  static I addSaturated8(I a, I b) { return _mm256_adds_epu8(a, b); }
  static I broadcastAlpha16(I x) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(x, 0xFF), 0xFF); }

  static constexpr bool kMultipliesBytes = true;
  static constexpr int kTexelWindow = 0;  // no window reads: eight pixels' gathers cost less than the check
  // Bytes: byte k of each 128-bit half from byte control[k] of the same half.
  static I shuffleBytes(I x, I control) { return _mm256_shuffle_epi8(x, control); }
  // Each 16-bit lane: u0 * s0 + u1 * s1, from its two bytes of u (unsigned) and of s (signed).
  static I multiplyAddBytes(I u, I s) { return _mm256_maddubs_epi16(u, s); }

  // The 8 bytes at base + offset of each pixel, one pixel in each 64-bit lane: pixels 0, 1 in the
  // low half of low and 4, 5 in its high half; 2, 3 and 6, 7 in high. pairOrder arranges the
  // offsets for it, once for the rows that share them.
  static I pairOrder(I offset) {
    return _mm256_permutevar8x32_epi32(offset, _mm256_setr_epi32(0, 1, 4, 5, 2, 3, 6, 7));
  }
  static void gatherPairs(const uint32_t* base, I order, I& low, I& high) {
    const auto* p = reinterpret_cast<const long long*>(base);
    low = _mm256_i32gather_epi64(p, _mm256_castsi256_si128(order), 4);
    high = _mm256_i32gather_epi64(p, _mm256_extracti128_si256(order, 1), 4);
  }
};

}  // namespace gpu::simd
