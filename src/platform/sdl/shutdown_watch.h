#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace platform::sdl {

// Runs the steps of the platform's teardown one after another, each within a time limit. The
// steps wait on things outside the program (a thread inside the sound driver, the X server's
// answer to a round trip, the display mode being put back); one that never returns would keep
// the process alive after the game has ended. A step that overruns is named on the standard
// error and the process ends at once with status 0: the game's own ending is complete by then,
// and only the tidying of the platform is left undone.
class ShutdownWatch {
 public:
  explicit ShutdownWatch(std::chrono::milliseconds limit);
  ~ShutdownWatch();
  ShutdownWatch(const ShutdownWatch&) = delete;
  ShutdownWatch& operator=(const ShutdownWatch&) = delete;

  // Runs work as the step called name (a phrase: "closing the sound device").
  void run(const char* name, const std::function<void()>& work);

 private:
  void watch();

  std::chrono::milliseconds limit_;
  std::mutex mutex_;
  std::condition_variable changed_;
  const char* step_ = nullptr;  // the step under way, nullptr between steps
  uint64_t started_ = 0;        // steps begun so far
  bool done_ = false;
  std::thread thread_;
};

}  // namespace platform::sdl
