// World transforms, face normals, the first view and projection, and render-state helpers.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "gpu/d3dx/d3dx_math.h"
#include "graphics/direct3d_engine.h"
#include "graphics/directgraphics_engine.h"
#include "graphics/directx8_engine.h"

namespace {

using namespace Direct3D_Engine;

// Gives each test a fresh 64 × 64 device in DirectX8_Engine::D3DDevice and drops it afterwards, so
// transforms and render states sent by one test cannot show in the next.
class Transforms : public ::testing::Test {
 protected:
  void SetUp() override {
    gpu::PresentParameters params{};
    DirectX8_Engine::D3DDevice = std::make_shared<gpu::Device>(64, 64, params);
  }
  void TearDown() override { DirectX8_Engine::D3DDevice.reset(); }

  // Multiplies the point as the row vector (x, y, z, 1) by m, with the translation in row 3, and
  // drops w; for example, a translation by (5, 6, 7) moves the origin to (5, 6, 7).
  static gpu::Vector3 apply(const gpu::Matrix& m, gpu::Vector3 p) {
    return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
            p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
            p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
  }
  // Compares the device's world transform with m byte for byte, so a test checks what actually
  // reached the device and not only WorldMatrix.
  static bool sent(const gpu::Matrix& m) {
    const gpu::Matrix& world = DirectX8_Engine::D3DDevice->transform(gpu::D3DTS_WORLD);
    return std::memcmp(&world, &m, sizeof m) == 0;
  }
};

// A unit scale after a translation by (5, 6, 7) leaves exactly the identity, which shows
// ScaleWorld rebuilds WorldMatrix rather than multiplying into it.
TEST_F(Transforms, ScaleReplacesWhateverWasThere) {
  gpu::MatrixTranslation(&WorldMatrix, 5, 6, 7);
  ScaleWorld(1, 1, 1);
  gpu::Matrix identity;
  gpu::MatrixIdentity(&identity);
  EXPECT_EQ(std::memcmp(&WorldMatrix, &identity, sizeof identity), 0);
  EXPECT_TRUE(sent(WorldMatrix));
}

TEST_F(Transforms, ZeroRotationAndTranslationLeaveTheMatrixButStillSendIt) {
  ScaleWorld(2, 3, 4);
  const gpu::Matrix before = WorldMatrix;
  // The device's world transform is overwritten with gpu::Matrix{} first, so sent() can only pass
  // if RotateWorld itself sent the unchanged matrix.
  DirectX8_Engine::D3DDevice->SetTransform(gpu::D3DTS_WORLD, gpu::Matrix{});
  RotateWorld(0, 0, 0);
  EXPECT_EQ(std::memcmp(&WorldMatrix, &before, sizeof before), 0);
  EXPECT_TRUE(sent(before));
  DirectX8_Engine::D3DDevice->SetTransform(gpu::D3DTS_WORLD, gpu::Matrix{});
  TranslateWorld(0, 0, 0);
  EXPECT_TRUE(sent(before));
}

TEST_F(Transforms, OrderIsScaleThenXYZRotationsThenTranslation) {
  gpu::MatrixIdentity(&WorldMatrix);
  ScaleWorld(1, 1, 1);
  RotateWorld(90, 0, 0);
  gpu::Vector3 y = apply(WorldMatrix, {0, 1, 0});
  EXPECT_NEAR(y.x, 0, 1e-6);
  EXPECT_NEAR(y.y, 0, 1e-6);
  EXPECT_NEAR(y.z, 1, 1e-6);
  // Scale 2, a quarter turn about Y (+X goes to -Z), then a move: (1,0,0) -> (0,0,-2) + (10,20,30).
  ScaleWorld(2, 2, 2);
  // The earlier quarter turn about X is gone here because ScaleWorld(2, 2, 2) replaced the whole
  // matrix before this Y turn.
  RotateWorld(0, 90, 0);
  TranslateWorld(10, 20, 30);
  gpu::Vector3 p = apply(WorldMatrix, {1, 0, 0});
  EXPECT_NEAR(p.x, 10, 1e-5);
  EXPECT_NEAR(p.y, 20, 1e-5);
  EXPECT_NEAR(p.z, 28, 1e-5);
}

// With o at the origin, the normal is (x − o) × (y − o): X × Y = +Z, Y × X = −Z and X × Z = −Y.
// Two equal points give exactly (0, 0, 0).
TEST_F(Transforms, FaceNormalFollowsTheOperandOrder) {
  const Vertex o = MakeVertex(0, 0, 0, 0, 0, 0, 0, 0), x = MakeVertex(1, 0, 0, 0, 0, 0, 0, 0),
               y = MakeVertex(0, 1, 0, 0, 0, 0, 0, 0), z = MakeVertex(0, 0, 1, 0, 0, 0, 0, 0);
  const Vec3 up = FaceNormal(o, x, y), down = FaceNormal(o, y, x), floor = FaceNormal(o, x, z);
  EXPECT_EQ(up.X, 0);
  EXPECT_EQ(up.Z, 1);
  EXPECT_EQ(down.Z, -1);
  EXPECT_EQ(floor.Y, -1);
  const Vec3 degenerate = FaceNormal(o, o, x);
  EXPECT_EQ(degenerate.X, 0);
  EXPECT_EQ(degenerate.Y, 0);
  EXPECT_EQ(degenerate.Z, 0);
}

TEST_F(Transforms, FirstViewCentresTheOriginAndProjectionHasTheExpectedTerms) {
  Camera = {0, 150, 600, 0, 0};
  DirectX8_Engine::D3DObject = std::make_shared<gpu::Direct3D>();
  // InitRenderStates runs with both D3DObject and D3DDevice in place.
  ASSERT_EQ(InitRenderStates(), True);
  gpu::Matrix viewProjection;
  gpu::MatrixMultiply(&viewProjection, &ViewMatrix, &ProjectionMatrix);
  const float* r = &viewProjection.m[3][0];  // the origin's clip position is the last row
  EXPECT_NEAR(r[0] / r[3], 0, 1e-6);
  EXPECT_NEAR(r[1] / r[3], 0, 1e-6);
  // 2.4142136 is cot 22.5°, a 45° vertical field of view; m[0][0] is 4/3 of it.
  EXPECT_NEAR(ProjectionMatrix.m[1][1], 2.4142136f, 1e-6);
  EXPECT_NEAR(ProjectionMatrix.m[0][0], 3.2189514f, 1e-6);
  // These terms fit a left-handed perspective with near 10 and far 100000: q = 100000 / 99990 ≈
  // 1.0001 and −10 × q ≈ −10.001, and m[2][3] = 1 makes w the eye distance.
  EXPECT_NEAR(ProjectionMatrix.m[2][2], 1.0001f, 1e-6);
  EXPECT_NEAR(ProjectionMatrix.m[3][2], -10.0010001f, 1e-5);
  EXPECT_EQ(ProjectionMatrix.m[2][3], 1.0f);
  // Depth after the divide at an eye distance of 600.
  const float q = ProjectionMatrix.m[2][2], zn = ProjectionMatrix.m[3][2];
  // (600 × 1.0001 − 10.001) / 600 = 590.059 / 600 ≈ 0.98343.
  EXPECT_NEAR((600 * q + zn) / 600, 0.9834317f, 1e-6);
  // This device offers range fog, so the range flag is set; fog itself stays off.
  EXPECT_EQ(DirectX8_Engine::D3DDevice->renderState(gpu::D3DRS_RANGEFOGENABLE), 1u);
  EXPECT_EQ(DirectX8_Engine::D3DDevice->renderState(gpu::D3DRS_FOGENABLE), 0u);
  // The fog start and end are stored as the bit patterns of 200.0f and 20000.0f, which the
  // FloatBits test checks directly.
  EXPECT_EQ(DirectX8_Engine::D3DDevice->renderState(gpu::D3DRS_FOGSTART), 0x43480000u);
  EXPECT_EQ(DirectX8_Engine::D3DDevice->renderState(gpu::D3DRS_FOGEND), 0x469C4000u);
  EXPECT_EQ(DirectX8_Engine::D3DDevice->renderState(gpu::D3DRS_AMBIENT), 0x202020u);
}

TEST(FloatBits, FloatToDWordKeepsTheBitPattern) {
  EXPECT_EQ(FloatToDWord(200.0f), 0x43480000);
  EXPECT_EQ(FloatToDWord(20000.0f), 0x469C4000);
  EXPECT_EQ(FloatToDWord(1.0f), 0x3F800000);
  // The bits of −2.0f are 0xC0000000, which read as a signed 32-bit integer is −1073741824, so
  // FloatToDWord's result compares as signed.
  EXPECT_EQ(FloatToDWord(-2.0f), -1073741824);
}

// The entries tested here are the products of the first argument, the channel value and the index.
// Products up to 32767 are stored as they are (127 × 256 = 32512). From 32768 up they come out one
// higher (128 × 256 → 32769, 255 × 256 → 65281, 127 × 512 → 65025), and 65536 or more gives 65535.
TEST(Gamma, RampEntriesFollowTheOverflowRules) {
  const gpu::GammaRamp one = DirectGraphics_Engine::BuildGammaRamp(1, 256, 256, 256);
  EXPECT_EQ(one.red[0], 0);
  EXPECT_EQ(one.green[1], 256);
  EXPECT_EQ(one.blue[127], 32512);
  EXPECT_EQ(one.red[128], 32769);
  EXPECT_EQ(one.red[255], 65281);
  const gpu::GammaRamp two = DirectGraphics_Engine::BuildGammaRamp(2, 256, 256, 256);
  EXPECT_EQ(two.red[127], 65024 - 32767 + 32768);
  for (int i = 128; i < 256; ++i) EXPECT_EQ(two.green[i], 65535) << i;
  // Negative products wrap as 16-bit values; below -32768 the entry stays 0.
  const gpu::GammaRamp negative = DirectGraphics_Engine::BuildGammaRamp(1, -1, -200, 0);
  EXPECT_EQ(negative.red[5], 65536 - 5);
  EXPECT_EQ(negative.green[200], 0);
  EXPECT_EQ(negative.blue[255], 0);
  // A product too large for 32 bits keeps the previous entry's reduced value.
  const gpu::GammaRamp huge = DirectGraphics_Engine::BuildGammaRamp(1e30f, 1, 1, 1);
  EXPECT_EQ(huge.red[0], 0);
  EXPECT_EQ(huge.red[1], 0);
}

}  // namespace
