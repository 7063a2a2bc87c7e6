// The key bindings and the camera keys, played through whole frames of the game: each row
// holds keys for some frames and the state expected at the start of the frame after them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <ostream>
#include <set>
#include <vector>

#include "driver/game_run.h"
#include "game/game_engine.h"
#include "graphics/direct3d_engine.h"
#include "graphics/directx8_engine.h"
#include "scene/records.h"

using namespace vb;

namespace {

using Direct3D_Engine::Camera;
using Game_Engine::Player;

enum Dik : int {
  ESC = 1,
  K1 = 2,
  K2 = 3,
  K3 = 4,
  A = 30,
  Z = 44,
  KP7 = 71,
  KP8 = 72,
  KP9 = 73,
  KP4 = 75,
  KP5 = 76,
  KP6 = 77,
  KP1 = 79,
  KP2 = 80,
  KP3 = 81,
  UP = 200,
  PGUP = 201,
  LEFT = 203,
  RIGHT = 205,
  DOWN = 208,
  PGDN = 209,
};

// What the keys act on, taken at the start of a frame.
struct Seen {
  int32_t x, y, z, rotY, state;
  float camX, camY, camZ, pitch, yaw;
  int16_t light;
  Flag running;
};

Seen seeNow() {
  return {Player.X,
          Player.Y,
          Player.Z,
          Player.RotY,
          Player.State,
          Camera.X,
          Camera.Y,
          Camera.Z,
          Camera.Pitch,
          Camera.Yaw,
          Direct3D_Engine::ActiveLight,
          Game_Engine::Running};
}

struct Row {
  const char* name;
  std::function<void()> setUp;        // at the start of frame 1, after start-up
  std::vector<std::set<int>> frames;  // the keys held in frames 1, 2, ...
  std::function<void(const Seen&)> expect;
};

// Frames of the same keys.
std::vector<std::set<int>> hold(std::set<int> keys, int frames) {
  return std::vector<std::set<int>>(size_t(frames), keys);
}

void shipAt(int32_t x, int32_t z, int32_t heading) {
  Player.X = x;
  Player.Y = 150;
  Player.Z = z;
  Player.RotY = heading;
  Player.SpeedX = 3;
  Player.SpeedY = 3;
}

void nothing() {}

const Row kRows[] = {
    {"LeftArrowStepsBackWhileTheCameraIsBeyondTheShip", [] { shipAt(0, 0, 0); }, hold({LEFT}, 2),
     [](const Seen& s) { EXPECT_EQ(s.x, -6); }},
    {"RightArrowStepsForwardWhileTheCameraIsBeyondTheShip", [] { shipAt(0, 0, 0); }, hold({RIGHT}, 2),
     [](const Seen& s) { EXPECT_EQ(s.x, 6); }},
    {"EqualZCountsAsNotBeyondSoTheArrowsSwap",
     [] {
       shipAt(0, 0, 0);
       Camera.Z = 0;
     },
     hold({LEFT}, 1), [](const Seen& s) { EXPECT_EQ(s.x, 3); }},
    {"CameraBehindTheShipRightArrowStepsBack",
     [] {
       shipAt(0, 0, 0);
       Camera.Z = -1;
     },
     hold({RIGHT}, 1), [](const Seen& s) { EXPECT_EQ(s.x, -3); }},
    // Heading 30: s x S = 1.5 exactly, c x S = 2.598.
    {"Heading30ForwardStepRoundsHalfToEven", [] { shipAt(0, 0, 30); }, hold({RIGHT}, 1),
     [](const Seen& s) {
       EXPECT_EQ(s.x, 3);
       EXPECT_EQ(s.z, -2);
     }},
    {"Heading30BackStepRoundsHalfToEven", [] { shipAt(0, 0, 30); }, hold({LEFT}, 1),
     [](const Seen& s) {
       EXPECT_EQ(s.x, -3);
       EXPECT_EQ(s.z, 2);
     }},
    // Left first: Z 1 -> 2.5 -> 2, then 2 - 1.5 = 0.5 -> 0 (right first would end at 2).
    {"BothArrowsStepLeftThenRight", [] { shipAt(0, 1, 30); }, hold({LEFT, RIGHT}, 1),
     [](const Seen& s) {
       EXPECT_EQ(s.x, 0);
       EXPECT_EQ(s.z, 0);
     }},
    // Heading 90: the left arrow carries the ship from Z 0 to 3, past the camera at 1; the
    // right arrow keeps the first outcome and steps forward, back to 0.
    {"CameraComparisonIsMadeOnceBeforeTheArrows",
     [] {
       shipAt(0, 0, 90);
       Camera.Z = 1;
     },
     hold({LEFT, RIGHT}, 1), [](const Seen& s) { EXPECT_EQ(s.z, 0); }},
    {"AHeldTenFramesTurnsTheHeadingTo10", [] { shipAt(0, 0, 0); }, hold({A}, 10),
     [](const Seen& s) { EXPECT_EQ(s.rotY, 10); }},
    {"ZFromZeroGivesMinusOne", [] { shipAt(0, 0, 0); }, hold({Z}, 1), [](const Seen& s) { EXPECT_EQ(s.rotY, -1); }},
    {"ZFromMinus359WrapsToZero", [] { shipAt(0, 0, -359); }, hold({Z}, 1), [](const Seen& s) { EXPECT_EQ(s.rotY, 0); }},
    {"UpRisesThenReleaseLevelsInTheSameFrame",
     [] { shipAt(0, 0, 0); },
     {{UP}, {UP}, {}},
     [](const Seen& s) {
       EXPECT_EQ(s.y, 156);
       EXPECT_EQ(s.state, 3);
     }},
    {"DownDivesThenReleaseLevels",
     [] { shipAt(0, 0, 0); },
     {{DOWN}, {}},
     [](const Seen& s) {
       EXPECT_EQ(s.y, 147);
       EXPECT_EQ(s.state, 4);
     }},
    {"UpAndDownTogetherKeepTheHeightAndDive", [] { shipAt(0, 0, 0); }, hold({UP, DOWN}, 2),
     [](const Seen& s) {
       EXPECT_EQ(s.y, 150);
       EXPECT_EQ(s.state, 2);
     }},
    {"EscapeStopsTheRunAndTheOtherKeysStillAct", [] { shipAt(0, 0, 0); }, hold({ESC, A, K2, KP3}, 1),
     [](const Seen& s) {
       EXPECT_EQ(s.running, 0);
       EXPECT_EQ(s.rotY, 1);
       EXPECT_EQ(s.light, 1);
       EXPECT_EQ(s.camY, 160.0f);
     }},
    {"DigitOneChoosesTheFirstLight", nothing, hold({K1}, 1), [](const Seen& s) { EXPECT_EQ(s.light, 0); }},
    {"KeypadDigitsChooseNoLight", nothing, hold({KP1, KP2, KP3}, 1), [](const Seen& s) { EXPECT_EQ(s.light, 2); }},
    // Camera keys at yaw 0 from (0, 150, 600).
    {"Keypad5AtYaw0RaisesZBy10", nothing, hold({KP5}, 3), [](const Seen& s) { EXPECT_EQ(s.camZ, 630.0f); }},
    {"Keypad8AtYaw0LowersZBy10", nothing, hold({KP8}, 2), [](const Seen& s) { EXPECT_EQ(s.camZ, 580.0f); }},
    {"Keypad6And4MoveAlongX", nothing, {{KP6}, {KP6}, {KP4}}, [](const Seen& s) { EXPECT_EQ(s.camX, 10.0f); }},
    // Yaw 90: sy = 1, cy = -4.4e-8, too small to move Z off 600 in a float.
    {"Keypad5AtYaw90LowersX", [] { Camera.Yaw = 90; }, hold({KP5}, 3),
     [](const Seen& s) {
       EXPECT_EQ(s.camX, -30.0f);
       EXPECT_EQ(s.camZ, 600.0f);
     }},
    {"Keypad3And1RaiseAndLower", nothing, {{KP3}, {KP3}, {KP1}}, [](const Seen& s) { EXPECT_EQ(s.camY, 160.0f); }},
    {"PageDownClimbsOneDegreeAFrame", nothing, hold({PGDN}, 45), [](const Seen& s) { EXPECT_EQ(s.pitch, 45.0f); }},
    {"PageDownHeldLongStopsAt90", nothing,
     [] {
       auto f = hold({PGDN}, 100);
       f.push_back({});
       return f;
     }(),
     [](const Seen& s) { EXPECT_EQ(s.pitch, 90.0f); }},
    {"PageUpLowersThePitch", nothing, hold({PGUP}, 2), [](const Seen& s) { EXPECT_EQ(s.pitch, -2.0f); }},
    {"Pitch300IsClampedTo90NotTurnedToMinus60", [] { Camera.Pitch = 300; }, hold({}, 1),
     [](const Seen& s) { EXPECT_EQ(s.pitch, 90.0f); }},
    {"Yaw359AndKeypad9WrapToZero",
     [] { Camera.Yaw = 359; },
     {{KP9}, {}},
     [](const Seen& s) { EXPECT_EQ(s.yaw, 0.0f); }},
    {"YawMinus359AndKeypad7WrapToZero",
     [] { Camera.Yaw = -359; },
     {{KP7}, {}},
     [](const Seen& s) { EXPECT_EQ(s.yaw, 0.0f); }},
    {"YawMinus370IsBroughtToMinus10", [] { Camera.Yaw = -370; }, hold({}, 1),
     [](const Seen& s) { EXPECT_EQ(s.yaw, -10.0f); }},
};

// Rows print as their names in test listings.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class KeyRows : public testing::TestWithParam<Row> {};

TEST_P(KeyRows, ActAsTheBindingsSay) {
  const Row& row = GetParam();
  driver::GameRun game(ZEPHRA_APP_DIR);
  uint8_t(&keys)[256] = game.platform().inputSystem.keys;
  const int last = int(row.frames.size());
  bool seen = false;
  Seen state{};
  game.onFrame = [&](int frame) {
    if (frame == 1) row.setUp();
    std::fill(std::begin(keys), std::end(keys), 0);
    if (frame <= last) {
      for (int key : row.frames[size_t(frame - 1)]) keys[key] = 0x80;
    } else {
      state = seeNow();
      seen = true;
      ++game.platform().windowSystem.closeRequests;
    }
  };
  game.run();
  if (!seen) state = seeNow();  // Escape ended the run after the last frame
  EXPECT_EQ(game.framesPresented(), last);
  ASSERT_EQ(game.log().size(), 7u) << "the run did not end normally";
  row.expect(state);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyRows, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// The lights as the device must hold them, worked from their description: the directional
// light's direction is not normalised, the spot's cones are 10 and 30 degrees in radians.
constexpr float kTheta = 0.17453292f, kPhi = 0.5235988f;
const gpu::LightState kLights[3] = {
    {gpu::LightType::Directional, {1, 1, 1, 0}, {}, {}, {0, -10, -10}, 0, 0, 0, 0, 0, 0, 0},
    {gpu::LightType::Point, {1, 1, 1, 0}, {}, {0, 500, 1}, {}, 1000, 0, 0, 0.0001f, 0, 0, 0},
    {gpu::LightType::Spot, {1, 1, 1, 0}, {}, {0, 500, 1}, {0, -1, 0}, 1000, 0, 0, 0.000001f, 0, kTheta, kPhi},
};

std::vector<float> fields(const gpu::LightState& l) {
  return {l.diffuse.r, l.diffuse.g,  l.diffuse.b,    l.diffuse.a,    l.ambient.r,    l.ambient.g,   l.ambient.b,
          l.ambient.a, l.position.x, l.position.y,   l.position.z,   l.direction.x,  l.direction.y, l.direction.z,
          l.range,     l.falloff,    l.attenuation0, l.attenuation1, l.attenuation2, l.theta,       l.phi};
}

testing::AssertionResult sameLight(const gpu::LightState& got, const gpu::LightState& want) {
  if (got.type != want.type) return testing::AssertionFailure() << "type " << int(got.type);
  const std::vector<float> g = fields(got), w = fields(want);
  for (size_t i = 0; i < g.size(); ++i)
    if (std::abs(g[i] - w[i]) > 1e-6f * std::max(1.0f, std::abs(w[i])))
      return testing::AssertionFailure() << "field " << i << " is " << g[i] << ", not " << w[i];
  return testing::AssertionSuccess();
}

struct LightRow {
  const char* name;
  std::vector<std::set<int>> frames;  // the keys held in frames 1, 2, ...
  int16_t chosen;
};

const LightRow kLightRows[] = {
    {"NoKeyLeavesTheSpotlight", {{}}, 2},
    {"OneChoosesTheDirectionalLight", {{K1}}, 0},
    {"TwoChoosesThePointLight", {{K2}}, 1},
    {"ThreeAfterOneGoesBackToTheSpotlight", {{K1}, {K3}}, 2},
};

void PrintTo(const LightRow& row, std::ostream* out) { *out << row.name; }

class LightKeys : public testing::TestWithParam<LightRow> {};

// The frame after the keys enables the chosen light on the device, and only that one.
TEST_P(LightKeys, LeaveExactlyTheChosenLightOnTheDevice) {
  const LightRow& row = GetParam();
  driver::GameRun game(ZEPHRA_APP_DIR);
  const int last = int(row.frames.size());
  int checked = 0;
  game.onFrame = [&](int frame) {
    uint8_t(&keys)[256] = game.platform().inputSystem.keys;
    std::fill(std::begin(keys), std::end(keys), 0);
    if (frame <= last) {
      for (int key : row.frames[size_t(frame - 1)]) keys[key] = 0x80;
      return;
    }
    if (frame == last + 1) return;  // the frame that enables what the keys chose
    ++checked;
    const gpu::Device& device = *DirectX8_Engine::D3DDevice;
    for (uint32_t i = 0; i < gpu::kMaxLights; ++i) EXPECT_EQ(device.lightEnabled(i), i == uint32_t(row.chosen)) << i;
    for (uint32_t i = 0; i < 3; ++i) EXPECT_TRUE(sameLight(device.light(i), kLights[i])) << "light " << i;
    ++game.platform().windowSystem.closeRequests;
  };
  game.run();
  EXPECT_EQ(checked, 1);
  EXPECT_EQ(Direct3D_Engine::ActiveLight, row.chosen);
}

INSTANTIATE_TEST_SUITE_P(Keys, LightKeys, testing::ValuesIn(kLightRows),
                         [](const testing::TestParamInfo<LightRow>& info) { return std::string(info.param.name); });

// Every key test of a frame reads the whole keyboard again.
TEST(Keys, EveryKeyTestReadsTheKeyboardAfresh) {
  driver::GameRun game(ZEPHRA_APP_DIR);
  int readsAtFrame2 = 0, readsAtFrame3 = 0;
  game.onFrame = [&](int frame) {
    if (frame == 2) readsAtFrame2 = game.platform().inputSystem.keyboardReads;
    if (frame == 3) readsAtFrame3 = game.platform().inputSystem.keyboardReads;
  };
  game.closeAtFrame = 3;
  game.run();
  // With no key down each of the 26 steps of the key table reads once (step 15 in the fire
  // rule), except step 13, which reads none, and step 14, which reads both arrows.
  EXPECT_EQ(readsAtFrame3 - readsAtFrame2, 26);
}

// The view at yaw 30, pitch 45 from (10, 20, 30): T(-10, -20, -30) RY(30) RX(45), worked by hand.
TEST(Camera, UpdateViewBuildsTheViewFromPositionYawAndPitch) {
  driver::GameRun game(ZEPHRA_APP_DIR);
  const float expected[4][4] = {{0.8660254f, 0.3535534f, -0.3535534f, 0},
                                {0, 0.7071068f, 0.7071068f, 0},
                                {0.5f, -0.6123724f, 0.6123724f, 0},
                                {-23.660254f, 0.6935035f, -28.977775f, 1}};
  int checked = 0;
  game.onFrame = [&](int frame) {
    if (frame == 1) Camera = {10, 20, 30, 45, 30};
    if (frame != 2) return;
    ++checked;
    const gpu::Matrix& set = DirectX8_Engine::D3DDevice->transform(gpu::D3DTS_VIEW);
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) {
        EXPECT_NEAR(Direct3D_Engine::ViewMatrix.m[r][c], expected[r][c], 1e-4) << r << "," << c;
        EXPECT_EQ(set.m[r][c], Direct3D_Engine::ViewMatrix.m[r][c]) << r << "," << c;
      }
    ++game.platform().windowSystem.closeRequests;
  };
  game.run();
  EXPECT_EQ(checked, 1);
}

}  // namespace
