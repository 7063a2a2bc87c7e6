/*
 * Parses a script line by line into runs of frames. tick sets a value used by later holds, while
 * mouse, focus-lost, minimise, restore and close queue onto a pending input. Each hold makes that
 * pending input the first frame of a new run and then clears it. After the last line, the pending
 * input with close forced on becomes the tail, which every frame past the script gets.
 * Script::frame finds a frame's run by binary search on the runs' starts.
 */
#include "script.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <sstream>

#include "platform/input_codes.h"

namespace replay {

const FrameInput& Script::frame(uint64_t i) const {
  // This finds the first run that starts after i, so only the run before it can hold i. Example:
  // with runs {0,3} and {3,2} and i = 3, after is end(), the previous run starts at 3 and i is its
  // first frame; with i = 5, 5 >= 3+2, so i gets the tail.
  const auto after =
      std::upper_bound(runs.begin(), runs.end(), i, [](uint64_t n, const Run& run) { return n < run.start; });
  if (after == runs.begin()) return tail;
  const Run& run = *std::prev(after);
  if (i >= run.start + run.count) return tail;
  return i == run.start ? run.first : run.rest;
}

int keyCode(const std::string& name) {
  for (const platform::NamedKey& key : platform::kNamedKeys)
    if (name == key.name) return key.code;
  return -1;
}

namespace {

// Rejects trailing characters, overflow and values outside [low, high]; from_chars takes a leading
// minus but not a plus.
int64_t number(const std::string& word, int line, int64_t low, int64_t high) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || value < low || value > high)
    throw ScriptError(line,
                      "'" + word + "' is not a number from " + std::to_string(low) + " to " + std::to_string(high));
  return value;
}

class Parser {
 public:
  Script run(std::istream& in) {
    std::string text;
    // Everything from # on is ignored, and lines count from 1 for error messages.
    for (int line = 1; std::getline(in, text); ++line) command(text.substr(0, text.find('#')), line);
    pending_.tick = tick_;
    // Forced on, so every frame after the script has run out requests a close.
    pending_.close = true;
    script_.tail = pending_;
    return script_;
  }

 private:
  void command(const std::string& text, int line) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty()) return;
    const std::string& verb = words[0];
    if (verb == "answer") return answer(words, line);
    if (verb == "tick") return tick(words, line);
    if (verb == "hold") return hold(words, line);
    if (verb == "mouse") return mouse(words, line);
    // These take no arguments; with any, they fall through to the unknown-command error.
    if (verb == "focus-lost" && words.size() == 1) return void(pending_.focusLost = true);
    if (verb == "minimise" && words.size() == 1) return void(pending_.minimise = true);
    if (verb == "restore" && words.size() == 1) return void(pending_.restore = true);
    if (verb == "close" && words.size() == 1) return void(pending_.close = true);
    // words is not empty, so text has a non-blank character and find_first_not_of cannot return
    // npos.
    throw ScriptError(line, "unknown command '" + text.substr(text.find_first_not_of(" \t")) + "'");
  }

  void answer(const std::vector<std::string>& w, int line) {
    if (w.size() != 2 || (w[1] != "yes" && w[1] != "no")) throw ScriptError(line, "answer takes yes or no");
    // fullScreen holds for the whole replay, so it is refused once any hold has produced frames.
    if (script_.frameCount() > 0) throw ScriptError(line, "the answer must come before the first frame");
    script_.fullScreen = w[1] == "yes";
  }

  void tick(const std::vector<std::string>& w, int line) {
    if (w.size() != 2) throw ScriptError(line, "tick takes one number of milliseconds");
    // Affects only the holds that follow; the upper limit is one day in milliseconds.
    tick_ = uint32_t(number(w[1], line, 0, 86400000));
  }

  void hold(const std::vector<std::string>& w, int line) {
    if (w.size() < 2) throw ScriptError(line, "hold takes a number of frames and the keys held");
    const int64_t count = number(w[1], line, 0, 10000000);
    std::vector<uint8_t> keys;
    for (size_t i = 2; i < w.size(); ++i) {
      const int code = keyCode(w[i]);
      if (code < 0) throw ScriptError(line, "unknown key '" + w[i] + "'");
      keys.push_back(uint8_t(code));
    }
    // A zero-frame hold still checks its keys but adds no run, so the pending input waits for the
    // next hold.
    if (count == 0) return;
    const uint64_t start = script_.frameCount();
    // start is at most kMaxFrames and count at most ten million, so this sum cannot overflow.
    if (start + uint64_t(count) > Script::kMaxFrames)
      throw ScriptError(line, "the script runs past " + std::to_string(Script::kMaxFrames) + " frames");
    // The first frame takes the queued events and the rest start empty; both then get the keys and
    // the current tick.
    Run run{start, uint64_t(count), pending_, FrameInput{}};
    run.first.keys = run.rest.keys = keys;
    run.first.tick = run.rest.tick = tick_;
    script_.runs.push_back(std::move(run));
    pending_ = FrameInput{};
  }

  void mouse(const std::vector<std::string>& w, int line) {
    if (w.size() != 3) throw ScriptError(line, "mouse takes DX and DY");
    const int32_t dx = int32_t(number(w[1], line, INT32_MIN, INT32_MAX));
    const int32_t dy = int32_t(number(w[2], line, INT32_MIN, INT32_MAX));
    // dx goes with offset 0 and dy with offset 4, and a zero move queues no record.
    if (dx != 0) pending_.mouse.emplace_back(0u, dx);
    if (dy != 0) pending_.mouse.emplace_back(4u, dy);
  }

  Script script_;
  FrameInput pending_;
  // Frames advance 16 ms until a tick command changes this.
  uint32_t tick_ = 16;
};

}  // namespace

Script parseScript(std::istream& in) { return Parser().run(in); }

}  // namespace replay
