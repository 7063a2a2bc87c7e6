// The mouse: buffered records turn the camera in the frame's yield, at most ten at a time,
// the position is clamped, and once the window loses the foreground the mouse is gone.
#include <gtest/gtest.h>

#include <cstdint>

#include "driver/game_run.h"
#include "game/game_engine.h"
#include "graphics/direct3d_engine.h"
#include "input/directinput_engine.h"
#include "platform/input_codes.h"

namespace {

using Direct3D_Engine::Camera;
using DirectInput_Engine::MouseX;
using DirectInput_Engine::MouseY;

using namespace platform;

struct Record {
  uint32_t offset;
  int32_t data;
};

struct Row {
  const char* name;
  std::vector<Record> records;  // queued in frame 1, delivered in its yield
  float yaw, pitch;             // the camera at the start of frame 2
};

const Row kRows[] = {
    {"ThirtyCountsRightTurnTheYawBy30", {{DIMOFS_X, 30}}, 30, 0},
    {"MovingTowardsTheUserRaisesThePitch", {{DIMOFS_Y, 20}}, 0, 20},
    {"OneDegreePerCountBothWays", {{DIMOFS_X, -50}, {DIMOFS_Y, -7}, {DIMOFS_X, 5}}, -45, -7},
    {"OnlyTenRecordsAreKept", std::vector<Record>(12, {DIMOFS_X, 1}), 10, 0},
    {"ButtonsAndTheWheelDoNothing",
     {{DIMOFS_Z, 120}, {DIMOFS_BUTTON0, 0x80}, {DIMOFS_BUTTON3, 0x80}, {DIMOFS_BUTTON0, 0}},
     0,
     0},
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class MouseRows : public testing::TestWithParam<Row> {};

TEST_P(MouseRows, TurnTheCameraInTheYield) {
  const Row& row = GetParam();
  driver::GameRun game(ZEPHRA_APP_DIR);
  game.platform().inputSystem.cursor = {300, 300};
  int32_t startX = 0, startY = 0;
  int checked = 0;
  game.onFrame = [&](int frame) {
    if (frame == 1) {
      startX = MouseX;
      startY = MouseY;
      for (const Record& r : row.records) game.platform().inputSystem.queueMouse(r.offset, r.data);
    } else {
      ++checked;
      EXPECT_EQ(Camera.Yaw, row.yaw);
      EXPECT_EQ(Camera.Pitch, row.pitch);
      EXPECT_EQ(MouseX - startX, int32_t(row.yaw));
      EXPECT_EQ(MouseY - startY, int32_t(row.pitch));
      ++game.platform().windowSystem.closeRequests;
    }
  };
  game.run();
  EXPECT_EQ(checked, 1);
}

INSTANTIATE_TEST_SUITE_P(Mouse, MouseRows, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

TEST(Mouse, AfterTheFocusIsLostNothingTurnsTheCamera) {
  driver::GameRun game(ZEPHRA_APP_DIR);
  game.onFrame = [&](int frame) {
    auto& input = game.platform().inputSystem;
    if (frame == 1) input.loseFocus();
    if (frame == 2) {
      EXPECT_FALSE(input.mouse->acquired);
      input.queueMouse(DIMOFS_X, 30);
    }
    if (frame == 3) {
      EXPECT_EQ(Camera.Yaw, 0.0f);
      ++game.platform().windowSystem.closeRequests;
    }
  };
  game.run();
  EXPECT_EQ(game.framesPresented(), 2);
  // The lost mouse ends nothing: the run closes normally.
  ASSERT_EQ(game.log().size(), 7u);
  EXPECT_EQ(game.log()[4], "DirectInput Shutdown success");
}

// The start position is the cursor in client coordinates, unclamped; the first notification
// brings it into 0..width and 0..height, both limits included.
TEST(Mouse, PositionStartsAtTheCursorAndIsClampedToTheWindowedSize) {
  driver::GameRun game(ZEPHRA_APP_DIR);
  // The scripted window's client area starts at (104, 103) on the desktop.
  game.platform().inputSystem.cursor = {-50, 2000};
  game.onFrame = [&](int frame) {
    auto& input = game.platform().inputSystem;
    if (frame == 1) {
      EXPECT_EQ(MouseX, -154);
      EXPECT_EQ(MouseY, 1897);
      input.queueMouse(DIMOFS_X, 5);
    }
    if (frame == 2) {
      EXPECT_EQ(MouseX, 0);
      EXPECT_EQ(MouseY, 480);
      input.queueMouse(DIMOFS_X, 700);
      input.queueMouse(DIMOFS_Y, -1);
    }
    if (frame == 3) {
      EXPECT_EQ(MouseX, 640);
      EXPECT_EQ(MouseY, 479);
      ++game.platform().windowSystem.closeRequests;
    }
  };
  game.run();
  EXPECT_EQ(game.framesPresented(), 2);
}

// Two records at the 32-bit limit: the first fits, the sum with the second overflows. As with
// the platform's integers, the overflow stops that read where it happened: the first record
// has turned the camera (-2147483648 degrees, -128 once brought into a turn), the second is
// lost and the position is left unclamped; the mouse stays in use and the run goes on.
TEST(Mouse, AMovementSumBeyond32BitsStopsTheReadAtTheOverflow) {
  driver::GameRun game(ZEPHRA_APP_DIR);
  game.platform().inputSystem.cursor = {104, 103};  // the client area's top-left: the position starts at 0
  game.onFrame = [&](int frame) {
    auto& input = game.platform().inputSystem;
    if (frame == 1) {
      input.queueMouse(DIMOFS_X, INT32_MIN);
      input.queueMouse(DIMOFS_X, INT32_MIN);
    }
    if (frame == 2) {
      EXPECT_EQ(Camera.Yaw, -128.0f);
      EXPECT_EQ(MouseX, INT32_MIN);
      EXPECT_TRUE(input.mouse->acquired);
      input.queueMouse(DIMOFS_X, 30);
    }
    if (frame == 3) {
      EXPECT_EQ(Camera.Yaw, -98.0f);
      EXPECT_EQ(MouseX, 0);
      ++game.platform().windowSystem.closeRequests;
    }
  };
  game.run();
  EXPECT_EQ(game.framesPresented(), 2);
  EXPECT_EQ(game.log().size(), 7u) << "the run did not end normally";
}

// Distinct windowed limits show which pair of sizes the clamp takes.
struct ClampRow {
  const char* name;
  platform::Answer fullScreen;
  int32_t x, y;
};

void PrintTo(const ClampRow& row, std::ostream* out) { *out << row.name; }

const ClampRow kClampRows[] = {
    {"FullScreenTakesTheFullScreenSize", platform::Answer::Yes, 640, 480},
    {"WindowedTakesTheWindowedSize", platform::Answer::No, 500, 400},
};

class ClampRows : public testing::TestWithParam<ClampRow> {};

TEST_P(ClampRows, UpperLimitsAreIncluded) {
  const ClampRow& row = GetParam();
  driver::GameRun game(ZEPHRA_APP_DIR);
  game.platform().windowSystem.answer = row.fullScreen;
  game.onFrame = [&](int frame) {
    if (frame == 1) {
      Game_Engine::WindowedWidth = 500;
      Game_Engine::WindowedHeight = 400;
      game.platform().inputSystem.queueMouse(DIMOFS_X, 5000);
      game.platform().inputSystem.queueMouse(DIMOFS_Y, 5000);
    }
    if (frame == 2) {
      EXPECT_EQ(MouseX, row.x);
      EXPECT_EQ(MouseY, row.y);
      ++game.platform().windowSystem.closeRequests;
    }
  };
  game.run();
  EXPECT_EQ(game.framesPresented(), 1);
}

INSTANTIATE_TEST_SUITE_P(Mouse, ClampRows, testing::ValuesIn(kClampRows),
                         [](const testing::TestParamInfo<ClampRow>& info) { return std::string(info.param.name); });

}  // namespace
