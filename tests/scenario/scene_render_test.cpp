// Rendered frames of the scene on the real software device, with one-colour pictures: the sky
// closes around the camera, the ship shows where the camera looks, the sky turns blue below
// the water, and a missing or broken picture ends start-up through the one trap line.
#include <gtest/gtest.h>

#include "driver/game_run.h"
#include "graphics/direct3d_engine.h"
#include "scenario/scene_data.h"
#include "scene/records.h"
#include "scene/scene.h"

namespace {

using Direct3D_Engine::Camera;

struct Rgb {
  int r, g, b;
};
Rgb rgb(uint32_t pixel) { return {int(pixel >> 16 & 0xFF), int(pixel >> 8 & 0xFF), int(pixel & 0xFF)}; }

bool insideTextBox(int x, int y) { return x >= 40 && x < 540 && y >= 40 && y < 140; }

TEST(SceneRender, AtStartTheSkyFillsThePicture) {
  scene_test::SceneData data;
  driver::GameRun game(data.folder());
  game.closeAtFrame = 4;
  game.run();
  const platform::Image& picture = game.window().lastFrame;
  ASSERT_GT(picture.width, 0);
  int black = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if (!insideTextBox(x, y) && (picture.at(x, y) & 0xFFFFFF) == 0) ++black;
  EXPECT_EQ(black, 0);
}

TEST(SceneRender, TurnedAroundTheCameraSeesTheShipAtTheCentre) {
  scene_test::SceneData data;
  driver::GameRun game(data.folder());
  game.closeAtFrame = 3;
  game.onFrame = [&](int frame) {
    if (frame == 2) Camera.Yaw = 180;
  };
  game.run();
  const platform::Image& picture = game.window().lastFrame;
  ASSERT_GT(picture.width, 0);
  // The straight ship (pure red) lit by the grey ambient 0x444444 alone: 255 x 0x44 / 255.
  const Rgb centre = rgb(picture.at(picture.width / 2, picture.height / 2));
  EXPECT_NEAR(centre.r, 0x44, 2);
  EXPECT_EQ(centre.g, 0);
  EXPECT_EQ(centre.b, 0);
  // Far to the side there is only sky: the grey back face under the ambient 0x404040.
  const Rgb side = rgb(picture.at(picture.width / 2, picture.height / 4));
  EXPECT_GT(side.g, 0);
  EXPECT_EQ(side.r, side.g);
}

// 'R', 'G' or 'B' for a pixel of that one channel (a lit one-colour sprite), '?' otherwise.
char channel(uint32_t pixel) {
  const Rgb p = rgb(pixel);
  if (p.r > 40 && p.g == 0 && p.b == 0) return 'R';
  if (p.g > 40 && p.r == 0 && p.b == 0) return 'G';
  if (p.b > 40 && p.r == 0 && p.g == 0) return 'B';
  return '?';
}

TEST(SceneRender, AClimbingShipShowsTheFirstRisingPictureForNineFramesThenTheSecond) {
  scene_test::SceneData data;
  driver::GameRun game(data.folder());
  game.closeAtFrame = 20;
  std::string centres;  // the centre of each presented frame, by colour
  game.onFrame = [&](int frame) {
    if (frame > 1) {
      const platform::Image& picture = game.window().lastFrame;
      centres += channel(picture.at(picture.width / 2, picture.height / 2));
    }
    // Turned towards the ship and level with it, so that it stays at the centre as it climbs.
    Camera.Yaw = 180;
    Camera.Y = float(Game_Engine::Player.Y);
    game.platform().inputSystem.keys[200] = frame >= 3 ? 0x80 : 0;  // the up arrow from frame 3
  };
  game.run();
  // Straight (red) until the keys of frame 3 are seen, rising picture 1 (green) for 9 frames,
  // then rising picture 2 (blue).
  EXPECT_EQ(centres, "RRRGGGGGGGGGBBBBBBB");
}

TEST(SceneRender, BelowTheWaterTheSkyTurnsDeepBlue) {
  scene_test::SceneData data;
  driver::GameRun game(data.folder());
  game.closeAtFrame = 3;
  game.onFrame = [&](int frame) {
    if (frame == 2) Camera.Y = -100;
  };
  game.run();
  const platform::Image& picture = game.window().lastFrame;
  ASSERT_GT(picture.width, 0);
  // Below the horizon only the sky is seen, lit by the ambient 0x0000A0 alone.
  int notBlue = 0;
  for (int y = picture.height / 2 + 20; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const Rgb p = rgb(picture.at(x, y));
      if (p.r != 0 || p.g != 0 || p.b == 0) ++notBlue;
    }
  EXPECT_EQ(notBlue, 0);
}

class SceneMissingPicture : public testing::TestWithParam<const char*> {};

TEST_P(SceneMissingPicture, EndsStartUpWithTheSingleTrapLine) {
  scene_test::SceneData data;
  data.remove(std::string("Graphics/") + GetParam());
  driver::GameRun game(data.folder());
  game.run();
  EXPECT_EQ(game.log(), std::vector<std::string>{"There was a problem in the Main_Loop subroutine"});
  EXPECT_EQ(game.framesPresented(), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, SceneMissingPicture,
                         testing::Values("right.bmp", "Water Texture.bmp", "Ship - Down 2.bmp", "Shot.bmp"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name;
                           for (const char* c = info.param; *c && *c != '.'; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

TEST(SceneBrokenPicture, AMalformedBitmapEndsStartUpWithTheSingleTrapLine) {
  scene_test::SceneData data;
  data.overwrite("Graphics/top.bmp", "BM this is not a bitmap");
  driver::GameRun game(data.folder());
  game.run();
  EXPECT_EQ(game.log(), std::vector<std::string>{"There was a problem in the Main_Loop subroutine"});
  EXPECT_EQ(game.framesPresented(), 0);
}

}  // namespace
