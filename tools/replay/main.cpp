// zephra-replay SCRIPT [--frames DIR]: plays the game from an input script and prints its
// state after every frame, one JSON object per line.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/error.h"
#include "platform/files.h"
#include "replay.h"
#include "script.h"

// Reads the script file named on the command line and replays it, writing frame states to standard
// output and, with --frames, bitmaps to the given folder, which is created first. Usage errors,
// unreadable files and script errors exit with 2; any other exception exits with 1.
int main(int argc, char** argv) {
  std::optional<std::filesystem::path> frames;
  std::string scriptPath;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--frames" && i + 1 < argc) {
      frames = argv[++i];
    } else if (scriptPath.empty() && !arg.starts_with("--")) {
      scriptPath = arg;
    } else {
      // A second script path, any other option or a --frames with no folder after it ends up here,
      // so the usage message follows.
      scriptPath.clear();
      break;
    }
  }
  if (scriptPath.empty()) {
    std::cerr << "usage: zephra-replay SCRIPT [--frames DIR]\n";
    return 2;
  }
  std::ifstream in(scriptPath);
  if (!in) {
    std::cerr << "zephra-replay: cannot read " << scriptPath << "\n";
    return 2;
  }
  try {
    const replay::Script script = replay::parseScript(in);
    if (frames) std::filesystem::create_directories(*frames);
    replay::run(script, platform::executableFolder(), std::cout, frames);
    return 0;
  } catch (const replay::ScriptError& error) {
    // The error's text already begins with "line N: ", so this prints path:line N: message.
    std::cerr << "zephra-replay: " << scriptPath << ":" << error.what() << "\n";
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "zephra-replay: " << error.what() << "\n";
    return 1;
  }
}
