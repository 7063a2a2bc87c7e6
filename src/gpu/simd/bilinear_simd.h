#pragma once
#include <cstdint>

#include "gpu/pipeline/texture_texels.h"
#include "gpu/simd/simd_pixels.h"

// sampleBilinear for a vector of pixels at once, on texels in the filter's layout (power-of-two
// sides, so wrapping is a mask). Same steps and roundings as the scalar sampler.
namespace gpu::simd {

// Texture coordinates the mask arithmetic handles: finite and small enough for 32-bit floors.
// Others go to the scalar sampler.
constexpr float kGridLimit = 4194304.0f;

template <class L>
bool inGridRange(typename L::F u, typename L::F v, const PixelConstants<L>& k) {
  const typename L::F limit = L::set(kGridLimit), absMask = L::asFloat(k.absolute);
  return L::bits(L::both(L::less(L::bitAnd(u, absMask), limit), L::less(L::bitAnd(v, absMask), limit))) == L::kAllBits;
}

// One side of the texture, as texelAxis needs it.
template <class L>
struct Axis {
  explicit Axis(int size) : steps(L::set(float(size * 256))), mask(L::set(size - 1)) {}
  typename L::F steps;  // 1/256 texel steps across the side
  typename L::I mask;
};

// texelPosition, split into the texel index (wrapped) and the position, whose low 8 bits are
// the weight sampleBilinear takes.
template <class L>
void texelAxis(typename L::F u, const Axis<L>& side, typename L::I& index, typename L::I& position,
               const PixelConstants<L>& k) {
  position = L::add32(L::truncate(L::mul(L::sub(u, L::floor(u)), side.steps)), k.halfTexel);
  index = L::bitAnd(L::template shiftRightSigned32<8>(position), side.mask);
}

template <class L>
class BilinearFilter {
  using I = typename L::I;

 public:
  explicit BilinearFilter(const TextureTexels& f)
      : texels_(f.data()), pitch_(f.pitch()), u_(f.width()), v_(f.height()), pitchPair_(L::set(f.pitch() << 16 | 1)) {}

  // The filtered texels of a vector of pixels, widened; u and v must be inGridRange. Inlined, with
  // the steps below, into the span loop, which would otherwise pass its vectors through memory.
  [[gnu::always_inline]] Wide<L> operator()(typename L::F u, typename L::F v, const PixelConstants<L>& k) const {
    I i0, x, j0, y;
    texelAxis<L>(u, u_, i0, x, k);
    texelAxis<L>(v, v_, j0, y, k);
    // i0 + j0 * pitch from 16-bit halves: every index and the pitch stay below 2^15.
    const I offset = L::multiplyAddPairs16(L::bitOr(i0, L::template shiftLeft32<16>(j0)), pitchPair_);
    if constexpr (L::kMultipliesBytes)
      return byteLerps(offset, x, y, k);
    else
      return wideLerps(offset, x, y);
  }

 private:
  // Each row's taps side by side in 16-bit channels, lerped by byte multiplies; then the two rows'
  // results side by side, lerped the same way.
  [[gnu::always_inline]] Wide<L> byteLerps(I offset, I x, I y, const PixelConstants<L>& k) const {
    TexelPairs top, bottom;
    tapPairs(offset, top, bottom);
    const Wide<L> along = spreadWords(weightWords<L>(x, k));
    const Wide<L> above = rowLerp(top, along, k), below = rowLerp(bottom, along, k);
    const Wide<L> across = spreadWords(weightWords<L>(y, k));
    return {lerpColumn<L>(above.lo, below.lo, across.lo, k), lerpColumn<L>(above.hi, below.hi, across.hi, k)};
  }

  // Each pixel's left and right taps in one 64-bit lane, as gatherPairs arranges them.
  struct TexelPairs {
    I low, high;
  };

  // The taps of rows j0 (top) and j0 + 1 (bottom): read from a window of texels where the
  // pixels' taps are close together (a magnified texture), gathered elsewhere.
  [[gnu::always_inline]] void tapPairs(I offset, TexelPairs& top, TexelPairs& bottom) const {
    if constexpr (L::kTexelWindow > 0) {
      static_assert(L::kTexelWindow <= TextureTexels::kSlack);
      int first = 0;
      I index;
      if (L::inWindow(offset, first, index)) {
        L::windowPairs(texels_ + first, index, top.low, top.high);
        L::windowPairs(texels_ + first + pitch_, index, bottom.low, bottom.high);
        return;
      }
    }
    const I order = L::pairOrder(offset);
    L::gatherPairs(texels_, order, top.low, top.high);
    L::gatherPairs(texels_ + pitch_, order, bottom.low, bottom.high);
  }

  [[gnu::always_inline]] static Wide<L> rowLerp(const TexelPairs& taps, const Wide<L>& weights,
                                                const PixelConstants<L>& k) {
    return {lerpRow<L>(channelPairs(taps.low), weights.lo, k), lerpRow<L>(channelPairs(taps.high), weights.hi, k)};
  }

  // The left and right texels of the pixel in each 64-bit lane, as a (left, right) byte pair per
  // channel.
  static I channelPairs(I texelPairs) {
    return L::shuffleBytes(texelPairs, L::set4(0x05010400, 0x07030602, 0x0D090C08, 0x0F0B0E0A));
  }

  // Each pixel's weight word copied into its four channels, in the order of widen.
  static Wide<L> spreadWords(I words) {
    return {L::shuffleBytes(words, L::set4(0x01000100, 0x01000100, 0x05040504, 0x05040504)),
            L::shuffleBytes(words, L::set4(0x09080908, 0x09080908, 0x0D0C0D0C, 0x0D0C0D0C))};
  }

  Wide<L> wideLerps(I offset, I x, I y) const {
    const Taps t = taps(texels_, offset), d = taps(texels_ + pitch_, offset);
    const Wide<L> wa = spread<L>(L::bitAnd(x, L::set(255)));
    return lerp<L>(lerp<L>(t.left, t.right, wa), lerp<L>(d.left, d.right, wa), spread<L>(L::bitAnd(y, L::set(255))));
  }

  struct Taps {
    Wide<L> left, right;
  };

  // The left and right taps of one texel row, widened.
  static Taps taps(const uint32_t* row, I offset) {
    I low, high;
    L::pairs(row, offset, low, high);
    const Wide<L> a = widen<L>(low), b = widen<L>(high);
    return {{a.lo, b.lo}, {a.hi, b.hi}};
  }

  const uint32_t* texels_;
  int pitch_;
  Axis<L> u_, v_;
  I pitchPair_;
};

}  // namespace gpu::simd
