/*
 * Drives the real game on the scripted platform through its onFrame hook, which runs as each frame
 * starts. The hook reports the frame that just finished, then applies the script's input and tick
 * for the frame that is starting. So a frame's state line is written one hook later. The last
 * frame started is reported after run returns, followed by one log line. SoundLog turns the sound
 * system's recorded calls into effect names for each reported frame.
 */
#include "replay.h"

#include <cstdio>
#include <cstring>

#include "driver/game_run.h"
#include "frame_state.h"
#include "platform/input_codes.h"

namespace replay {

namespace {

namespace fs = std::filesystem;
using platform::scripted::ScriptedPlatform;

// The effects restarted since the last look, by name. The calls looked at are dropped from the
// record, which would otherwise grow with every shot of a long replay.
class SoundLog {
 public:
  // calls_ refers to the platform's own record, so take clears that record and not a copy.
  explicit SoundLog(ScriptedPlatform& p) : calls_(p.soundSystem.calls) {}
  std::vector<std::string> take() {
    std::vector<std::string> names;
    for (std::string_view call : calls_) {
      if (call == "laser.wav play") names.push_back("laser");
      if (call == "water splashes.wav play") names.push_back("splash");
    }
    calls_.clear();
    return names;
  }

 private:
  std::vector<std::string_view>& calls_;
};

// Applies a frame's input before its yield.
void apply(ScriptedPlatform& p, const FrameInput& input) {
  // The window changes only when the frame asks to minimise or restore; if both are set, minimise
  // wins.
  if (p.windowSystem.window && (input.minimise || input.restore)) p.windowSystem.window->minimised = input.minimise;
  // Keys are cleared before every frame, so a key is down only in frames whose input lists it.
  std::memset(p.inputSystem.keys, 0, sizeof p.inputSystem.keys);
  for (uint8_t key : input.keys) p.inputSystem.keys[key] = platform::kKeyDown;
  for (const auto& [offset, data] : input.mouse) p.inputSystem.queueMouse(offset, data);
  if (input.focusLost) p.inputSystem.loseFocus();
  if (input.close) ++p.windowSystem.closeRequests;
}

}  // namespace

void run(const Script& script, const fs::path& dataFolder, std::ostream& out,
         const std::optional<fs::path>& framesFolder) {
  driver::GameRun game(dataFolder);
  ScriptedPlatform& p = game.platform();
  p.windowSystem.answer = script.fullScreen ? platform::Answer::Yes : platform::Answer::No;
  // The pointer starts at the window's client origin.
  p.inputSystem.cursor = {100 + platform::scripted::ScriptedWindow::kBorder,
                          80 + platform::scripted::ScriptedWindow::kCaption};
  SoundLog sounds(p);
  int written = 0, saved = 0;
  auto report = [&](int frame) {
    out << frameStateJson(frame, sounds.take()) << '\n';
    written = frame;
    // A bitmap is saved only when the game has presented a frame since the last save, so frames
    // that present nothing write no file.
    if (framesFolder && game.framesPresented() > saved) {
      char name[16];
      std::snprintf(name, sizeof name, "%05d.bmp", frame);
      const platform::Image& frameImage = game.window().lastFrame;
      p.images().saveBmp((*framesFolder / name).string(), frameImage, 0, 0, frameImage.width, frameImage.height);
      saved = game.framesPresented();
    }
  };
  game.onFrame = [&](int frame) {
    // The hook for frame N runs as N starts, so it reports N-1; frame 1 has nothing before it.
    if (frame > 1) report(frame - 1);
    // Game frames count from 1 and script frames from 0.
    const size_t i = size_t(frame - 1);
    const FrameInput& input = script.frame(i);
    apply(p, input);
    game.tickPerFrame = input.tick;
  };
  game.run();
  // The last frame started has no later hook to report it.
  if (written < game.framesStarted()) report(game.framesStarted());
  out << logJson(game.log()) << '\n';
}

}  // namespace replay
