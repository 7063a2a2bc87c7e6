// The ship's height and the shot's nose at the ends of the 32-bit range: a sum that leaves it
// is an overflow, which ends the frame loop through the trap, never a wrapped number.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "driver/game_run.h"
#include "scene/records.h"

namespace {

using Game_Engine::Player;

constexpr int DIK_SPACE = 57, DIK_UP = 200, DIK_DOWN = 208;
constexpr int32_t kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();

struct LimitRow {
  const char* name;
  int32_t x, y;  // the ship's position at the start of frame 1
  int key;       // held in frame 1 only
  bool overflows;
  // At the start of frame 2, when nothing overflowed: the ship's height and the new shot (slot 2).
  int32_t shipY;
  float shotX, shotY;
};

// The ship climbs and dives by SpeedY = 3; the nose is 36 ahead of X and 7 below Y.
const LimitRow kRows[] = {
    {"UpToTheTopExactly", 0, kMax - 3, DIK_UP, false, kMax, 0, 0},
    {"UpPastTheTop", 0, kMax - 2, DIK_UP, true, 0, 0, 0},
    {"DownToTheBottomExactly", 0, kMin + 3, DIK_DOWN, false, kMin, 0, 0},
    {"DownPastTheBottom", 0, kMin + 2, DIK_DOWN, true, 0, 0, 0},
    {"NoseAtTheRightEnd", kMax - 36, 150, DIK_SPACE, false, 150, 2147483648.0f, 143},
    {"NosePastTheRightEnd", kMax - 35, 150, DIK_SPACE, true, 0, 0, 0},
    {"NoseAtTheBottomEnd", 0, kMin + 7, DIK_SPACE, false, kMin + 7, 36, -2147483648.0f},
    {"NosePastTheBottomEnd", 0, kMin + 6, DIK_SPACE, true, 0, 0, 0},
};

void PrintTo(const LimitRow& row, std::ostream* out) { *out << row.name; }

class ShipLimits : public testing::TestWithParam<LimitRow> {};

TEST_P(ShipLimits, SumsBeyondThirtyTwoBitsAreTrappedOverflows) {
  const LimitRow& row = GetParam();
  driver::GameRun game(ZEPHRA_APP_DIR);
  bool reached = false;
  game.onFrame = [&](int frame) {
    game.platform().inputSystem.keys[row.key] = frame == 1 ? 0x80 : 0;
    if (frame == 1) {
      Player.X = row.x;
      Player.Y = row.y;
    }
    if (frame != 2) return;
    reached = true;
    ++game.platform().windowSystem.closeRequests;
    EXPECT_EQ(Player.Y, row.shipY);
    if (row.key != DIK_SPACE) return;
    EXPECT_EQ(Player.Weapons[1].Active[2], -1);
    EXPECT_EQ(Player.Weapons[1].X[2], row.shotX);
    EXPECT_EQ(Player.Weapons[1].Y[2], row.shotY);
  };
  game.run();
  if (row.overflows) {
    EXPECT_FALSE(reached);
    EXPECT_EQ(game.log(), std::vector<std::string>{"There was a problem in the Main_Loop subroutine"});
  } else {
    EXPECT_TRUE(reached);
    EXPECT_EQ(game.log().size(), 7u);
  }
}

INSTANTIATE_TEST_SUITE_P(Limits, ShipLimits, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<LimitRow>& info) { return std::string(info.param.name); });

}  // namespace
