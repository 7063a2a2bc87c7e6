// The pacer's rhythm: each frame waits for the retrace one period after the last, and a frame
// that fell more than a period behind starts the rhythm again instead of hurrying to catch up.
#include "platform/sdl/frame_pacer.h"

#include <gtest/gtest.h>

namespace {

using platform::sdl::FramePacer;
using namespace std::chrono_literals;

TEST(FramePacer, NextRetraceKeepsTheRhythmUntilAFrameFallsAPeriodBehind) {
  const FramePacer::Clock::time_point t0{1000ms};
  const auto period = 16667us;
  struct Case {
    const char* what;
    FramePacer::Clock::time_point previous, now, expected;
  } cases[] = {
      {"first frame", {}, t0, t0 + period},
      {"frame done early", t0, t0 - 9ms, t0 + period},
      {"frame done just at its retrace", t0, t0, t0 + period},
      {"frame late by less than a period", t0, t0 + 5ms, t0 + period},
      {"frame done just at the next retrace", t0, t0 + period, t0 + period},
      {"frame late by more than a period", t0, t0 + period + 1us, t0 + period + 1us + period},
      {"frame many periods late", t0, t0 + 100ms, t0 + 100ms + period},
  };
  for (const Case& c : cases) EXPECT_EQ(FramePacer::nextRetrace(c.previous, c.now, period), c.expected) << c.what;
}

}  // namespace
