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
  bool close = false;
  uint32_t tick = 16;  // ms the clock advances at its start
};

struct Script {
  bool fullScreen = false;
  std::vector<FrameInput> frames;
  // The frame after the last one: what the last commands left for it, and a close request,
  // since the script has run out.
  FrameInput tail;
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
