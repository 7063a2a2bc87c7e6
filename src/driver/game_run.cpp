/*
 * Runs the game on the scripted platform in a throwaway folder under the temp directory. It links
 * in whichever data folders exist and installs the platform for the run's lifetime; the destructor
 * uninstalls it and deletes the folder. run hooks the platform's yield to count frames by their
 * Present calls, advance the clock, call onFrame and post a close request at closeAtFrame.
 * runToFrame builds on run to check one frame, and log reads Debug.txt back as CR LF lines.
 */
#include "driver/game_run.h"

#include <fstream>
#include <random>
#include <sstream>

#include "core/debug_log.h"
#include "game/frm_main.h"
#include "platform/error.h"

namespace driver {

namespace fs = std::filesystem;

namespace {

fs::path makePrivateFolder(const std::string& namePrefix) {
  std::random_device random;
  // Up to 100 random names are tried. create_directory returns false when the name is taken, so a
  // clash draws again.
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate = fs::temp_directory_path() / (namePrefix + std::to_string(random()));
    if (fs::create_directory(candidate)) return candidate;
  }
  throw platform::Error("cannot make a private application folder");
}

}  // namespace

GameRun::GameRun(const fs::path& dataFolder, const std::string& namePrefix)
    : folder_(makePrivateFolder(namePrefix)), platform_(folder_) {
  for (const char* name : {"Graphics", "Sounds", "Music"})
    if (fs::exists(dataFolder / name)) fs::create_directory_symlink(fs::absolute(dataFolder / name), folder_ / name);
  platform::install(&platform_);
}

GameRun::~GameRun() {
  platform::install(nullptr);
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

platform::scripted::ScriptedWindow& GameRun::window() {
  if (!platform_.windowSystem.window) throw platform::Error("the game has no window yet");
  return *platform_.windowSystem.window;
}

int GameRun::framesPresented() { return platform_.windowSystem.window ? window().presented : 0; }

bool GameRun::run() {
  platform_.onYield = [this](bool waiting) {
    // A waiting yield means the game is idle, and each one adds a close request so the run ends.
    if (waiting) {
      ++platform_.windowSystem.closeRequests;
      return;
    }
    // The screenshot step yields too; only the first yield of a frame starts it. A frame ends in
    // its Present, shown or, while the window is minimised, let pass unseen.
    const int presented = window().presented + window().presentedUnseen;
    // After frame 3 has presented, presented is 3 and framesStarted_ is 3, so the next yield
    // starts frame 4. Later yields in frame 4 see 3 < 4 and return.
    if (presented < framesStarted_) return;
    framesStarted_ = presented + 1;
    if (framesStarted_ == closeAtFrame) ++platform_.windowSystem.closeRequests;
    if (onFrame) onFrame(framesStarted_);
    platform_.ticks += tickPerFrame;
  };
  return frmMain::Run();
}

void GameRun::runToFrame(int frame, const std::function<void()>& check) {
  bool reached = false;
  closeAtFrame = frame;
  // The hook captures reached and frame by reference, so it is only valid during this call.
  onFrame = [&](int n) {
    if (n != frame) return;
    reached = true;
    check();
  };
  run();
  if (!reached) throw platform::Error("the game ended before frame " + std::to_string(frame));
}

bool GameRun::logExists() const { return fs::exists(folder_ / Game_Engine::LogFileName); }

std::vector<std::string> GameRun::log() const {
  std::ifstream in(folder_ / Game_Engine::LogFileName, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  const std::string text = content.str();
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size()) lines.push_back(text.substr(start));  // an unterminated tail shows up in tests
  return lines;
}

}  // namespace driver
