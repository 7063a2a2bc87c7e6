// The span loops made for common states draw exactly what the plain pixel stage draws, on every
// instruction set this processor has.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gpu/pipeline/fast_spans.h"
#include "gpu/pipeline/pixel_stage.h"
#include "gpu/pipeline/texture_texels.h"
#include "gpu/pipeline/triangle_setup.h"

namespace {

constexpr int kSize = 64;

struct Picture {
  std::vector<uint32_t> colour;
  std::vector<float> depth;
  bool operator==(const Picture&) const = default;
};

// A busy background whose depth passes in some places and fails in others.
Picture background() {
  Picture p{std::vector<uint32_t>(kSize * kSize), std::vector<float>(kSize * kSize)};
  for (int k = 0; k < kSize * kSize; ++k) {
    p.colour[size_t(k)] = 0xFF000000u | uint32_t(k * 2654435761u >> 8);
    p.depth[size_t(k)] = float((k * 37) % 100) / 100.0f;
  }
  return p;
}

// 16x8 texels: opaque, colour-keyed and partly transparent ones.
platform::Image texture() {
  platform::Image image(16, 8);
  for (int k = 0; k < 16 * 8; ++k) {
    const uint32_t alpha = k % 5 == 0 ? 0u : k % 7 == 0 ? 0x80u : 0xFFu;
    image.pixels[size_t(k)] = alpha == 0 ? 0u : alpha << 24 | (uint32_t(k * 40503u) & 0xFFFFFFu);
  }
  return image;
}

// Corners far apart in depth (perspective) with texture coordinates that wrap both ways;
// hugeU sends one corner's u beyond what the vector floors handle. Colours are whole 8-bit
// steps, as the vertex stage makes them.
gpu::Triangle triangle(bool gouraud, bool hugeU) {
  const float r = 230 / 255.0f, g = 128 / 255.0f, b = 51 / 255.0f;
  const gpu::ScreenVertex v0{-5, -3, 0.1f, 1.0f, -1.3f, -0.7f, r, g, b, 1};
  const gpu::ScreenVertex v1{70, 10, 0.9f, 0.1f, hugeU ? 1e8f : 2.6f, 0.2f, gouraud ? 25 / 255.0f : r, g, b, 1};
  const gpu::ScreenVertex v2{20, 75, 0.5f, 0.4f, 0.4f, 3.1f, r, gouraud ? 1.0f : g, b, 1};
  gpu::Triangle t{};
  EXPECT_TRUE(gpu::setupTriangle(v0, v1, v2, kSize, kSize, gpu::Cull::None, t));
  return t;
}

gpu::PixelState state(const gpu::TextureTexels& texels, bool alphaTest, bool blend) {
  gpu::PixelState s;
  s.texture = &texels;
  s.bilinear = true;
  s.alphaTest = alphaTest;
  s.alphaFunc = gpu::Compare::GreaterEqual;
  s.alphaRef = 200;
  s.blend = blend;
  s.srcBlend = gpu::BlendFactor::One;
  s.dstBlend = gpu::BlendFactor::SrcAlpha;
  return s;
}

// Rows of varying length and start, so that every count of leftover pixels occurs.
int firstOf(int j) { return j % 9; }
int lastOf(int j) { return kSize - 1 - j % 11; }

void checkTable(const gpu::FastSpans& spans) {
  const gpu::TextureTexels texels(texture());
  for (bool hugeU : {false, true})
    for (int g = 0; g < 2; ++g)
      for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b) {
          const gpu::Triangle t = triangle(g == 1, hugeU);
          ASSERT_EQ(t.flat, g == 0);
          const gpu::PixelState s = state(texels, a == 1, b == 1);
          Picture plain = background(), fast = plain;
          gpu::RowSpan rows[kSize];
          for (int j = 0; j < kSize; ++j) {
            const size_t row = size_t(j) * kSize;
            for (int i = firstOf(j); i <= lastOf(j); ++i)
              gpu::shadePixel(t, s, i, j, plain.colour[row + size_t(i)], plain.depth[row + size_t(i)]);
            rows[j] = {j, firstOf(j), lastOf(j), &fast.colour[row + size_t(firstOf(j))],
                       &fast.depth[row + size_t(firstOf(j))]};
          }
          spans.at[g][a][b](gpu::SpanShader(t, s), rows, kSize);
          EXPECT_TRUE(plain == fast) << "gouraud " << g << " alpha test " << a << " blend " << b << " huge u " << hugeU;
        }
}

TEST(FastSpans, Sse2LoopsDrawWhatThePixelStageDraws) { checkTable(gpu::sse2Spans()); }

TEST(FastSpans, Avx2LoopsDrawWhatThePixelStageDraws) {
  if (!__builtin_cpu_supports("avx2")) GTEST_SKIP() << "this processor has no AVX2";
  checkTable(gpu::avx2Spans());
}

TEST(FastSpans, Avx512LoopsDrawWhatThePixelStageDraws) {
  if (!__builtin_cpu_supports("avx512f") || !__builtin_cpu_supports("avx512bw") || !__builtin_cpu_supports("avx512vl"))
    GTEST_SKIP() << "this processor has no AVX-512 F, BW and VL";
  checkTable(gpu::avx512Spans());
}

}  // namespace
