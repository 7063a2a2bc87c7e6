// The player's ship: what BuildShip makes, the animation's frame timing under the arrow keys,
// and the splash with its light switch at the water line.
#include <gtest/gtest.h>

#include <set>

#include "driver/game_run.h"
#include "game/game_engine.h"
#include "graphics/directx8_engine.h"
#include "platform/input_codes.h"
#include "scenario/scene_data.h"
#include "scene/scene.h"

using namespace vb;

namespace {

using Game_Engine::Player;
using scene_test::ShipShown;
using Shown = std::vector<ShipShown>;

using platform::DIK_DOWN;
using platform::DIK_UP;
constexpr char kSplash[] = "water splashes.wav";

// The expected quad of a frame with half height h, hand-written from the ship's quad table.
std::vector<Direct3D_Engine::Vertex> shipQuad(float h) {
  return {{-18, h, 0, 0, 0, -1, 0, 0}, {18, h, 0, 0, 0, -1, 1, 0},  {-18, -h, 0, 0, 0, -1, 0, 1},
          {18, h, 0, 0, 0, -1, 1, 0},  {18, -h, 0, 0, 0, -1, 1, 1}, {-18, -h, 0, 0, 0, -1, 0, 1}};
}

// What the ship shows before any key: where it starts, its size, and for each animation state
// the picture of each frame and the quad it is drawn on.
TEST(SceneShip, BuildShipGivesEachStateItsPicturesAndQuads) {
  scene_test::SceneData data;
  driver::GameRun game(data.folder());
  game.runToFrame(1, [&] {
    EXPECT_EQ(Player.X, 0);
    EXPECT_EQ(Player.Y, 150);
    EXPECT_EQ(Player.Z, 0);
    EXPECT_EQ(Player.ScaleX, 2.0f);
    EXPECT_EQ(Player.ScaleY, 2.0f);
    EXPECT_EQ(Player.ScaleZ, 2.0f);

    struct Row {
      int state, frames;
      uint32_t colours[2];  // the picture of each frame
      float h[2];           // half height of each frame's quad
    };
    using namespace scene_test;
    const Row rows[] = {
        {0, 1, {kStraight}, {8}}, {1, 2, {kUp1, kUp2}, {9, 10}}, {2, 2, {kDown1, kDown2}, {8, 9}},
        {3, 1, {kUp1}, {9}},      {4, 1, {kDown1}, {8}},
    };
    std::set<const gpu::Texture*> textures;
    for (const Row& row : rows) {
      SCOPED_TRACE("state " + std::to_string(row.state));
      const Game_Engine::AnimState& s = Player.States[size_t(row.state)];
      ASSERT_EQ(s.Frames.size(), size_t(row.frames));
      for (size_t f = 0; f < size_t(row.frames); ++f) {
        ASSERT_TRUE(s.Frames[f].Texture);
        EXPECT_EQ(s.Frames[f].Texture->level0().at(64, 64), 0xFF000000u | row.colours[f]);
        textures.insert(s.Frames[f].Texture.get());
        EXPECT_TRUE(scene_test::sameVertices(&s.Vertices[f * 7], shipQuad(row.h[f])));
      }
      // The state's one buffer holds the quad of its last frame.
      ASSERT_TRUE(s.VertexBuffer);
      ASSERT_EQ(s.VertexBuffer->bytes().size(), 192u);
      EXPECT_TRUE(scene_test::sameVertices(s.VertexBuffer->bytes().data(), shipQuad(row.h[row.frames - 1])));
    }
    EXPECT_EQ(textures.size(), 7u);  // the levelling states load their own copies
  });
}

// Runs the game with the keys that keys(frame) holds down in each frame, and returns what the
// ship was about to show at the start of each frame 1..frames.
Shown runWithKeys(int frames, const std::function<std::vector<int>(int)>& keys,
                  const std::function<void(driver::GameRun&, int)>& observe = {}) {
  scene_test::SceneData data;
  driver::GameRun game(data.folder());
  game.closeAtFrame = frames;
  Shown shown;
  game.onFrame = [&](int frame) {
    shown.push_back(scene_test::shipAboutToBeDrawn());
    if (observe) observe(game, frame);
    uint8_t* down = game.platform().inputSystem.keys;
    down[DIK_UP] = down[DIK_DOWN] = 0;
    for (int key : keys(frame)) down[key] = 0x80;
  };
  game.run();
  return shown;
}

Shown repeat(ShipShown value, int count) { return Shown(size_t(count), value); }
Shown operator+(Shown a, const Shown& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(SceneShip, ClimbShowsFrameZeroForNineFramesThenFrameOneAndLevelsForNine) {
  // Up is held in frames 5..24: first seen by the keys of frame 5.
  std::vector<int32_t> heights;
  const Shown shown = runWithKeys(
      40, [](int f) { return f >= 5 && f <= 24 ? std::vector<int>{DIK_UP} : std::vector<int>{}; },
      [&](driver::GameRun&, int) { heights.push_back(Player.Y); });
  const Shown expected =
      repeat({0, 0}, 5) + repeat({1, 0}, 9) + repeat({1, 1}, 11) + repeat({3, 0}, 9) + repeat({0, 0}, 6);
  EXPECT_EQ(shown, expected);
  ASSERT_EQ(heights.size(), 40u);
  EXPECT_EQ(heights[5], 153);   // frame 6
  EXPECT_EQ(heights[24], 210);  // frame 25: 20 steps of 3
  EXPECT_EQ(heights[39], 210);  // levelling keeps the height
}

TEST(SceneShip, OneFrameDiveShowsDivingOnceThenLevelsForNineFrames) {
  std::vector<int32_t> heights;
  const Shown shown = runWithKeys(
      20, [](int f) { return f == 5 ? std::vector<int>{DIK_DOWN} : std::vector<int>{}; },
      [&](driver::GameRun&, int) { heights.push_back(Player.Y); });
  const Shown expected = repeat({0, 0}, 5) + repeat({2, 0}, 1) + repeat({4, 0}, 9) + repeat({0, 0}, 5);
  EXPECT_EQ(shown, expected);
  ASSERT_EQ(heights.size(), 20u);
  EXPECT_EQ(heights.back(), 147);
}

TEST(SceneShip, RisingCounterPassesOneOnItsTenthUpdateAndHoldsTheLastFrame) {
  // The 32-bit sums of 0.1: 1.0000001 on the 10th update, 2.0000002 on the 20th, which falls
  // back to the last frame, 1.
  std::vector<float> counters;
  runWithKeys(
      27, [](int f) { return f >= 2 ? std::vector<int>{DIK_UP} : std::vector<int>{}; },
      [&](driver::GameRun&, int) { counters.push_back(Player.States[1].CurrentFrame); });
  ASSERT_EQ(counters.size(), 27u);
  // counters[k] is read at the start of frame k + 1, after k - 1 updates of the rising state.
  EXPECT_EQ(counters[1], 0.0f);
  EXPECT_EQ(counters[2], 0.1f);
  EXPECT_EQ(counters[10], 0.9000001f);
  EXPECT_EQ(counters[11], 1.0000001f);
  EXPECT_EQ(counters[20], 1.9000003f);
  EXPECT_EQ(counters[21], 1.0f);
  EXPECT_EQ(counters[22], 1.1f);
}

TEST(SceneShip, SplashPlaysOnTheFrameAfterEachCrossingOfTheWaterLine) {
  // Down is held in frames 1..55 (the height reaches 0 in frame 50), then up from frame 56
  // (the height is 3 again in frame 61).
  std::vector<int> splashes;
  std::vector<Flag> underWater;
  runWithKeys(
      70, [](int f) { return std::vector<int>{f <= 55 ? DIK_DOWN : DIK_UP}; },
      [&](driver::GameRun& game, int) {
        splashes.push_back(scene_test::soundPlays(game, kSplash));
        underWater.push_back(Game_Engine::UnderWater);
      });
  ASSERT_EQ(splashes.size(), 70u);
  // Index k holds what the start of frame k + 1 saw: the result of frames 1..k.
  EXPECT_EQ(splashes[50], 0);  // frame 50 drew the ship at 3
  EXPECT_EQ(underWater[50], 0);
  EXPECT_EQ(splashes[51], 1);  // frame 51 drew it at 0
  EXPECT_EQ(underWater[51], -1);
  EXPECT_EQ(splashes[61], 1);  // frame 61 drew it at 0 again
  EXPECT_EQ(splashes[62], 2);  // frame 62 drew it at 3
  EXPECT_EQ(underWater[62], 0);
  EXPECT_EQ(splashes[69], 2);
}

TEST(SceneShip, DrawShipSwitchesTheAmbientAndPlaysTheSplashOnlyOnACrossing) {
  scene_test::SceneData data;
  driver::GameRun game(data.folder());
  struct Row {
    Flag underWaterBefore;
    int32_t y;
    int splashes;
    Flag underWaterAfter;
    uint32_t ambient;
  };
  const Row rows[] = {
      {0, 150, 0, 0, 0x444444}, {0, 1, 0, 0, 0x444444},  {0, 0, 1, -1, 0xA0},  {-1, 0, 0, -1, 0xA0},
      {-1, -40, 0, -1, 0xA0},   {-1, 1, 1, 0, 0x444444}, {0, -1, 1, -1, 0xA0},
  };
  game.runToFrame(2, [&] {
    auto& device = *DirectX8_Engine::D3DDevice;
    for (const Row& row : rows) {
      SCOPED_TRACE("from " + std::to_string(row.underWaterBefore) + " at " + std::to_string(row.y));
      Game_Engine::UnderWater = row.underWaterBefore;
      Player.Y = row.y;
      const int before = scene_test::soundPlays(game, kSplash);
      Game_Engine::DrawShip();
      EXPECT_EQ(scene_test::soundPlays(game, kSplash) - before, row.splashes);
      EXPECT_EQ(Game_Engine::UnderWater, row.underWaterAfter);
      EXPECT_EQ(device.renderState(gpu::D3DRS_AMBIENT), row.ambient);
      EXPECT_EQ(device.renderState(gpu::D3DRS_LIGHTING), 1u);
      EXPECT_EQ(device.renderState(gpu::D3DRS_ALPHABLENDENABLE), 0u);
      EXPECT_EQ(device.renderState(gpu::D3DRS_ALPHATESTENABLE), 0xFFFFFFFFu);
      EXPECT_EQ(device.renderState(gpu::D3DRS_ALPHAREF), 255u);
      EXPECT_EQ(device.renderState(gpu::D3DRS_ALPHAFUNC), 7u);
      EXPECT_EQ(device.renderState(gpu::D3DRS_SRCBLEND), 2u);
      EXPECT_EQ(device.renderState(gpu::D3DRS_DESTBLEND), 5u);
      EXPECT_EQ(device.renderState(gpu::D3DRS_FILLMODE), 3u);
      // Scale 2, no turn, then the ship's position.
      const gpu::Matrix& world = device.transform(gpu::D3DTS_WORLD);
      EXPECT_EQ(world.m[0][0], 2.0f);
      EXPECT_EQ(world.m[1][1], 2.0f);
      EXPECT_EQ(world.m[3][1], float(row.y));
    }
  });
}

}  // namespace
