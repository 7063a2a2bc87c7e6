// The bounded teardown of the real platform: steps run in order on the caller's thread, and a
// step that never returns ends the process, named, instead of keeping it alive.
#include "platform/sdl/shutdown_watch.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

namespace {

using platform::sdl::ShutdownWatch;
using namespace std::chrono_literals;

TEST(ShutdownWatch, RunsEveryStepInOrderAndLetsTheProgramGoOn) {
  std::vector<std::string> ran;
  {
    ShutdownWatch watch(1000ms);
    for (const char* step : {"closing the media", "closing the sound device", "leaving SDL"})
      watch.run(step, [&] { ran.emplace_back(step); });
  }
  EXPECT_EQ(ran, (std::vector<std::string>{"closing the media", "closing the sound device", "leaving SDL"}));
}

TEST(ShutdownWatchDeathTest, AStepThatNeverReturnsEndsTheProcessAndIsNamed) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ShutdownWatch watch(50ms);
        watch.run("closing the media", [] {});
        // Far longer than the limit: without the watch the step would return and nothing die.
        std::promise<void> never;
        watch.run("closing the stuck device", [&] { never.get_future().wait_for(10s); });
      },
      testing::ExitedWithCode(0), "zephra: closing the stuck device did not finish within 50 ms");
}

}  // namespace
