/*
 * Guards each step of the teardown with a watcher thread that ends the process once a step
 * overruns its limit. run() publishes the step's name and a step counter under the mutex and
 * signals changed_; watch() sleeps until a step starts, then times it until the step clears, a new
 * step begins or the destructor sets done_.
 */
#include "platform/sdl/shutdown_watch.h"

#include <cstdio>
#include <cstdlib>

namespace platform::sdl {

// thread_ is declared last, so the mutex, condition variable and flags exist before watch() first
// runs.
ShutdownWatch::ShutdownWatch(std::chrono::milliseconds limit) : limit_(limit), thread_([this] { watch(); }) {}

ShutdownWatch::~ShutdownWatch() {
  {
    std::lock_guard lock(mutex_);
    done_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void ShutdownWatch::run(const char* name, const std::function<void()>& work) {
  {
    std::lock_guard lock(mutex_);
    step_ = name;
    ++started_;
  }
  changed_.notify_all();
  work();
  {
    std::lock_guard lock(mutex_);
    step_ = nullptr;
  }
  changed_.notify_all();
}

void ShutdownWatch::watch() {
  std::unique_lock lock(mutex_);
  while (!done_) {
    if (!step_) {
      changed_.wait(lock);
      continue;
    }
    const uint64_t step = started_;
    // The counter tells a new step from the old one, so each step gets a full limit of its own.
    if (changed_.wait_for(lock, limit_, [&] { return done_ || !step_ || started_ != step; })) continue;
    std::fprintf(stderr, "zephra: %s did not finish within %lld ms; the program ends without it\n", step_,
                 static_cast<long long>(limit_.count()));
    std::fflush(stderr);
    // _Exit skips destructors and atexit handlers, so nothing else of the teardown can hang.
    std::_Exit(0);
  }
}

}  // namespace platform::sdl
