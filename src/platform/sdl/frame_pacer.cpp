#include "platform/sdl/frame_pacer.h"

#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/error.h"

namespace platform::sdl {

FramePacer::Clock::time_point FramePacer::nextRetrace(Clock::time_point previous, Clock::time_point now,
                                                      Clock::duration period) {
  const bool lost = previous == Clock::time_point{} || now > previous + period;
  return (lost ? now : previous) + period;
}

void FramePacer::waitForRetrace() {
  retrace_ = nextRetrace(retrace_, now_(), period_);
  sleepUntil_(retrace_);
}

void FramePacer::sleepUntilMonotonic(Clock::time_point until) {
  // steady_clock is CLOCK_MONOTONIC, so its time points are that clock's absolute times. One
  // before the clock's start has passed too, but as a negative time the sleep would refuse it.
  const auto sinceBoot =
      std::max<int64_t>(0, std::chrono::duration_cast<std::chrono::nanoseconds>(until.time_since_epoch()).count());
  const timespec deadline{time_t(sinceBoot / 1000000000), long(sinceBoot % 1000000000)};
  int result;
  while ((result = clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr)) == EINTR) {
  }
  if (result != 0) throw Error(std::string("cannot wait for the next frame: ") + std::strerror(result));
}

}  // namespace platform::sdl
