// Replay scripts: the input as a script's text, parsed as the replay tool reads one, and its
// frames looked up as the replay does.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  try {
    const replay::Script script = replay::parseScript(in);
    // Where the replay looks up frames: each run's edges and the tail.
    for (const replay::Run& run : script.runs) {
      script.frame(run.start);
      script.frame(run.start + run.count - 1);
    }
    script.frame(script.frameCount());
  } catch (const replay::ScriptError&) {
    // A bad line is reported with its number, the expected outcome for most inputs.
  }
  return 0;
}
