// The skybox and the water: what their builders make, the sky's own view, and the water's
// drift with its fresh vertex buffer in every frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "driver/game_run.h"
#include "graphics/direct3d_engine.h"
#include "graphics/directx8_engine.h"
#include "scenario/scene_data.h"
#include "scene/scene.h"

namespace {

using Direct3D_Engine::Camera;
using Direct3D_Engine::Vertex;
namespace GE = Game_Engine;

bool sameBytes(const void* a, const void* b, size_t n) { return std::memcmp(a, b, n) == 0; }

TEST(SceneSky, BuildSkyboxMakesTheCubeItsIndicesAndSixTextures) {
  scene_test::SceneData data;
  driver::GameRun game(data.folder());
  game.runToFrame(1, [&] {
    constexpr float S = 10000;
    // x, y, z, nx, ny, nz, tu, tv: the cube's table with each face's inward normal.
    const std::vector<Vertex> expected = {
        {S, S, -S, 0, 0, 1, 0, 0},   {-S, S, -S, 0, 0, 1, 1, 0},  {-S, -S, -S, 0, 0, 1, 1, 1},
        {S, -S, -S, 0, 0, 1, 0, 1},  {-S, S, S, 0, 0, -1, 0, 0},  {S, S, S, 0, 0, -1, 1, 0},
        {S, -S, S, 0, 0, -1, 1, 1},  {-S, -S, S, 0, 0, -1, 0, 1}, {-S, -S, S, 0, 1, 0, 0, 0},
        {S, -S, S, 0, 1, 0, 1, 0},   {S, -S, -S, 0, 1, 0, 1, 1},  {-S, -S, -S, 0, 1, 0, 0, 1},
        {-S, S, -S, 0, -1, 0, 0, 0}, {S, S, -S, 0, -1, 0, 1, 0},  {S, S, S, 0, -1, 0, 1, 1},
        {-S, S, S, 0, -1, 0, 0, 1},  {S, S, S, -1, 0, 0, 0, 0},   {S, S, -S, -1, 0, 0, 1, 0},
        {S, -S, -S, -1, 0, 0, 1, 1}, {S, -S, S, -1, 0, 0, 0, 1},  {-S, S, -S, 1, 0, 0, 0, 0},
        {-S, S, S, 1, 0, 0, 1, 0},   {-S, -S, S, 1, 0, 0, 1, 1},  {-S, -S, -S, 1, 0, 0, 0, 1},
    };
    EXPECT_TRUE(scene_test::sameVertices(GE::SkyVertices, expected));
    const uint16_t indices[36] = {0,  1,  3,  1,  2,  3,  4,  5,  7,  5,  6,  7,  8,  9,  11, 9,  10, 11,
                                  12, 13, 15, 13, 14, 15, 16, 17, 19, 17, 18, 19, 20, 21, 23, 21, 22, 23};
    EXPECT_TRUE(sameBytes(GE::SkyIndices, indices, sizeof indices));
    ASSERT_TRUE(GE::SkyVertexBuffer);
    ASSERT_EQ(GE::SkyVertexBuffer->bytes().size(), 768u);
    EXPECT_TRUE(scene_test::sameVertices(GE::SkyVertexBuffer->bytes().data(), expected));
    ASSERT_TRUE(GE::SkyIndexBuffer);
    ASSERT_EQ(GE::SkyIndexBuffer->indices().size(), 36u);
    EXPECT_TRUE(sameBytes(GE::SkyIndexBuffer->indices().data(), indices, sizeof indices));
    for (int t = 0; t < 6; ++t) {
      ASSERT_TRUE(GE::SkyTextures[t]);
      EXPECT_EQ(GE::SkyTextures[t]->level0().width(), 512);
      EXPECT_EQ(GE::SkyTextures[t]->level0().height(), 512);
      EXPECT_EQ(GE::SkyTextures[t]->level0().at(300, 300), 0xFF000000u | scene_test::kSky[t]);
    }
  });
}

TEST(SceneSky, SkyViewFollowsHeightAndAnglesButNeverTheCameraXOrZ) {
  scene_test::SceneData data;
  driver::GameRun game(data.folder());
  game.runToFrame(2, [&] {
    auto& device = *DirectX8_Engine::D3DDevice;
    // Yaw 90, pitch 0, height 150: a point is moved down by 150, then turned about Y, so the
    // view is the rows (0,0,-1), (0,1,0), (1,0,0) with (0,-150,0) as the last row.
    const float want[4][4] = {{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {0, -150, 0, 1}};
    const float xz[][2] = {{0, 600}, {5000, 600}, {0, -9000}, {-123.5f, 77}};
    for (const auto& p : xz) {
      Camera = {p[0], 150, p[1], 0, 90};
      GE::DrawSkybox();
      const gpu::Matrix& view = device.transform(gpu::D3DTS_VIEW);
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(view.m[r][c], want[r][c], 1e-6) << r << "," << c;
    }
    // Pitch 90 after yaw 0: the rows (1,0,0), (0,0,1), (0,-1,0); height 20 gives the last row
    // (0, 0, -20): the -20 along y turned onto z.
    Camera = {40, 20, 40, 90, 0};
    GE::DrawSkybox();
    const gpu::Matrix& view = device.transform(gpu::D3DTS_VIEW);
    const float pitched[4][4] = {{1, 0, 0, 0}, {0, 0, 1, 0}, {0, -1, 0, 0}, {0, 0, -20, 1}};
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) EXPECT_NEAR(view.m[r][c], pitched[r][c], 1e-5) << r << "," << c;
    // The world stays the identity.
    const gpu::Matrix& world = device.transform(gpu::D3DTS_WORLD);
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) EXPECT_EQ(world.m[r][c], r == c ? 1.0f : 0.0f);
    Camera = {0, 150, 600, 0, 0};
  });
}

TEST(SceneSky, SkyStatesAndAmbientByCameraHeight) {
  scene_test::SceneData data;
  driver::GameRun game(data.folder());
  game.runToFrame(2, [&] {
    auto& device = *DirectX8_Engine::D3DDevice;
    const struct {
      float y;
      uint32_t ambient;
    } rows[] = {{150, 0x404040}, {0.25f, 0x404040}, {0, 0xA0}, {-0.25f, 0xA0}, {-5000, 0xA0}};
    for (const auto& row : rows) {
      Camera.Y = row.y;
      GE::DrawSkybox();
      EXPECT_EQ(device.renderState(gpu::D3DRS_AMBIENT), row.ambient) << row.y;
      EXPECT_EQ(device.renderState(gpu::D3DRS_LIGHTING), 1u);
      EXPECT_EQ(device.renderState(gpu::D3DRS_ALPHABLENDENABLE), 0u);
      EXPECT_EQ(device.renderState(gpu::D3DRS_ALPHATESTENABLE), 0u);
      EXPECT_EQ(device.renderState(gpu::D3DRS_SRCBLEND), 2u);
      EXPECT_EQ(device.renderState(gpu::D3DRS_DESTBLEND), 5u);
    }
    Camera.Y = 150;
  });
}

// Vertices of the water with the given counters, hand-written from the water's table.
std::vector<Vertex> waterWith(float u1, float u2) {
  constexpr float S = 10000;
  return {{-S, 0, -S, 0, -1, 0, u1, 0}, {S, 0, -S, 0, -1, 0, u2, 0}, {-S, 0, S, 0, -1, 0, u1, 1},
          {S, 0, -S, 0, -1, 0, u2, 0},  {S, 0, S, 0, -1, 0, u2, 1},  {-S, 0, S, 0, -1, 0, u1, 1}};
}

TEST(SceneWater, BuildWaterMakesTheSquareWithTheBuildCoordinates) {
  scene_test::SceneData data;
  driver::GameRun game(data.folder());
  game.runToFrame(1, [&] {
    const std::vector<Vertex> built = waterWith(0, 1);
    EXPECT_TRUE(scene_test::sameVertices(GE::WaterVertices, built));
    ASSERT_TRUE(GE::WaterVertexBuffer);
    ASSERT_EQ(GE::WaterVertexBuffer->bytes().size(), 192u);
    EXPECT_EQ(GE::WaterVertexBuffer->fvf(), 274u);
    EXPECT_TRUE(scene_test::sameVertices(GE::WaterVertexBuffer->bytes().data(), built));
    ASSERT_TRUE(GE::WaterTexture);
    EXPECT_EQ(GE::WaterTexture->level0().width(), 256);
    EXPECT_EQ(GE::WaterTexture->level0().at(128, 128), 0xFF000000u | scene_test::kWater);
    EXPECT_EQ(GE::WaterScrollU1, 0.0f);
    EXPECT_EQ(GE::WaterScrollU2, 1.0f);
  });
}

TEST(SceneWater, CountersDriftWrapAtFrame910AndEachFrameHasAFreshBuffer) {
  scene_test::SceneData data;
  driver::GameRun game(data.folder());
  game.closeAtFrame = 912;
  std::vector<float> u1, u2;
  std::vector<const gpu::VertexBuffer*> buffers;
  bool contentsMatch = true;
  game.onFrame = [&](int) {
    u1.push_back(GE::WaterScrollU1);
    u2.push_back(GE::WaterScrollU2);
    buffers.push_back(GE::WaterVertexBuffer.get());
    const std::vector<Vertex> now = waterWith(GE::WaterScrollU1, GE::WaterScrollU2);
    contentsMatch = contentsMatch && scene_test::sameVertices(GE::WaterVertexBuffer->bytes().data(), now) &&
                    scene_test::sameVertices(GE::WaterVertices, now);
  };
  game.run();
  ASSERT_EQ(u1.size(), 912u);
  // Index k: after frames 1..k.
  EXPECT_EQ(u1[1], 0.0011f);
  EXPECT_EQ(u2[1], 1.0011f);
  EXPECT_EQ(u1[909], 0.99990314f);  // not yet past its limit
  EXPECT_EQ(u2[909], 1.9998492f);
  EXPECT_EQ(u1[910], 0.0f);
  EXPECT_EQ(u2[910], 1.0f);
  EXPECT_EQ(u1[911], 0.0011f);
  EXPECT_EQ(u2[911], 1.0011f);
  EXPECT_TRUE(contentsMatch);
  // Every frame replaces the buffer with another one; the released ones come back, so only a
  // handful of buffers ever exist.
  for (size_t k = 1; k < buffers.size(); ++k) EXPECT_NE(buffers[k], buffers[k - 1]) << k;
  EXPECT_LE(std::set<const gpu::VertexBuffer*>(buffers.begin(), buffers.end()).size(), 4u);
}

// ShutdownGame releases the water's buffer together with the ones kept for later frames, so
// none outlives the graphics device that made them.
TEST(SceneWater, NoWaterBufferOutlivesTheGraphicsShutdown) {
  driver::GameRun game(ZEPHRA_APP_DIR);
  game.closeAtFrame = 6;
  std::vector<std::weak_ptr<gpu::VertexBuffer>> buffers;
  game.onFrame = [&](int) { buffers.push_back(GE::WaterVertexBuffer); };
  game.run();
  ASSERT_EQ(game.log().size(), 7u) << "the run did not end normally";
  ASSERT_EQ(buffers.size(), 6u);
  for (size_t k = 0; k < buffers.size(); ++k) EXPECT_TRUE(buffers[k].expired()) << "the buffer seen at frame " << k + 1;
}

TEST(SceneWater, CountersWrapOnlyPastTheirLimitsAndIndependently) {
  scene_test::SceneData data;
  driver::GameRun game(data.folder());
  game.runToFrame(2, [&] {
    // Before, after one DrawWater.
    const struct {
      float u1, u2, wantU1, wantU2;
    } rows[] = {
        {0.9989f, 1.9989f, 1, 2},         // each reaches its limit exactly: kept
        {0.999f, 1.2f, 0, 1.2011f},       // 1.0001: U1 alone wraps
        {0.3f, 1.9995f, 0.30110002f, 1},  // 2.0006: U2 alone wraps
        {1.5f, 2.5f, 0, 1},               // both, the excess dropped
    };
    for (const auto& row : rows) {
      GE::WaterScrollU1 = row.u1;
      GE::WaterScrollU2 = row.u2;
      GE::DrawWater();
      EXPECT_EQ(GE::WaterScrollU1, row.wantU1) << row.u1;
      EXPECT_EQ(GE::WaterScrollU2, row.wantU2) << row.u2;
      auto& device = *DirectX8_Engine::D3DDevice;
      EXPECT_EQ(device.renderState(gpu::D3DRS_AMBIENT), 0xA0A0A0u);
      EXPECT_EQ(device.renderState(gpu::D3DRS_ALPHABLENDENABLE), 0xFFFFFFFFu);
      EXPECT_EQ(device.renderState(gpu::D3DRS_ALPHATESTENABLE), 0u);
      EXPECT_EQ(device.renderState(gpu::D3DRS_LIGHTING), 1u);
    }
  });
}

}  // namespace
