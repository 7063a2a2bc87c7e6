#pragma once
#include <immintrin.h>

#include <cstdint>

// The vector operations of lanes_sse2.h on AVX-512 (F and BW): sixteen pixels per vector. Only
// code compiled for AVX-512 (span_shader_avx512.cpp) includes this, and only runs where the
// processor has it. Comparisons give lane masks in mask registers (M), which select lanes,
// combine and bound the loads and stores of a span's last pixels.
namespace gpu::simd {

struct Avx512 {
  static constexpr int kLanes = 16;
  using F = __m512;
  using I = __m512i;
  using M = __mmask16;

  static F set(float x) { return _mm512_set1_ps(x); }
  static I set(int32_t x) { return _mm512_set1_epi32(x); }
  static I set16(int16_t x) { return _mm512_set1_epi16(x); }
  static I zero() { return _mm512_setzero_si512(); }
  static I laneIndex() { return _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15); }
  static I set4(int32_t a, int32_t b, int32_t c, int32_t d) { return _mm512_setr4_epi32(a, b, c, d); }
  static F load(const float* p) { return _mm512_loadu_ps(p); }
  static I load(const uint32_t* p) { return _mm512_loadu_si512(p); }
  static void store(float* p, F x) { _mm512_storeu_ps(p, x); }
  static void store(uint32_t* p, I x) { _mm512_storeu_si512(p, x); }
  // The first n lanes (n < kLanes) from p, zero beyond; nothing past them is read or written.
  static M firstLanes(int n) { return M((1u << n) - 1); }
  static F loadFirst(const float* p, int n) { return _mm512_maskz_loadu_ps(firstLanes(n), p); }
  static I loadFirst(const uint32_t* p, int n) { return _mm512_maskz_loadu_epi32(firstLanes(n), p); }
  static void storeFirst(float* p, int n, F x) { _mm512_mask_storeu_ps(p, firstLanes(n), x); }
  static void storeFirst(uint32_t* p, int n, I x) { _mm512_mask_storeu_epi32(p, firstLanes(n), x); }

  static F add(F a, F b) { return _mm512_add_ps(a, b); }
  static F sub(F a, F b) { return _mm512_sub_ps(a, b); }
  static F mul(F a, F b) { return _mm512_mul_ps(a, b); }
  static F div(F a, F b) { return _mm512_div_ps(a, b); }
  static F min(F a, F b) { return _mm512_min_ps(a, b); }
  static F max(F a, F b) { return _mm512_max_ps(a, b); }  // b when a is NaN
  static M lessEqual(F a, F b) { return _mm512_cmp_ps_mask(a, b, _CMP_LE_OQ); }
  static M less(F a, F b) { return _mm512_cmp_ps_mask(a, b, _CMP_LT_OQ); }
  static M both(M a, M b) { return M(a & b); }
  static F select(M mask, F yes, F no) { return _mm512_mask_blend_ps(mask, no, yes); }
  static I select(M mask, I yes, I no) { return _mm512_mask_blend_epi32(mask, no, yes); }
  static int bits(M mask) { return mask; }
  // The float logic instructions are AVX-512 DQ; the integer ones do the same on the bits.
  static F bitAnd(F a, F b) { return asFloat(bitAnd(asInt(a), asInt(b))); }
  static constexpr int kAllBits = 0xFFFF;
  static I truncate(F x) { return _mm512_cvttps_epi32(x); }
  static F toFloat(I x) { return _mm512_cvtepi32_ps(x); }
  static F floor(F x) { return _mm512_roundscale_ps(x, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC); }
  static F asFloat(I x) { return _mm512_castsi512_ps(x); }
  static I asInt(F x) { return _mm512_castps_si512(x); }

  static I add32(I a, I b) { return _mm512_add_epi32(a, b); }
  static I bitAnd(I a, I b) { return _mm512_and_si512(a, b); }
  static I bitOr(I a, I b) { return _mm512_or_si512(a, b); }
  static I bitXor(I a, I b) { return _mm512_xor_si512(a, b); }
  // Bit by bit: m ? y : n.
  static I select(I mask, I yes, I no) { return _mm512_ternarylogic_epi32(mask, yes, no, 0xCA); }
  template <int n>
  static I shiftLeft32(I x) {
    return _mm512_slli_epi32(x, n);
  }
  template <int n>
  static I shiftRight32(I x) {
    return _mm512_srli_epi32(x, n);
  }
  template <int n>
  static I shiftRightSigned32(I x) {
    return _mm512_srai_epi32(x, n);
  }
  static M greater32(I a, I b) { return _mm512_cmpgt_epi32_mask(a, b); }
  static I multiplyAddPairs16(I a, I b) { return _mm512_madd_epi16(a, b); }

  // 16-bit channels; every operation stays within each 128-bit quarter, as in SSE2.
  static I unpackLow8(I a, I b) { return _mm512_unpacklo_epi8(a, b); }
  static I unpackHigh8(I a, I b) { return _mm512_unpackhi_epi8(a, b); }
  static I unpackLow16(I a, I b) { return _mm512_unpacklo_epi16(a, b); }
  static I unpackLow32(I a, I b) { return _mm512_unpacklo_epi32(a, b); }
  static I unpackHigh32(I a, I b) { return _mm512_unpackhi_epi32(a, b); }
  static I packUnsigned8(I a, I b) { return _mm512_packus_epi16(a, b); }
  static I packSigned16(I a, I b) { return _mm512_packs_epi32(a, b); }
  static I add16(I a, I b) { return _mm512_add_epi16(a, b); }
  static I sub16(I a, I b) { return _mm512_sub_epi16(a, b); }
  static I mul16(I a, I b) { return _mm512_mullo_epi16(a, b); }
  template <int n>
  static I shiftRight16(I x) {
    return _mm512_srli_epi16(x, n);
  }
  static I addSaturated8(I a, I b) { return _mm512_adds_epu8(a, b); }
  static I broadcastAlpha16(I x) { return _mm512_shufflehi_epi16(_mm512_shufflelo_epi16(x, 0xFF), 0xFF); }

  static constexpr bool kMultipliesBytes = true;
  // Bytes: byte k of each 128-bit quarter from byte control[k] of the same quarter.
  static I shuffleBytes(I x, I control) { return _mm512_shuffle_epi8(x, control); }
  // Each 16-bit lane: u0 * s0 + u1 * s1, from its two bytes of u (unsigned) and of s (signed).
  static I multiplyAddBytes(I u, I s) { return _mm512_maddubs_epi16(u, s); }

  // The 8 bytes at base + offset of each pixel, one pixel in each 64-bit lane: pixels 4q and
  // 4q + 1 in quarter q of low, 4q + 2 and 4q + 3 in quarter q of high. pairOrder arranges the
  // offsets for it, once for the rows that share them.
  static I pairOrder(I offset) {
    return _mm512_permutexvar_epi32(_mm512_setr_epi32(0, 1, 4, 5, 8, 9, 12, 13, 2, 3, 6, 7, 10, 11, 14, 15), offset);
  }
  static void gatherPairs(const uint32_t* base, I order, I& low, I& high) {
    low = _mm512_i32gather_epi64(_mm512_castsi512_si256(order), base, 4);
    high = _mm512_i32gather_epi64(_mm512_extracti64x4_epi64(order, 1), base, 4);
  }

  // The same pairs, when all lie within kTexelWindow texels, from two loads and permutes: the
  // gathers cost a load a texel pair. inWindow gives the lowest offset and each less it.
  static constexpr int kTexelWindow = 32;
  static bool inWindow(I offset, int& first, I& index) {
    first = _mm512_reduce_min_epi32(offset);
    index = _mm512_sub_epi32(offset, set(first));
    return _mm512_cmpgt_epu32_mask(index, set(kTexelWindow - 2)) == 0;
  }
  static void windowPairs(const uint32_t* window, I index, I& low, I& high) {
    const I a = load(window), b = load(window + kLanes);
    const I left = _mm512_permutex2var_epi32(a, index, b);
    const I right = _mm512_permutex2var_epi32(a, _mm512_add_epi32(index, set(1)), b);
    low = _mm512_unpacklo_epi32(left, right);
    high = _mm512_unpackhi_epi32(left, right);
  }
};

}  // namespace gpu::simd
