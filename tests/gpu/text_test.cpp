// Fonts and text: the point-size rule, the cached font, and DrawText's placement, colour,
// line breaks and clipping.
#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "gpu/d3dx/d3dx.h"
#include "gpu/d3dx/font_face.h"
#include "gpu_support.h"
#include "platform/files.h"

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
  const platform::FileSystem files{std::filesystem::temp_directory_path()};
  gpu::D3DX d3dx{files};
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

// A face of one-bit bitmaps, as fontconfig may pick for a family (or as the bitmap strikes of
// an outline face are at some sizes): its glyphs come out one byte per pixel, 0 or 255,
// exactly where the bitmap has its bits. 'A' here is 10 x 19 pixels, two bytes a row.
bool fixtureBit(int x, int y) { return (x * 7 + y * 3) % 5 < 2; }

std::string bitmapFace() {
  std::string rows;
  for (int y = 0; y < 19; ++y) {
    unsigned bits = 0;
    for (int x = 0; x < 10; ++x)
      if (fixtureBit(x, y)) bits |= 0x8000u >> x;
    char row[8];
    std::snprintf(row, sizeof row, "%04X\n", bits);
    rows += row;
  }
  return "STARTFONT 2.1\nFONT -zephra-fixture-medium-r-normal--19-190-75-75-c-100-iso10646-1\nSIZE 19 75 75\n"
         "FONTBOUNDINGBOX 10 19 0 -4\nSTARTPROPERTIES 3\nPIXEL_SIZE 19\nFONT_ASCENT 15\nFONT_DESCENT 4\n"
         "ENDPROPERTIES\nCHARS 1\nSTARTCHAR A\nENCODING 65\nSWIDTH 526 0\nDWIDTH 10 0\nBBX 10 19 0 -4\nBITMAP\n" +
         rows + "ENDCHAR\nENDFONT\n";
}

TEST(BitmapFace, GlyphsBecomeFullCoverageWhereTheirBitsAreSet) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("zephra-bitmap-face-" + std::to_string(::getpid()) + ".bdf");
  std::ofstream(file) << bitmapFace();
  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  const std::shared_ptr<void> owner(library, [](void* l) { FT_Done_FreeType(static_cast<FT_Library>(l)); });
  gpu::FontFace face(owner, file.string(), 0, -19);
  std::filesystem::remove(file);
  EXPECT_EQ(face.ascent(), 15);
  EXPECT_EQ(face.cellHeight(), 19);
  const gpu::Glyph& a = face.glyph('A');
  ASSERT_EQ(a.width, 10);
  ASSERT_EQ(a.height, 19);
  EXPECT_EQ(a.advance, 10);
  std::vector<uint8_t> expected;
  for (int y = 0; y < 19; ++y)
    for (int x = 0; x < 10; ++x) expected.push_back(fixtureBit(x, y) ? 255 : 0);
  EXPECT_EQ(a.coverage, expected);
}

}  // namespace
