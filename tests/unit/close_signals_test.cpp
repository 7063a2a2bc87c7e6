// SIGHUP and SIGQUIT become SIGTERM while CloseSignals lives; an ignored signal stays ignored.
#include "platform/sdl/close_signals.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

// Counts SIGTERM deliveries. The type is volatile sig_atomic_t, so the handler may write it and
// the test body can read the new value after raise returns.
volatile std::sig_atomic_t terms = 0;
void countTerm(int) { terms = terms + 1; }

class CloseSignalsTest : public testing::Test {
 protected:
  // Each test starts at zero with the counter installed on SIGTERM. A SIGHUP or SIGQUIT forwarded
  // as SIGTERM then shows up as a count instead of ending the test process.
  CloseSignalsTest() {
    terms = 0;
    previousTerm_ = std::signal(SIGTERM, countTerm);
  }
  // Puts back the SIGTERM handler that was there before, so later tests in this process see it
  // unchanged.
  ~CloseSignalsTest() override { std::signal(SIGTERM, previousTerm_); }
  void (*previousTerm_)(int);
};

TEST_F(CloseSignalsTest, HangupAndQuitArriveAsTerm) {
  const platform::sdl::CloseSignals signals;
  std::raise(SIGHUP);
  std::raise(SIGQUIT);
  // raise returns only after the handler has run, so both forwarded signals are already counted
  // here.
  EXPECT_EQ(terms, 2);
}

TEST_F(CloseSignalsTest, AnIgnoredHangupStaysIgnoredAndEveryHandlerComesBack) {
  std::signal(SIGHUP, SIG_IGN);
  {
    const platform::sdl::CloseSignals signals;
    std::raise(SIGHUP);
    EXPECT_EQ(terms, 0);
  }
  // signal returns the previous disposition. Setting SIG_DFL both reads back what the destructor
  // left and resets each signal for later tests.
  EXPECT_EQ(std::signal(SIGHUP, SIG_DFL), SIG_IGN);
  EXPECT_EQ(std::signal(SIGQUIT, SIG_DFL), SIG_DFL);
}

}  // namespace
