#pragma once
#include <chrono>

// Keeps presented frames to the display's rhythm where no retrace can be waited on: the thread
// sleeps until an absolute deadline on the monotonic clock, so the rhythm does not drift with
// the time each frame took, and waiting costs no processor time.
namespace platform::sdl {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  explicit FramePacer(Clock::duration period) : period_(period) {}

  // Sleeps until the next retrace after the last one waited for.
  void waitForRetrace();

  // The retrace to wait for after the one at previous (none yet: the epoch), for a frame that
  // finished at now: the next one in the rhythm, unless the frame came more than a whole period
  // late, which starts the rhythm anew from now.
  static Clock::time_point nextRetrace(Clock::time_point previous, Clock::time_point now, Clock::duration period);

 private:
  Clock::duration period_;
  Clock::time_point retrace_{};
};

}  // namespace platform::sdl
