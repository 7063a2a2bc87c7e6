#pragma once
#include <chrono>
#include <functional>
#include <utility>

// Keeps presented frames to the display's rhythm where no retrace can be waited on: the thread
// sleeps until an absolute deadline on the monotonic clock, so the rhythm does not drift with
// the time each frame took, and waiting costs no processor time.
namespace platform::sdl {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  using Now = std::function<Clock::time_point()>;
  using SleepUntil = std::function<void(Clock::time_point)>;

  // now and sleepUntil are the clock the pacer reads and sleeps on; a test drives its own.
  explicit FramePacer(Clock::duration period, Now now = Clock::now, SleepUntil sleepUntil = sleepUntilMonotonic)
      : period_(period), now_(std::move(now)), sleepUntil_(std::move(sleepUntil)) {}

  // Sleeps until the next retrace after the last one waited for.
  void waitForRetrace();

  // The retrace to wait for after the one at previous (none yet: the epoch), for a frame that
  // finished at now: the next one in the rhythm, unless the frame came more than a whole period
  // late, which starts the rhythm anew from now.
  static Clock::time_point nextRetrace(Clock::time_point previous, Clock::time_point now, Clock::duration period);

  // Sleeps until the monotonic clock reaches deadline; returns at once for a deadline passed.
  static void sleepUntilMonotonic(Clock::time_point deadline);

 private:
  Clock::duration period_;
  Now now_;
  SleepUntil sleepUntil_;
  Clock::time_point retrace_{};
};

}  // namespace platform::sdl
