#pragma once
#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

// An input script: what the player does, frame by frame.
namespace replay {

// One frame's input: the keys down, and what arrives in its yield.
struct FrameInput {
  std::vector<uint8_t> keys;                        // DirectInput key codes held down
  std::vector<std::pair<uint32_t, int32_t>> mouse;  // records (offset, data) in order
  bool focusLost = false;
  bool minimise = false;  // the window is minimised before the frame: nobody sees it from then on
  bool restore = false;   // the minimised window is shown again
  bool close = false;
  uint32_t tick = 16;  // ms the clock advances at its start
};

// The frames of one hold command. The first brings what the commands before it queued (mouse
// records, a lost focus, a close request); the rest only hold the keys. A run is kept once, not
// frame by frame, so that a long script takes no more memory than a short one.
struct Run {
  uint64_t start = 0;  // the script's number of its first frame, from 0
  uint64_t count = 0;
  FrameInput first, rest;
};

struct Script {
  static constexpr uint64_t kMaxFrames = INT32_MAX - 1;  // the game counts frames in 32 bits

  bool fullScreen = false;
  std::vector<Run> runs;
  // The frame after the last one: what the last commands left for it, and a close request,
  // since the script has run out.
  FrameInput tail;

  uint64_t frameCount() const { return runs.empty() ? 0 : runs.back().start + runs.back().count; }
  // The input of frame i (from 0); the tail from frameCount() on.
  const FrameInput& frame(uint64_t i) const;
};

class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, const std::string& message)
      : std::runtime_error("line " + std::to_string(line) + ": " + message), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// Reads a whole script; throws ScriptError for the first bad line.
Script parseScript(std::istream& in);

// The DirectInput code of a key name such as "SPACE" or "NUMPAD8"; -1 when unknown.
int keyCode(const std::string& name);

}  // namespace replay
