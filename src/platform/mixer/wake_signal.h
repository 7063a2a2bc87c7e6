#pragma once
#include <semaphore.h>

#include <chrono>

namespace platform::mixer {

// A wake-up that one thread sleeps on and any thread may raise, the mixer's among them: raising
// neither locks nor allocates (a semaphore: an atomic add, and a call into the kernel only when
// the sleeper must be woken). A raise is never lost: one that comes before the sleep ends it at
// once. Raises that pile up while nobody sleeps end one sleep, not one each.
class WakeSignal {
 public:
  WakeSignal();  // throws platform::Error when the system has no semaphore to give
  ~WakeSignal();
  WakeSignal(const WakeSignal&) = delete;
  WakeSignal& operator=(const WakeSignal&) = delete;

  void raise();
  // Sleeps until raised.
  void wait();
  // Sleeps until raised (true) or until timeout has passed (false).
  bool waitFor(std::chrono::nanoseconds timeout);

 private:
  void takeTheRest();
  sem_t semaphore_;
};

}  // namespace platform::mixer
