// The pacer's rhythm: each frame waits for the retrace one period after the last, and a frame
// that fell more than a period behind starts the rhythm again instead of hurrying to catch up.
#include "platform/sdl/frame_pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using platform::sdl::FramePacer;
using namespace std::chrono_literals;

const FramePacer::Clock::time_point t0{1000ms};
constexpr auto period = 16667us;

// Microseconds after t0, for messages that read as times.
int64_t sinceStart(FramePacer::Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::microseconds>(t - t0).count();
}

TEST(FramePacer, NextRetraceKeepsTheRhythmUntilAFrameFallsAPeriodBehind) {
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

// Frames of the given work, each followed by a wait, on a clock the test moves: the pacer sleeps
// until absolute deadlines one period apart, and after a frame too slow for its retrace the
// rhythm starts again one period after that frame's end.
TEST(FramePacer, SleepsFromFrameToFrameUntilTheDeadlinesOfTheRhythm) {
  FramePacer::Clock::time_point now = t0;
  std::vector<FramePacer::Clock::time_point> deadlines;
  FramePacer pacer(
      period, [&] { return now; },
      [&](FramePacer::Clock::time_point deadline) {
        deadlines.push_back(deadline);
        now = std::max(now, deadline);
      });
  struct Frame {
    const char* what;
    FramePacer::Clock::duration work;
    FramePacer::Clock::time_point deadline;
  } frames[] = {
      {"the first frame starts the rhythm", 5ms, t0 + 5ms + period},
      {"a quick frame waits for the next retrace", 5ms, t0 + 5ms + 2 * period},
      {"a frame of exactly one period does not wait", period, t0 + 5ms + 3 * period},
      {"a quick frame again", 10ms, t0 + 5ms + 4 * period},
      {"a frame too slow for its retrace starts anew", 17ms, t0 + 22ms + 5 * period},
      {"the new rhythm holds", 1ms, t0 + 22ms + 6 * period},
  };
  for (const Frame& f : frames) {
    now += f.work;
    pacer.waitForRetrace();
    ASSERT_FALSE(deadlines.empty()) << f.what;
    EXPECT_EQ(sinceStart(deadlines.back()), sinceStart(f.deadline)) << f.what;
  }
  EXPECT_EQ(deadlines.size(), std::size(frames));
}

// The real sleep takes absolute times on the monotonic clock: it never returns before its
// deadline, and a deadline already passed costs no wait.
TEST(FramePacer, MonotonicSleepReturnsNoEarlierThanItsDeadline) {
  FramePacer::sleepUntilMonotonic(FramePacer::Clock::now() - 1h);
  for (const std::chrono::microseconds ahead : {0us, 300us, 2000us}) {
    const FramePacer::Clock::time_point deadline = FramePacer::Clock::now() + ahead;
    FramePacer::sleepUntilMonotonic(deadline);
    EXPECT_GE(FramePacer::Clock::now(), deadline) << ahead.count() << " us ahead";
  }
}

}  // namespace
