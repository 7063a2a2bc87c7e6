#pragma once
#include <cstdint>

#include "gpu/pipeline/filter_texels.h"
#include "gpu/simd/simd_pixels.h"

// sampleBilinear for a vector of pixels at once, on FilterTexels (power-of-two sides, so
// wrapping is a mask). Same steps and roundings as the scalar sampler.
namespace gpu::simd {

// Texture coordinates the mask arithmetic handles: finite and small enough for 32-bit floors.
// Others go to the scalar sampler.
constexpr float kGridLimit = 4194304.0f;

template <class L>
bool inGridRange(typename L::F u, typename L::F v) {
  const typename L::F limit = L::set(kGridLimit), absMask = L::asFloat(L::set(0x7FFFFFFF));
  const typename L::F ok = L::bitAnd(L::less(L::bitAnd(u, absMask), limit), L::less(L::bitAnd(v, absMask), limit));
  return L::bits(ok) == L::kAllBits;
}

// One side of the texture, as texelAxis needs it.
template <class L>
struct Axis {
  explicit Axis(int size) : steps(L::set(float(size * 256))), mask(L::set(size - 1)) {}
  typename L::F steps;  // 1/256 texel steps across the side
  typename L::I mask;
};

// texelPosition, split into the texel index (wrapped) and the 8-bit weight as sampleBilinear
// splits it.
template <class L>
void texelAxis(typename L::F u, const Axis<L>& side, typename L::I& index, typename L::I& weight) {
  const typename L::I position =
      L::add32(L::truncate(L::mul(L::sub(u, L::floor(u)), side.steps)), L::set(int32_t(-128)));
  index = L::bitAnd(L::template shiftRightSigned32<8>(position), side.mask);
  weight = L::bitAnd(position, L::set(int32_t(255)));
}

template <class L>
class BilinearFilter {
 public:
  explicit BilinearFilter(const FilterTexels& f)
      : texels_(f.texels.data()), pitch_(f.pitch), u_(f.width), v_(f.height), pitchPair_(L::set(f.pitch << 16 | 1)) {}

  // The filtered texels of a vector of pixels, widened; u and v must be inGridRange.
  Wide<L> operator()(typename L::F u, typename L::F v) const {
    typename L::I i0, a, j0, b;
    texelAxis<L>(u, u_, i0, a);
    texelAxis<L>(v, v_, j0, b);
    // i0 + j0 * pitch from 16-bit halves: every index and the pitch stay below 2^15.
    const typename L::I offset = L::multiplyAddPairs16(L::bitOr(i0, L::template shiftLeft32<16>(j0)), pitchPair_);
    const Taps t = taps(texels_, offset), d = taps(texels_ + pitch_, offset);
    const Wide<L> wa = spread<L>(a);
    return lerp<L>(lerp<L>(t.left, t.right, wa), lerp<L>(d.left, d.right, wa), spread<L>(b));
  }

 private:
  struct Taps {
    Wide<L> left, right;
  };

  // The left and right taps of one texel row, widened.
  static Taps taps(const uint32_t* row, typename L::I offset) {
    typename L::I low, high;
    L::pairs(row, offset, low, high);
    const Wide<L> a = widen<L>(low), b = widen<L>(high);
    return {{a.lo, b.lo}, {a.hi, b.hi}};
  }

  const uint32_t* texels_;
  int pitch_;
  Axis<L> u_, v_;
  typename L::I pitchPair_;
};

}  // namespace gpu::simd
