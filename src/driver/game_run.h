#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/scripted/scripted_platform.h"

// Runs the whole game in this process on the scripted backend, in a private application
// folder that holds links to the real data folders. One run per process: the game's module
// state starts zero-filled once.
namespace driver {

class GameRun {
 public:
  // dataFolder: where Graphics, Sounds and Music are (the build's application folder). The
  // private folder's name is namePrefix followed by a random number.
  explicit GameRun(const std::filesystem::path& dataFolder, const std::string& namePrefix = "zephra-run-");
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  // Called at the start of frame n (from 1), before the clock advances and the frame's yield
  // dispatches events.
  std::function<void(int frame)> onFrame;
  // A close request arrives in the yield of this frame, which still completes (0: never).
  int closeAtFrame = 0;
  // Milliseconds the clock advances at the start of every frame.
  uint32_t tickPerFrame = 16;

  // Runs frmMain to its end. An idle window (after a failure) is closed at once.
  void run();
  // Runs the game with a close request in frame n and calls check at that frame's start;
  // throws platform::Error when the game ends before frame n.
  void runToFrame(int frame, const std::function<void()>& check);

  platform::scripted::ScriptedPlatform& platform() { return platform_; }
  platform::scripted::ScriptedWindow& window();
  const std::filesystem::path& folder() const { return folder_; }
  // The lines of Debug.txt, without their CR LF; empty when there is no log.
  std::vector<std::string> log() const;
  bool logExists() const;
  int framesPresented();
  int framesStarted() const { return framesStarted_; }

 private:
  std::filesystem::path folder_;
  platform::scripted::ScriptedPlatform platform_;
  int framesStarted_ = 0;
};

}  // namespace driver
