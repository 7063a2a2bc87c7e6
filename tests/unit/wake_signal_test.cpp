// The decoder's wake-up: raised by the mixer's thread or the game's, never lost, never counted.
#include "platform/mixer/wake_signal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;
using platform::mixer::WakeSignal;

TEST(WakeSignal, ARaiseBeforeTheSleepEndsItAtOnceAndPiledRaisesEndOneSleep) {
  WakeSignal signal;
  EXPECT_FALSE(signal.waitFor(1ms));
  signal.raise();
  signal.raise();
  signal.raise();
  EXPECT_TRUE(signal.waitFor(0ns));
  EXPECT_FALSE(signal.waitFor(20ms));
}

TEST(WakeSignal, ARaiseFromAnotherThreadWakesTheSleeper) {
  WakeSignal signal;
  std::thread raiser([&] {
    std::this_thread::sleep_for(20ms);
    signal.raise();
  });
  EXPECT_TRUE(signal.waitFor(60s));
  raiser.join();
  signal.raise();
  signal.wait();
}

}  // namespace
