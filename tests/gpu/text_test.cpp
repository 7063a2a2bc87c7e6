// Fonts and text: the point-size rule, the cached font, and DrawText's placement, colour,
// line breaks and clipping.
#include <gtest/gtest.h>

#include <string>

#include "gpu/d3dx/d3dx.h"
#include "gpu_support.h"

namespace {

struct SizeCase {
  float points;
  int32_t height;
};

class StdFontHeight : public testing::TestWithParam<SizeCase> {};

TEST_P(StdFontHeight, IsMinusRoundedPixelsAt96Dpi) {
  gpu::StdFont font;
  font.Name = "Arial";
  font.Size = GetParam().points;
  EXPECT_EQ(font.hFont().height, GetParam().height);
  EXPECT_EQ(font.hFont().face, "Arial");
}

INSTANTIATE_TEST_SUITE_P(Table, StdFontHeight,
                         testing::Values(SizeCase{14, -19}, SizeCase{18, -24}, SizeCase{18.6f, -25}, SizeCase{8, -11}));

class Text : public testing::Test {
 protected:
  void SetUp() override { device.Clear(0, nullptr, gpu::D3DCLEAR_TARGET, 0, 1, 0); }
  int32_t draw(const std::string& text, gpu::Rect rect, uint32_t colour = 0xFFFFFFFF) {
    auto font = d3dx.CreateFont(device, {"Arial", -19});
    return d3dx.DrawText(*font, colour, text, rect, 0);
  }
  // The bounds of the lit pixels (left, top, right, bottom inclusive) and their count.
  gpu::Rect litBounds(int& count) {
    gpu::Rect r{640, 480, -1, -1};
    count = 0;
    const platform::Image& image = device.backBuffer();
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        if (image.at(x, y) & 0xFFFFFF) {
          ++count;
          r = {std::min(r.left, x), std::min(r.top, y), std::max(r.right, x), std::max(r.bottom, y)};
        }
    return r;
  }
  gpu::D3DX d3dx;
  gpu::Device device{640, 480, gpu::PresentParameters{}};
};

TEST_F(Text, FpsLineLightsWhitePixelsOnlyInsideItsRectangle) {
  const int32_t height = draw("FPS: 123", {40, 40, 540, 140});
  EXPECT_GE(height, 19);
  EXPECT_LE(height, 24);
  int count = 0;
  const gpu::Rect lit = litBounds(count);
  EXPECT_GT(count, 100);
  EXPECT_GE(lit.left, 40);
  EXPECT_LE(lit.left, 43);  // the pen starts at the left edge
  EXPECT_GE(lit.top, 40);
  EXPECT_LE(lit.bottom, 40 + height);
  EXPECT_LT(lit.right, 140);  // eight glyphs of a 19-pixel font
  uint32_t brightest = 0;
  for (uint32_t p : device.backBuffer().pixels) {
    const uint32_t r = gpu_test::red(p);
    ASSERT_EQ(r, gpu_test::green(p));  // white text: grey levels only
    ASSERT_EQ(r, gpu_test::blue(p));
    brightest = std::max(brightest, r);
  }
  EXPECT_EQ(brightest, 255u);
}

TEST_F(Text, LongTextIsCutAtTheRightEdge) {
  draw(std::string(40, 'W'), {0, 0, 50, 40});
  int count = 0;
  const gpu::Rect lit = litBounds(count);
  EXPECT_EQ(lit.right, 49);
  EXPECT_LE(lit.bottom, 39);
}

TEST_F(Text, BreaksLinesOnlyAtLineFeedsAndCrLf) {
  const int32_t one = draw("A B", {0, 0, 600, 400});
  EXPECT_EQ(draw("A\nB\r\nC", {0, 100, 600, 400}), 3 * one);
  int count = 0;
  const gpu::Rect lit = litBounds(count);
  EXPECT_GT(lit.bottom, 100 + 2 * one);
  EXPECT_LT(lit.right, 100);  // no line ran on to the right
}

TEST_F(Text, IsDrawnOverTheSceneWhateverItsDepth) {
  device.SetRenderState(gpu::D3DRS_LIGHTING, 0);
  device.Clear(0, nullptr, gpu::D3DCLEAR_ZBUFFER, 0, 0.0f, 0);
  draw("FPS: 123", {40, 40, 540, 140}, 0xFFFF0000);
  int count = 0;
  litBounds(count);
  EXPECT_GT(count, 100);
}

TEST_F(Text, SameFaceAndHeightGiveTheSameFont) {
  EXPECT_EQ(d3dx.CreateFont(device, {"Arial", -19}), d3dx.CreateFont(device, {"Arial", -19}));
  EXPECT_NE(d3dx.CreateFont(device, {"Arial", -19}), d3dx.CreateFont(device, {"Arial", -20}));
}

}  // namespace
