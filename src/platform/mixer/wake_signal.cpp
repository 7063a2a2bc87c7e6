#include "platform/mixer/wake_signal.h"

#include <time.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/error.h"

namespace platform::mixer {

namespace {
[[noreturn]] void fail(const char* what) { throw Error(std::string(what) + ": " + std::strerror(errno)); }
}  // namespace

WakeSignal::WakeSignal() {
  if (sem_init(&semaphore_, 0, 0) != 0) fail("cannot make a wake-up signal");
}

WakeSignal::~WakeSignal() { sem_destroy(&semaphore_); }

// A raise while one is pending adds nothing, so the count stays far below the semaphore's
// limit and sem_post cannot fail on a valid semaphore.
void WakeSignal::raise() {
  int pending = 0;
  sem_getvalue(&semaphore_, &pending);
  if (pending == 0) sem_post(&semaphore_);
}

void WakeSignal::wait() {
  while (sem_wait(&semaphore_) != 0)
    if (errno != EINTR) fail("cannot wait for a wake-up");
  takeTheRest();
}

bool WakeSignal::waitFor(std::chrono::nanoseconds timeout) {
  timespec deadline;
  clock_gettime(CLOCK_MONOTONIC, &deadline);
  const long long nanoseconds = deadline.tv_nsec + timeout.count();
  deadline.tv_sec += time_t(nanoseconds / 1000000000);
  deadline.tv_nsec = long(nanoseconds % 1000000000);
  while (sem_clockwait(&semaphore_, CLOCK_MONOTONIC, &deadline) != 0) {
    if (errno == ETIMEDOUT) return false;
    if (errno != EINTR) fail("cannot wait for a wake-up");
  }
  takeTheRest();
  return true;
}

void WakeSignal::takeTheRest() {
  while (sem_trywait(&semaphore_) == 0) {
  }
}

}  // namespace platform::mixer
