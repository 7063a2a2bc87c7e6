// The shots: the pool BuildShots prepares, the fire rule of the Space key, the flight and
// retirement of a shot, and the states DrawShots sets.
#include <gtest/gtest.h>

#include <set>

#include "driver/game_run.h"
#include "graphics/direct3d_engine.h"
#include "graphics/directx8_engine.h"
#include "platform/input_codes.h"
#include "scenario/scene_data.h"
#include "scene/scene.h"

namespace {

using Game_Engine::Player;
using platform::DIK_SPACE;
constexpr char kLaser[] = "laser.wav";

const Game_Engine::Weapon& pool() { return Player.Weapons[1]; }

// Before the first shot: none flies, each of the 51 slots has its own copy of the shot's
// picture, and the one buffer they share holds the 18 x 6 quad they are drawn on.
TEST(SceneShots, BuildShotsGivesEverySlotThePictureAndSharesOneQuad) {
  scene_test::SceneData data;
  driver::GameRun game(data.folder());
  game.runToFrame(1, [&] {
    for (int i = 0; i <= 50; ++i) EXPECT_EQ(pool().Active[i], 0) << i;
    std::set<const gpu::Texture*> textures;
    for (const Game_Engine::Entity& shot : Game_Engine::Shots) {
      ASSERT_EQ(shot.States.size(), 1u);
      ASSERT_EQ(shot.States[0].Frames.size(), 1u);
      const std::shared_ptr<gpu::Texture>& texture = shot.States[0].Frames[0].Texture;
      ASSERT_TRUE(texture);
      EXPECT_EQ(texture->level0().at(10, 10), 0xFF000000u | scene_test::kShot);
      textures.insert(texture.get());
    }
    EXPECT_EQ(textures.size(), 51u);
    const std::vector<Direct3D_Engine::Vertex> quad = {{-9, 3, -1, 0, 0, -1, 0, 0},  {9, 3, -1, 0, 0, -1, 1, 0},
                                                       {-9, -3, -1, 0, 0, -1, 0, 1}, {9, 3, -1, 0, 0, -1, 1, 0},
                                                       {9, -3, -1, 0, 0, -1, 1, 1},  {-9, -3, -1, 0, 0, -1, 0, 1}};
    ASSERT_TRUE(Game_Engine::ShotVertexBuffer);
    ASSERT_EQ(Game_Engine::ShotVertexBuffer->bytes().size(), 192u);
    EXPECT_TRUE(scene_test::sameVertices(Game_Engine::ShotVertexBuffer->bytes().data(), quad));
  });
}

struct FireLog {
  std::vector<int> fireFrames;  // frames whose keys fired a shot
  std::vector<int32_t> slots;   // the slot each shot took
};

// Holds Space in the frames spaceDown(frame) says and notes which frames fired.
FireLog runFiring(int frames, const std::function<bool(int)>& spaceDown,
                  const std::function<void(driver::GameRun&, int)>& observe = {}) {
  scene_test::SceneData data;
  driver::GameRun game(data.folder());
  game.closeAtFrame = frames + 1;
  FireLog log;
  int plays = 0;
  game.onFrame = [&](int frame) {
    // What frame - 1 fired shows now.
    const int nowPlays = scene_test::soundPlays(game, kLaser);
    for (int k = plays; k < nowPlays; ++k) {
      log.fireFrames.push_back(frame - 1);
      log.slots.push_back(pool().ShotIndex);
    }
    plays = nowPlays;
    if (observe) observe(game, frame);
    game.platform().inputSystem.keys[DIK_SPACE] = spaceDown(frame) ? 0x80 : 0;
  };
  game.run();
  return log;
}

TEST(SceneShots, HeldSpaceFiresAtOnceThenEveryTenthFrameIntoSlotTwoFirst) {
  const FireLog log = runFiring(30, [](int f) { return f >= 5; });
  EXPECT_EQ(log.fireFrames, (std::vector<int>{5, 15, 25}));
  EXPECT_EQ(log.slots, (std::vector<int32_t>{2, 3, 4}));
}

TEST(SceneShots, EachOneFramePressFiresOneShotWhateverTheCounter) {
  const FireLog log = runFiring(20, [](int f) { return f == 5 || f == 7 || f == 9; });
  EXPECT_EQ(log.fireFrames, (std::vector<int>{5, 7, 9}));
  EXPECT_EQ(log.slots, (std::vector<int32_t>{2, 3, 4}));
  EXPECT_EQ(pool().FireCounter, 0.0f);
}

TEST(SceneShots, TheFiftyFirstShotFollowsTheFiftiethAtOnce) {
  const FireLog log = runFiring(505, [](int f) { return f >= 1; });
  std::vector<int> expected;
  for (int k = 0; k < 50; ++k) expected.push_back(1 + 10 * k);  // 1, 11, ..., 491
  expected.push_back(492);
  expected.push_back(502);
  EXPECT_EQ(log.fireFrames, expected);
  ASSERT_EQ(log.slots.size(), 52u);
  EXPECT_EQ(log.slots[48], 50);
  EXPECT_EQ(log.slots[49], 1);  // slot 1 is first used after slot 50
  EXPECT_EQ(log.slots[50], 2);
}

TEST(SceneShots, AShotIsDrawnOnNinetySixFramesAndRetiredOnTheNinetySeventhUpdate) {
  std::vector<int16_t> active;
  std::vector<float> x, y, z;
  runFiring(
      105, [](int f) { return f == 5; },
      [&](driver::GameRun&, int frame) {
        // The ship moves sideways in Z; the shot follows it in Z, never in X.
        if (frame == 40) Player.Z = 40;
        active.push_back(pool().Active[2]);
        x.push_back(pool().X[2]);
        y.push_back(pool().Y[2]);
        z.push_back(pool().Z[2]);
      });
  ASSERT_EQ(active.size(), 106u);
  // Index k: the start of frame k + 1, after frames 1..k.
  EXPECT_EQ(active[4], 0);
  EXPECT_EQ(active[5], -1);  // placed in frame 5 at the ship's nose
  EXPECT_EQ(x[5], 36.0f);
  EXPECT_EQ(y[5], 143.0f);
  EXPECT_EQ(z[5], 0.0f);
  EXPECT_EQ(x[6], 46.0f);  // first moved and drawn in frame 6
  EXPECT_EQ(z[39], 0.0f);
  EXPECT_EQ(z[40], 40.0f);
  EXPECT_EQ(x[101], 996.0f);  // drawn for the 96th time in frame 101
  EXPECT_EQ(active[101], -1);
  EXPECT_EQ(x[102], 1006.0f);  // the 97th update retires it, undrawn
  EXPECT_EQ(active[102], 0);
  EXPECT_EQ(x[104], 1006.0f);
  EXPECT_EQ(y[104], 143.0f);
}

TEST(SceneShots, DrawShotsDrawsUnlitWithTheAmbientOfTheCameraHeight) {
  scene_test::SceneData data;
  driver::GameRun game(data.folder());
  game.runToFrame(2, [&] {
    auto& device = *DirectX8_Engine::D3DDevice;
    Player.Weapons[1].Active[7] = -1;
    Player.Weapons[1].X[7] = 100;
    Player.Weapons[1].Y[7] = 50;
    Player.Weapons[1].Z[7] = -20;
    const struct {
      float cameraY;
      uint32_t ambient;
    } rows[] = {{150, 0xFFFFFF}, {0.5f, 0xFFFFFF}, {0, 0xA0}, {-300, 0xA0}};
    for (const auto& row : rows) {
      Direct3D_Engine::Camera.Y = row.cameraY;
      Game_Engine::DrawShots();
      EXPECT_EQ(device.renderState(gpu::D3DRS_AMBIENT), row.ambient);
      EXPECT_EQ(device.renderState(gpu::D3DRS_LIGHTING), 0u);
      EXPECT_EQ(device.renderState(gpu::D3DRS_ALPHATESTENABLE), 0xFFFFFFFFu);
      EXPECT_EQ(device.renderState(gpu::D3DRS_ALPHABLENDENABLE), 0u);
      const gpu::Matrix& world = device.transform(gpu::D3DTS_WORLD);
      EXPECT_EQ(world.m[0][0], 2.0f);  // the ship's scale
      EXPECT_EQ(world.m[3][0], 100.0f);
      EXPECT_EQ(world.m[3][1], 50.0f);
      EXPECT_EQ(world.m[3][2], -20.0f);
    }
  });
}

}  // namespace
