// Which pixels a triangle covers: pixel centres on integer coordinates, the top-left rule,
// shared edges drawn exactly once, and real clipping of geometry behind the eye.
#include <gtest/gtest.h>

#include <vector>

#include "gpu_support.h"

namespace {

using gpu_test::kSize;

// Adds each triangle's colour onto the pixel (ONE + ONE), so a pixel drawn twice reads 0x020202
// instead of 0x010101 and a doubly drawn edge shows up.
void additive(gpu::Device& device) {
  device.SetRenderState(gpu::D3DRS_ALPHABLENDENABLE, 1);
  device.SetRenderState(gpu::D3DRS_SRCBLEND, gpu::D3DBLEND_ONE);
  device.SetRenderState(gpu::D3DRS_DESTBLEND, gpu::D3DBLEND_ONE);
}

TEST(Coverage, MeshWithSharedEdgesCoversEveryPixelOnce) {
  auto device = gpu_test::makeDevice();
  additive(*device);
  // A jittered grid reaching past the screen, cut into triangles along alternating diagonals.
  constexpr int n = 9;
  // Corners step 9 pixels from -4, and jitter of up to about 1.5 either way is added only where i
  // or j is not a multiple of n, so the outer border stays straight. For i = 1, j = 0: jx = 7/11 -
  // 0.5 ≈ 0.136, so x ≈ -4 + 9 + 0.41 = 5.41, while y stays -4.
  auto corner = [](int i, int j) {
    const float jx = float((i * 7 + j * 13) % 11) / 11.0f - 0.5f, jy = float((i * 5 + j * 3) % 7) / 7.0f - 0.5f;
    return gpu::ScreenRecord{-4.0f + i * 9.0f + (i % n ? jx * 3 : 0),
                             -4.0f + j * 9.0f + (j % n ? jy * 3 : 0),
                             0.5f,
                             1,
                             0xFF010101u,
                             0,
                             0,
                             0};
  };
  std::vector<gpu::ScreenRecord> mesh;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const auto a = corner(i, j), b = corner(i + 1, j), c = corner(i + 1, j + 1), d = corner(i, j + 1);
      // Odd cells split along a to c and even ones along b to d, so both diagonal directions and
      // their shared edges occur.
      if ((i + j) % 2)
        mesh.insert(mesh.end(), {a, b, c, a, c, d});
      else
        mesh.insert(mesh.end(), {a, b, d, b, c, d});
    }
  gpu_test::drawScreen(*device, mesh);
  const platform::Image& image = device->backBuffer();
  // Exactly 0x010101 is required everywhere: 0 would be a gap between triangles, and 0x020202 an
  // edge drawn by both of its triangles.
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) ASSERT_EQ(image.at(x, y) & 0xFFFFFF, 0x010101u) << x << "," << y;
}

struct RectCase {
  float from, to;   // the rectangle's corners on both axes
  int first, last;  // the covered pixels on both axes
};

class RectCoverage : public testing::TestWithParam<RectCase> {};

TEST_P(RectCoverage, CoversPixelCentresFromTheTopLeft) {
  const RectCase c = GetParam();
  auto device = gpu_test::makeDevice();
  gpu_test::drawScreen(*device, gpu_test::screenRect(c.from, c.from, c.to, c.to, 0xFFFFFFFF));
  const platform::Image& image = device->backBuffer();
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const bool inside = x >= c.first && x <= c.last && y >= c.first && y <= c.last;
      EXPECT_EQ(image.at(x, y) & 0xFFFFFF, inside ? 0xFFFFFFu : 0u) << x << "," << y;
    }
}

// In {0, 5} centre 0 lies on the left edge and counts, while centre 5 on the right edge does not,
// giving 0 to 4. {0.5, 5.5} drops centre 0 and keeps centre 5. {2.1, 2.9} contains no integer
// centre, so first 3 above last 2 expects nothing at all.
INSTANTIATE_TEST_SUITE_P(Table, RectCoverage,
                         testing::Values(RectCase{0, 5, 0, 4}, RectCase{0.5f, 5.5f, 1, 5}, RectCase{0.25f, 5.25f, 1, 5},
                                         RectCase{-0.5f, 4.75f, 0, 4}, RectCase{2, 2.9f, 2, 2},
                                         RectCase{2.1f, 2.9f, 3, 2}));

// The screen quad built for the overlay: corners 0 and size - 1, RHW 0, blended ONE / SRCALPHA.
std::vector<gpu::ScreenRecord> overlay(uint32_t colour, uint32_t corner3) {
  // With the right and bottom edges exactly on the last pixel centres, the top-left rule leaves
  // that column and that row uncovered.
  const float e = kSize - 1;
  auto v = [](float x, float y, uint32_t c) { return gpu::ScreenRecord{x, y, 0, 0, c, 0, 0, 0}; };
  return {v(0, 0, colour), v(0, e, colour), v(e, e, colour), v(0, 0, corner3), v(e, 0, colour), v(e, e, colour)};
}

struct OverlayCase {
  uint32_t quad, background;
  int x, y;
  uint32_t expected;  // one channel
};

class Overlay : public testing::TestWithParam<OverlayCase> {};

TEST_P(Overlay, AddsTheQuadColourToTheOldPixelTimesItsAlpha) {
  const OverlayCase c = GetParam();
  auto device = gpu_test::makeDevice();
  device->Clear(0, nullptr, gpu::D3DCLEAR_TARGET, c.background, 1, 0);
  device->SetRenderState(gpu::D3DRS_ALPHABLENDENABLE, 0xFFFFFFFF);
  device->SetRenderState(gpu::D3DRS_SRCBLEND, gpu::D3DBLEND_ONE);
  device->SetRenderState(gpu::D3DRS_DESTBLEND, gpu::D3DBLEND_SRCALPHA);
  // Only a black quad gets a distinct vertex 3, white with alpha 0, so out = src + dst × srcAlpha
  // varies across triangle 3-4-5. Otherwise, for example, 0x80202020 over 0x40 gives 0x20 + 0x40 ×
  // 128/255 ≈ 64, and 0xC0 + 0x80 passes 255 and saturates.
  gpu_test::drawScreen(*device, overlay(c.quad, c.quad == 0 ? 0x00FFFFFF : c.quad));
  EXPECT_NEAR(double(gpu_test::green(device->backBuffer().at(c.x, c.y))), double(c.expected), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Table, Overlay,
                         testing::Values(OverlayCase{0, 0x808080, 20, 40, 0},            // black, alpha 0: turns black
                                         OverlayCase{0, 0x808080, 0, 0, 255},            // the white corner of 3-4-5
                                         OverlayCase{0, 0x808080, 2, 1, 247},            // 1 - 2/63 of the white corner
                                         OverlayCase{0, 0x808080, kSize - 1, 30, 0x80},  // last column left uncovered
                                         OverlayCase{0, 0x808080, 30, kSize - 1, 0x80},  // last row left uncovered
                                         OverlayCase{0x80202020, 0x404040, 20, 40, 0x20 + 0x20},  // 32 + 64 * 128 / 255
                                         OverlayCase{0xFFC0C0C0, 0x808080, 40, 20, 255}));        // saturates

TEST(Clipping, FloorReachingBehindTheEyeIsClippedAtTheNearPlane) {
  constexpr int width = 64, height = 48;
  gpu::Device device(width, height, gpu::PresentParameters{});
  gpu_test::plainStates(device);
  device.Clear(0, nullptr, gpu::D3DCLEAR_TARGET, 0, 1, 0);
  gpu::Matrix view, projection;
  const gpu::Vector3 eye{0, 150, 0}, at{0, 150, 1}, up{0, 1, 0};
  gpu::MatrixLookAtLH(&view, &eye, &at, &up);
  gpu::MatrixPerspectiveFovLH(&projection, 3.14159265f / 4, 0.75f, 10, 100000);
  device.SetTransform(gpu::D3DTS_VIEW, view);
  device.SetTransform(gpu::D3DTS_PROJECTION, projection);
  auto v = [](float x, float z) { return gpu::ModelVertex{x, 0, z, 0, -1, 0, 0, 0}; };
  gpu_test::drawModel(device, {v(-10000, -10000), v(10000, -10000), v(-10000, 10000), v(10000, -10000), v(10000, 10000),
                               v(-10000, 10000)});
  // The far edge (eye depth 10000, 150 below the eye) projects to screen row 24.87.
  const platform::Image& image = device.backBuffer();
  // Trace of the edge row: tan(π/8) ≈ 0.414, so 150 / 10000 / 0.414 × 24 half-rows ≈ 0.87 below
  // centre row 24. Row 24's centre lies above the edge and rows from 25 down are floor. The floor
  // behind the eye, cut at the near plane 10, must add nothing above that edge.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) ASSERT_EQ(image.at(x, y) & 0xFFFFFF, y >= 25 ? 0xFFFFFFu : 0u) << x << "," << y;
}

TEST(Clipping, TriangleEntirelyBehindTheEyeDrawsNothing) {
  auto device = gpu_test::makeDevice();
  gpu_test::drawModel(
      *device, {gpu_test::modelAt(10, 10, -500), gpu_test::modelAt(50, 10, -500), gpu_test::modelAt(10, 50, -500)});
  for (uint32_t p : device->backBuffer().pixels) ASSERT_EQ(p & 0xFFFFFF, 0u);
}

}  // namespace
