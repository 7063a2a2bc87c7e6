// The pixel stage: texture filtering with wrap, alpha test, depth test and the blend factors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "gpu/pipeline/sampler.h"
#include "gpu_support.h"

namespace {

using gpu_test::kSize;

std::shared_ptr<gpu::Texture> texture(int width, int height, std::vector<uint32_t> texels) {
  platform::Image image(width, height);
  image.pixels = std::move(texels);
  return std::make_shared<gpu::Texture>(std::move(image), 1);
}

double channelOf(uint32_t argb, int shift) { return double((argb >> shift) & 0xFF); }

// The bilinear filter written out with texel centres at (i + 0.5) / size and wrapped taps.
double bilinear(const std::vector<uint32_t>& t, int w, int h, double u, double v, int shift) {
  const double x = u * w - 0.5, y = v * h - 0.5;
  const int i0 = int(std::floor(x)), j0 = int(std::floor(y));
  const double a = x - i0, b = y - j0;
  auto at = [&](int i, int j) { return channelOf(t[size_t(((j % h + h) % h) * w + ((i % w + w) % w))], shift); };
  return (1 - a) * (1 - b) * at(i0, j0) + a * (1 - b) * at(i0 + 1, j0) + (1 - a) * b * at(i0, j0 + 1) +
         a * b * at(i0 + 1, j0 + 1);
}

TEST(Sampling, BilinearWithWrapMatchesTheFilterFormula) {
  const std::vector<uint32_t> texels{0xFF000000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF808080, 0xFF102030,
                                     0xFFFFFFFF, 0xFF405060, 0xFF123456, 0xFF654321, 0xFF0F0F0F, 0xFFF0F0F0,
                                     0xFF00FFFF, 0xFFFF00FF, 0xFFFFFF00, 0xFF7F7F7F};
  auto device = gpu_test::makeDevice();
  device->SetTexture(0, texture(4, 4, texels));
  device->SetTextureStageState(0, gpu::D3DTSS_MAGFILTER, gpu::D3DTEXF_LINEAR);
  device->SetTextureStageState(0, gpu::D3DTSS_MINFILTER, gpu::D3DTEXF_LINEAR);
  gpu_test::drawScreen(*device, gpu_test::screenRect(0, 0, kSize, kSize, 0xFFFFFFFF));
  const platform::Image& image = device->backBuffer();
  for (int y = 0; y < kSize; y += 3)
    for (int x = 0; x < kSize; x += 5)
      for (int shift : {0, 8, 16})
        ASSERT_NEAR(channelOf(image.at(x, y), shift), bilinear(texels, 4, 4, x / 64.0, y / 64.0, shift), 1.0)
            << x << "," << y;
}

// Positions worked by hand on an axis of 4 texels (1024 steps): u * 1024 - 128, u first wrapped
// into [0, 1].
TEST(Sampling, TexelPositionCountsStepsFromTheFirstTexelCentre) {
  struct Case {
    float u;
    int32_t position;
  } cases[] = {
      {0.125f, 0},         // the centre of texel 0: all of texel 0
      {0.0f, -128},        // halfway between texel 3 (wrapped to -1) and texel 0
      {0.5f, 384},         // texel 1, halfway to texel 2
      {0.1875f, 64},       // a quarter of the way from texel 0 to texel 1
      {1.375f, 256},       // wrapped: the centre of texel 1
      {-0.625f, 256},      // wrapped from below: the same
      {-1e-9f, 896},       // just below 0 wraps to 1.0: texel 3, halfway to texel 0, like u = 0
      {0.30000001f, 179},  // 307.2 steps from the edge, truncated
      {std::nanf(""), 0},  // non-finite reads texel 0
      {INFINITY, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(gpu::texelPosition(c.u, 4), c.position) << "u = " << c.u;
}

// Texel (x, y): red 0x20 x, green 0x40 y, blue 0x10 (x + 4 y).
platform::Image numbered(int width, int height) {
  platform::Image image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.at(x, y) = 0xFF000000u | uint32_t(0x20 * x) << 16 | uint32_t(0x40 * y) << 8 | uint32_t(0x10 * (x + 4 * y));
  return image;
}

// The samplers of the plain pixel stage, on a wide and a tall texture in the filter's layout and
// on one kept as it is (a side not a power of two): expected texels worked by hand from the
// numbering above.
TEST(Sampling, PlainSamplersReadTheRightTexelsOfEveryLayout) {
  struct Case {
    int width, height;
    bool bilinear;
    float u, v;
    uint32_t texel;
  } cases[] = {
      {4, 2, false, 0.875f, 0.75f, 0xFF604070},   // (3, 1)
      {4, 2, false, 1.375f, -0.25f, 0xFF204050},  // (1, 1), wrapped both ways
      {4, 2, true, 0.0f, 0.75f, 0xFF304058},      // halfway from (3, 1) to (0, 1)
      {4, 2, true, 0.625f, 0.5f, 0xFF402040},     // halfway from (2, 0) to (2, 1)
      {4, 2, true, 0.375f, 0.0f, 0xFF202030},     // halfway from (1, 1) to (1, 0)
      {2, 4, false, 0.75f, 0.875f, 0xFF20C0D0},   // (1, 3)
      {2, 4, true, 0.75f, 0.0f, 0xFF206070},      // halfway from (1, 3) to (1, 0)
      {3, 2, false, 0.5f, 0.75f, 0xFF204050},     // (1, 1)
      {3, 2, true, 0.0f, 0.75f, 0xFF204050},      // halfway from (2, 1) to (0, 1)
  };
  for (const Case& c : cases) {
    const gpu::TextureTexels texels(numbered(c.width, c.height));
    EXPECT_EQ(texels.filterLayout(), c.width != 3) << c.width << "x" << c.height;
    const uint32_t texel = c.bilinear ? gpu::sampleBilinear(texels, c.u, c.v) : gpu::samplePoint(texels, c.u, c.v);
    EXPECT_EQ(texel, c.texel) << c.width << "x" << c.height << (c.bilinear ? " bilinear" : " point") << " at " << c.u
                              << ", " << c.v;
  }
}

TEST(Sampling, TextureIsModulatedByTheDiffuseColour) {
  auto device = gpu_test::makeDevice();
  device->SetTexture(0, texture(1, 1, {0xFF80C0FF}));
  gpu_test::drawScreen(*device, gpu_test::screenRect(0, 0, kSize, kSize, 0xFF808080));
  EXPECT_EQ(device->backBuffer().at(5, 5) & 0xFFFFFF, 0x406080u);  // round(c * 128 / 255)
}

// A two-texel texture: opaque red on the left half, colour-keyed (0x00000000) on the right.
void drawKeyedSprite(gpu::Device& device, uint32_t filter) {
  device.SetRenderState(gpu::D3DRS_ZENABLE, 1);
  device.SetRenderState(gpu::D3DRS_ALPHATESTENABLE, 1);
  device.SetRenderState(gpu::D3DRS_ALPHAREF, 255);
  device.SetRenderState(gpu::D3DRS_ALPHAFUNC, gpu::D3DCMP_GREATEREQUAL);
  device.SetTextureStageState(0, gpu::D3DTSS_MAGFILTER, filter);
  device.SetTexture(0, texture(2, 1, {0xFFFF0000, 0x00000000}));
  gpu_test::drawScreen(device, gpu_test::screenRect(0, 0, kSize, kSize, 0xFFFFFFFF, 0.5f));
  // A green layer behind the sprite shows where it wrote neither colour nor depth.
  device.SetRenderState(gpu::D3DRS_ALPHATESTENABLE, 0);
  device.SetTexture(0, nullptr);
  gpu_test::drawScreen(device, gpu_test::screenRect(0, 0, kSize, kSize, 0xFF00FF00, 0.7f));
}

TEST(AlphaTest, ColourKeyedTexelsWriteNeitherColourNorDepth) {
  auto device = gpu_test::makeDevice();
  drawKeyedSprite(*device, gpu::D3DTEXF_POINT);
  const platform::Image& image = device->backBuffer();
  for (int x = 0; x < kSize; ++x) EXPECT_EQ(image.at(x, 9) & 0xFFFFFF, x < 32 ? 0xFF0000u : 0x00FF00u) << x;
}

TEST(AlphaTest, BilinearEdgesAreErodedNotBlended) {
  auto device = gpu_test::makeDevice();
  drawKeyedSprite(*device, gpu::D3DTEXF_LINEAR);
  const platform::Image& image = device->backBuffer();
  // Texel 0's centre is at x = 16: only there is every tap with weight opaque.
  for (int x = 0; x < kSize; ++x) EXPECT_EQ(image.at(x, 9) & 0xFFFFFF, x == 16 ? 0xFF0000u : 0x00FF00u) << x;
}

struct DepthCase {
  uint32_t func;
  float first, second;
  bool secondWins;
};

class DepthTest : public testing::TestWithParam<DepthCase> {};

TEST_P(DepthTest, ComparesWithTheStoredDepth) {
  const DepthCase c = GetParam();
  auto device = gpu_test::makeDevice();
  device->SetRenderState(gpu::D3DRS_ZENABLE, 1);
  device->SetRenderState(gpu::D3DRS_ZFUNC, gpu::D3DCMP_LESSEQUAL);
  gpu_test::drawScreen(*device, gpu_test::screenRect(0, 0, kSize, kSize, 0xFFFF0000, c.first));
  device->SetRenderState(gpu::D3DRS_ZFUNC, c.func);
  gpu_test::drawScreen(*device, gpu_test::screenRect(0, 0, kSize, kSize, 0xFF0000FF, c.second));
  EXPECT_EQ(device->backBuffer().at(7, 7) & 0xFFFFFF, c.secondWins ? 0x0000FFu : 0xFF0000u);
}

INSTANTIATE_TEST_SUITE_P(Table, DepthTest,
                         testing::Values(DepthCase{gpu::D3DCMP_LESSEQUAL, 0.5f, 0.5f, true},
                                         DepthCase{gpu::D3DCMP_LESSEQUAL, 0.5f, 0.6f, false},
                                         DepthCase{gpu::D3DCMP_LESS, 0.5f, 0.5f, false},
                                         DepthCase{gpu::D3DCMP_GREATER, 0.5f, 0.6f, true},
                                         DepthCase{gpu::D3DCMP_ALWAYS, 0.5f, 0.9f, true}));

struct BlendCase {
  uint32_t src, dst;
};

class Blending : public testing::TestWithParam<BlendCase> {};

// sat(S * Fs + D * Fd) per channel, with the factor codes written out.
double blendFormula(uint32_t code, double s, double sa, double d) {
  switch (code) {
    case gpu::D3DBLEND_ZERO:
      return 0;
    case gpu::D3DBLEND_ONE:
      return 1;
    case gpu::D3DBLEND_SRCCOLOR:
      return s;
    case gpu::D3DBLEND_INVSRCCOLOR:
      return 1 - s;
    case gpu::D3DBLEND_SRCALPHA:
      return sa;
    case gpu::D3DBLEND_INVSRCALPHA:
      return 1 - sa;
    case gpu::D3DBLEND_DESTCOLOR:
      return d;
    default:
      return 1 - d;  // INVDESTCOLOR
  }
}

TEST_P(Blending, EveryFactorPairFollowsTheBlendEquation) {
  const BlendCase c = GetParam();
  const uint32_t source = 0x60A05010, background = 0x3080C0;
  auto device = gpu_test::makeDevice();
  device->Clear(0, nullptr, gpu::D3DCLEAR_TARGET, background, 1, 0);
  device->SetRenderState(gpu::D3DRS_ALPHABLENDENABLE, 1);
  device->SetRenderState(gpu::D3DRS_SRCBLEND, c.src);
  device->SetRenderState(gpu::D3DRS_DESTBLEND, c.dst);
  gpu_test::drawScreen(*device, gpu_test::screenRect(0, 0, 8, 8, source));
  const double sa = (source >> 24) / 255.0;
  for (int shift : {0, 8, 16}) {
    const double s = channelOf(source, shift) / 255, d = channelOf(background, shift) / 255;
    const double expected = std::min(1.0, s * blendFormula(c.src, s, sa, d) + d * blendFormula(c.dst, s, sa, d));
    EXPECT_NEAR(channelOf(device->backBuffer().at(3, 3), shift), 255 * expected, 1.0) << shift;
  }
}

std::vector<BlendCase> blendPairs() {
  const uint32_t factors[] = {gpu::D3DBLEND_ZERO,        gpu::D3DBLEND_ONE,         gpu::D3DBLEND_SRCCOLOR,
                              gpu::D3DBLEND_INVSRCCOLOR, gpu::D3DBLEND_SRCALPHA,    gpu::D3DBLEND_INVSRCALPHA,
                              gpu::D3DBLEND_DESTCOLOR,   gpu::D3DBLEND_INVDESTCOLOR};
  std::vector<BlendCase> pairs;
  for (uint32_t s : factors)
    for (uint32_t d : factors) pairs.push_back({s, d});
  return pairs;
}

INSTANTIATE_TEST_SUITE_P(Table, Blending, testing::ValuesIn(blendPairs()));

}  // namespace
