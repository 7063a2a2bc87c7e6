#pragma once
#include <cstdint>

// The sampler's and pixel stage's 8-bit arithmetic on vectors of pixels, for any lane set L
// (lanes_sse2.h, lanes_avx2.h, lanes_avx512.h). Each gives the same bits as its scalar model in sampler.cpp
// and pixel_stage.cpp, so the fast pixel paths draw exactly the picture of the plain one.
namespace gpu::simd {

// Pixels widened to 16 bits per channel, in the order the unpack instructions give.
template <class L>
struct Wide {
  typename L::I lo, hi;
};

template <class L>
Wide<L> widen(typename L::I argb) {
  return {L::unpackLow8(argb, L::zero()), L::unpackHigh8(argb, L::zero())};
}

template <class L>
typename L::I narrow(const Wide<L>& w) {
  return L::packUnsigned8(w.lo, w.hi);
}

// The integer constants of the fast pixel paths, made once per span loop. Held in memory, they
// are operands of the loop's instructions; built where they are used, they cost the loop two or
// three instructions each time it runs short of registers and builds them anew.
template <class L>
struct PixelConstants {
  using I = typename L::I;
  // Written out, not as member initialisers: GCC builds those in a function of the default target.
  PixelConstants()
      : lowBytes(L::set16(0xFF)),
        highBytes(L::set16(int16_t(0xFF00))),
        flipped(L::set(int32_t(0x80808080u))),
        firstTapBias(L::set16(int16_t(0x8080))),
        lowByte(L::set(0xFF)),
        allOnes(L::set(-1)),
        half(L::set16(128)),
        opaque(L::set(int32_t(0xFF000000u))),
        halfTexel(L::set(-128)),
        absolute(L::set(0x7FFFFFFF)) {}

  I lowBytes, highBytes;  // of 16-bit lanes
  I flipped;              // every byte's top bit
  I firstTapBias;         // see lerpColumn
  I lowByte, allOnes;     // of 32-bit lanes
  I half;                 // rounding of 8-bit products
  I opaque;               // alpha 255
  I halfTexel;            // in 1/256 texel steps
  I absolute;             // all but a float's sign
};

// One 32-bit value per pixel copied into each of its four 16-bit channels.
template <class L>
Wide<L> spread(typename L::I perPixel) {
  const typename L::I half = L::packSigned16(perPixel, perPixel);
  const typename L::I pairs = L::unpackLow16(half, half);
  return {L::unpackLow32(pairs, pairs), L::unpackHigh32(pairs, pairs)};
}

// (p * (256 - w) + q * w + 128) >> 8 per channel, as lerpTexel: the sum never passes 2^16.
template <class L>
typename L::I lerp16(typename L::I p, typename L::I q, typename L::I w) {
  const typename L::I keep = L::sub16(L::set16(256), w);
  const typename L::I sum = L::add16(L::mul16(p, keep), L::mul16(q, w));
  return L::template shiftRight16<8>(L::add16(sum, L::set16(128)));
}

template <class L>
Wide<L> lerp(const Wide<L>& p, const Wide<L>& q, const Wide<L>& w) {
  return {lerp16<L>(p.lo, q.lo, w.lo), lerp16<L>(p.hi, q.hi, w.hi)};
}

// The same lerp on byte multiplies (lane sets with kMultipliesBytes), with the weights as the
// bytes (255 - w, w) of each 16-bit channel. The taps p and q go in as bytes with their top bits
// flipped, so that they read as p - 128 and q - 128 signed: one multiply-add gives
// (255 - w)(p - 128) + w (q - 128), within 16 bits, and adding p + 2^15 makes it lerp16's
// p * (256 - w) + q * w + 128, whose high byte is the lerp.
//
// First along x: pairs holds p (low byte) and q of each channel as they are. Adding p alone
// leaves the sum 2^15 short, modulo 2^16: the lerp in the high byte with its top bit flipped,
// which is how lerpColumn takes it.
template <class L>
typename L::I lerpRow(typename L::I pairs, typename L::I weights, const PixelConstants<L>& k) {
  const typename L::I flipped = L::bitXor(pairs, k.flipped);
  return L::add16(L::multiplyAddBytes(weights, flipped), L::bitAnd(pairs, k.lowBytes));
}

// Then along y, from the high bytes of two lerpRow results; the lerp of lerp16 per channel.
template <class L>
typename L::I lerpColumn(typename L::I top, typename L::I bottom, typename L::I weights, const PixelConstants<L>& k) {
  const typename L::I p = L::template shiftRight16<8>(top);  // p - 128 as a byte; p + 2^15 is it xor 0x8080
  const typename L::I pairs = L::bitOr(L::bitAnd(bottom, k.highBytes), p);
  return L::template shiftRight16<8>(L::add16(L::multiplyAddBytes(weights, pairs), L::bitXor(p, k.firstTapBias)));
}

// The weight word (255 - w) | w << 8 in the low 16 bits of each 32-bit lane, for w the low 8
// bits of position.
template <class L>
typename L::I weightWords(typename L::I position, const PixelConstants<L>& k) {
  return L::select(k.lowByte, L::bitXor(position, k.allOnes), L::template shiftLeft32<8>(position));
}

// round(a * b / 255) per channel, as mul255.
template <class L>
typename L::I mul255(typename L::I a, typename L::I b, const PixelConstants<L>& k) {
  const typename L::I x = L::add16(L::mul16(a, b), k.half);
  return L::template shiftRight16<8>(L::add16(x, L::template shiftRight16<8>(x)));
}

template <class L>
Wide<L> mul255(const Wide<L>& a, const Wide<L>& b, const PixelConstants<L>& k) {
  return {mul255<L>(a.lo, b.lo, k), mul255<L>(a.hi, b.hi, k)};
}

// Each pixel's alpha copied into its four channels.
template <class L>
Wide<L> alphas(const Wide<L>& c) {
  return {L::broadcastAlpha16(c.lo), L::broadcastAlpha16(c.hi)};
}

// toByte per lane: [0, 1] to 0..255 rounded, NaN to 0.
template <class L>
typename L::I toBytes(typename L::F x) {
  x = L::min(L::max(x, L::set(0.0f)), L::set(1.0f));
  return L::truncate(L::add(L::mul(x, L::set(255.0f)), L::set(0.5f)));
}

}  // namespace gpu::simd
