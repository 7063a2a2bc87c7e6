#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "gpu/pipeline/fast_spans.h"
#include "gpu/pipeline/pixel_stage.h"
#include "gpu/simd/bilinear_simd.h"
#include "gpu/simd/simd_pixels.h"

// The fast span loop, written once for any lane set L; span_shader_sse2.cpp,
// span_shader_avx2.cpp and span_shader_avx512.cpp instantiate it.
namespace gpu::simd {

// An attribute plane, evaluated as the scalar at() does: (at + dx * x) + dy * y, in that order.
template <class L>
struct Plane {
  explicit Plane(const AttributePlane& p) : at(L::set(p.at)), dx(L::set(p.dx)), scalar(p) {}
  typename L::F row(float y) const { return L::set(scalar.dy * y); }
  typename L::F operator()(typename L::F x, typename L::F row) const { return L::add(L::add(at, L::mul(dx, x)), row); }
  // One lane of operator(), with the same operations.
  float operator()(float x, float y) const { return (scalar.at + scalar.dx * x) + scalar.dy * y; }
  typename L::F at, dx;
  AttributePlane scalar;
};

// The rows of a textured triangle, a vector of pixels at a time, for one combination of states.
template <class L, bool Gouraud, bool AlphaTest, bool Blend>
class FastSpanLoop {
  using F = typename L::F;
  using I = typename L::I;
  using M = typename L::M;

 public:
  explicit FastSpanLoop(const SpanShader& shader)
      : shader_(shader),
        filter_(*shader.state.texture),
        originX_(L::set(shader.triangle.originX)),
        z_(shader.triangle.z),
        q_(shader.triangle.q),
        u_(shader.triangle.u),
        v_(shader.triangle.v),
        r_(shader.triangle.r),
        g_(shader.triangle.g),
        b_(shader.triangle.b),
        flat_(widen<L>(L::set(int32_t(shader.triangle.flatDiffuse | 0xFF000000u)))),
        white_((shader.triangle.flatDiffuse & 0xFFFFFFu) == 0xFFFFFFu),
        alphaFloor_(L::set(int32_t(shader.state.alphaRef) - 1)) {}

  void shade(const RowSpan& span) const {
    constexpr int n = L::kLanes;
    const float dy = float(span.j) - shader_.triangle.originY;
    const Row row{span.j, z_.row(dy), q_.row(dy), u_.row(dy), v_.row(dy), r_.row(dy), g_.row(dy), b_.row(dy)};
    int k = 0;  // pixel span.first + k
    const int count = span.last - span.first + 1;
    if (inGridRange(dy, span.first, span.last))
      for (; k + n <= count; k += n) shade<false, false>(row, span.first + k, span.colour + k, span.depth + k, n);
    else
      for (; k + n <= count; k += n) shade<true, false>(row, span.first + k, span.colour + k, span.depth + k, n);
    if (k < count) shade<true, true>(row, span.first + k, span.colour + k, span.depth + k, count - k);
  }

 private:
  // The row's share of each plane.
  struct Row {
    int j;
    F z, q, u, v, r, g, b;
  };

  // Whether every pixel of the row from first to last has texture coordinates inGridRange.
  // Each plane, 1 / q and the product are evaluated with the vector loop's roundings, and each
  // rounded step is monotonic in x, so with q of one sign the largest |u| and |v| come from the
  // row's ends and the smallest |q|.
  bool inGridRange(float y, int first, int last) const {
    const float x0 = float(first) - shader_.triangle.originX, x1 = float(last) - shader_.triangle.originX;
    const float q0 = q_(x0, y), q1 = q_(x1, y);
    if (!(q0 > 0.0f && q1 > 0.0f) && !(q0 < 0.0f && q1 < 0.0f)) return false;
    const float w = 1.0f / std::min(std::fabs(q0), std::fabs(q1));
    const auto small = [w](float t) { return std::fabs(t) * w < kGridLimit; };  // false for NaN
    return small(u_(x0, y)) && small(u_(x1, y)) && small(v_(x0, y)) && small(v_(x1, y));
  }

  // Pixels i..i+lanes-1 at colour[0..] and depth[0..]: a whole vector, or for Part the span's
  // last lanes < L::kLanes, of which nothing beyond is read or written. Check sends pixels whose
  // texture coordinates may be out of the filter's range to the scalar pixel stage.
  template <bool Check, bool Part>
  [[gnu::always_inline]] void shade(const Row& row, int i, uint32_t* colour, float* depth, int lanes) const {
    const F dx = L::sub(L::toFloat(L::add32(L::set(i), L::laneIndex())), originX_);
    const F z = z_(dx, row.z), stored = Part ? L::loadFirst(depth, lanes) : L::load(depth);
    M pass = L::lessEqual(z, stored);
    if (Part) pass = L::both(pass, L::firstLanes(lanes));
    if (L::bits(pass) == 0) return;
    const F w = L::div(L::set(1.0f), q_(dx, row.q));
    const F u = L::mul(u_(dx, row.u), w), v = L::mul(v_(dx, row.v), w);
    if (Check && !simd::inGridRange<L>(u, v, k_)) return shadeOneByOne(row.j, i, colour, depth, lanes);
    const I src = narrow<L>(modulated(filter_(u, v, k_), row, dx, w));
    if (AlphaTest) pass = L::both(pass, L::greater32(L::template shiftRight32<24>(src), alphaFloor_));
    const I old = Part ? L::loadFirst(colour, lanes) : L::load(colour);
    const I out = L::select(pass, L::bitOr(Blend ? blended(src, old) : src, k_.opaque), old);
    const F nearest = L::select(pass, z, stored);
    if (Part) {
      L::storeFirst(colour, lanes, out);
      L::storeFirst(depth, lanes, nearest);
    } else {
      L::store(colour, out);
      L::store(depth, nearest);
    }
  }

  // Texture times diffuse; the diffuse alpha is taken as 255, so alpha stays the texture's.
  Wide<L> modulated(const Wide<L>& texel, const Row& row, F dx, F w) const {
    if (Gouraud) {
      const I r = toBytes<L>(L::mul(r_(dx, row.r), w)), g = toBytes<L>(L::mul(g_(dx, row.g), w));
      const I b = toBytes<L>(L::mul(b_(dx, row.b), w));
      const I rgb = L::bitOr(L::bitOr(L::template shiftLeft32<16>(r), L::template shiftLeft32<8>(g)), b);
      return mul255<L>(texel, widen<L>(L::bitOr(rgb, k_.opaque)), k_);
    }
    return white_ ? texel : mul255<L>(texel, flat_, k_);
  }

  // ONE/SRCALPHA: sat(src + dst * src.a).
  I blended(I src, I dst) const {
    return L::addSaturated8(src, narrow<L>(mul255<L>(widen<L>(dst), alphas<L>(widen<L>(src)), k_)));
  }

  void shadeOneByOne(int j, int i, uint32_t* colour, float* depth, int lanes) const {
    for (int k = 0; k < lanes; ++k) shadePixel(shader_.triangle, shader_.state, i + k, j, colour[k], depth[k]);
  }

  const SpanShader& shader_;
  PixelConstants<L> k_;
  BilinearFilter<L> filter_;
  F originX_;
  Plane<L> z_, q_, u_, v_, r_, g_, b_;
  Wide<L> flat_;
  bool white_;
  I alphaFloor_;
};

template <class L, bool Gouraud, bool AlphaTest, bool Blend>
void fastSpans(const SpanShader& shader, const RowSpan* rows, int count) {
  const FastSpanLoop<L, Gouraud, AlphaTest, Blend> loop(shader);
  for (const RowSpan* r = rows; r != rows + count; ++r) loop.shade(*r);
}

template <class L>
constexpr FastSpans fastSpansOf() {
  return {{{{fastSpans<L, false, false, false>, fastSpans<L, false, false, true>},
            {fastSpans<L, false, true, false>, fastSpans<L, false, true, true>}},
           {{fastSpans<L, true, false, false>, fastSpans<L, true, false, true>},
            {fastSpans<L, true, true, false>, fastSpans<L, true, true, true>}}}};
}

}  // namespace gpu::simd
