#pragma once
#include <csignal>
#include <iterator>

namespace platform::sdl {

// While it lives, SIGHUP (the terminal closed) and SIGQUIT end the game as SIGTERM does under
// SDL: a close request at the next pump, then the whole shutdown with its log lines, instead of
// the end of the process on the spot. A signal the parent left ignored stays ignored. Made after
// SDL has set its own SIGTERM handler, gone before SDL takes it away.
class CloseSignals {
 public:
  CloseSignals();
  ~CloseSignals();
  CloseSignals(const CloseSignals&) = delete;
  CloseSignals& operator=(const CloseSignals&) = delete;

 private:
  static constexpr int kSignals[] = {SIGHUP, SIGQUIT};
  struct sigaction previous_[std::size(kSignals)] = {};
};

}  // namespace platform::sdl
