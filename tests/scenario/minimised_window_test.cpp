// A window nobody can see costs no drawing: the game's frames run on exactly as before (the same
// state, log and sounds frame for frame), none is rasterized or shown, and the first frame after
// the window shows again is the picture a window seen all along shows.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/game_run.h"
#include "graphics/directx8_engine.h"
#include "replay.h"
#include "script.h"

namespace {

namespace fs = std::filesystem;

// Climbing, turning, firing and the camera turning: every frame differs from the one before.
constexpr const char* kSeen = "hold 20 UP SPACE NUMPAD7\nhold 30 A SPACE NUMPAD7\nhold 20 DOWN SPACE\n";
constexpr const char* kMinimised =
    "hold 20 UP SPACE NUMPAD7\nminimise\nhold 30 A SPACE NUMPAD7\nrestore\nhold 20 DOWN SPACE\n";
constexpr int kFirstUnseen = 21, kLastUnseen = 50;

fs::path freshFolder(const std::string& name) {
  const fs::path folder = fs::path(::testing::TempDir()) / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// The seen run comes from the replay program, since a process runs the game once.
std::string seenRun(const fs::path& frames) {
  const fs::path script = fs::path(::testing::TempDir()) / "seen.txt";
  std::ofstream(script) << kSeen;
  std::string text;
  const std::string command =
      std::string(ZEPHRA_APP_DIR) + "/zephra-replay " + script.string() + " --frames " + frames.string();
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[4096];
  for (size_t n; pipe && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  EXPECT_EQ(pipe ? pclose(pipe) : -1, 0);
  return text;
}

std::string bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(MinimisedWindow, TheGameRunsOnAsSeenAndShowsTheRightPictureAtOnce) {
  const fs::path seenFrames = freshFolder("seen-frames"), minimisedFrames = freshFolder("minimised-frames");
  const std::string seen = seenRun(seenFrames);
  std::istringstream script(kMinimised);
  std::ostringstream minimised;
  replay::run(replay::parseScript(script), ZEPHRA_APP_DIR, minimised, minimisedFrames);
  EXPECT_EQ(minimised.str(), seen);

  int shown = 0;
  for (const auto& entry : fs::directory_iterator(seenFrames)) {
    const int frame = std::stoi(entry.path().stem().string());
    const fs::path other = minimisedFrames / entry.path().filename();
    if (frame >= kFirstUnseen && frame <= kLastUnseen) {
      EXPECT_FALSE(fs::exists(other)) << "frame " << frame << " was shown while minimised";
      continue;
    }
    ++shown;
    ASSERT_TRUE(fs::exists(other)) << "frame " << frame << " was not shown";
    EXPECT_EQ(bytes(other), bytes(entry.path())) << "frame " << frame << " differs";
  }
  EXPECT_EQ(shown, 40);
}

TEST(MinimisedWindow, NoFrameIsDrawnWhileNobodyCanSeeTheWindow) {
  driver::GameRun game(ZEPHRA_APP_DIR);
  std::vector<uint64_t> drawnBefore(1);  // frames drawn before frame n starts, at [n]
  game.onFrame = [&](int frame) {
    drawnBefore.push_back(DirectX8_Engine::D3DDevice ? DirectX8_Engine::D3DDevice->framesDrawn() : 0);
    if (frame == 10 || frame == 30) game.window().minimised = frame == 10;
  };
  game.closeAtFrame = 40;
  ASSERT_TRUE(game.run());
  ASSERT_EQ(drawnBefore.size(), 41u);
  EXPECT_GT(drawnBefore[10], 0u);
  EXPECT_EQ(drawnBefore[30], drawnBefore[10]);
  EXPECT_EQ(drawnBefore[40] - drawnBefore[30], 10u);
  EXPECT_EQ(game.window().presentedUnseen, 20);
  // Shown: frames 1 to 9 and 30 to 39 (the close request ends frame 40 before its Present).
  EXPECT_EQ(game.framesPresented(), 19);
}

}  // namespace
