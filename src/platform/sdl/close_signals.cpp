#include "platform/sdl/close_signals.h"

#include <iterator>

namespace platform::sdl {

namespace {
// Only async-signal-safe work here: SDL's own SIGTERM handler turns it into SDL_QUIT.
void asTerm(int) { std::raise(SIGTERM); }
}  // namespace

CloseSignals::CloseSignals() {
  for (size_t i = 0; i < std::size(kSignals); ++i) {
    sigaction(kSignals[i], nullptr, &previous_[i]);
    if (previous_[i].sa_handler != SIG_DFL) continue;
    struct sigaction action = {};
    action.sa_handler = asTerm;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(kSignals[i], &action, nullptr);
  }
}

CloseSignals::~CloseSignals() {
  for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &previous_[i], nullptr);
}

}  // namespace platform::sdl
