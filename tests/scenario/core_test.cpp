// The game's life on the scripted backend: start-up, the frame loop, the log and shutdown.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "driver/game_run.h"
#include "game/game_engine.h"
#include "graphics/directx8_engine.h"
#include "platform/error.h"
#include "platform/input_codes.h"

using namespace vb;

namespace {

using Lines = std::vector<std::string>;

const Lines kNormalShutdown = {"Game Loop exit success",       "Game Shutdown success",
                               "DirectShow Shutdown success",  "DirectSound Shutdown success",
                               "DirectInput Shutdown success", "DirectX8 shutdown success",
                               "Unloading of frmMain success"};
const Lines kTrapOnly = {"There was a problem in the Main_Loop subroutine"};

std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Core, CloseRequestEndsWithTheSevenShutdownLines) {
  driver::GameRun game(ZEPHRA_APP_DIR);
  game.closeAtFrame = 3;
  game.run();
  EXPECT_EQ(readBytes(game.folder() / "Debug.txt"),
            "Game Loop exit success\r\nGame Shutdown success\r\nDirectShow Shutdown success\r\n"
            "DirectSound Shutdown success\r\nDirectInput Shutdown success\r\nDirectX8 shutdown success\r\n"
            "Unloading of frmMain success\r\n");
  // The frame in which the close request arrives still finishes, though the window it would
  // be presented to is gone.
  EXPECT_EQ(Game_Engine::FrameCount, 3);
  EXPECT_EQ(game.framesPresented(), 2);
  EXPECT_EQ(game.window().caption, "3D Zephra");
  EXPECT_EQ(game.window().outerWidth, 640);
  EXPECT_EQ(game.window().outerHeight, 480);
  EXPECT_FALSE(game.window().isOpen());
}

TEST(Core, QuestionDecidesWindowOrFullScreen) {
  driver::GameRun game(ZEPHRA_APP_DIR);
  game.platform().windowSystem.answer = platform::Answer::Yes;
  game.closeAtFrame = 2;
  game.run();
  ASSERT_EQ(game.platform().windowSystem.questions.size(), 1u);
  EXPECT_EQ(game.platform().windowSystem.questions[0].text, "Click Yes to go to full screen (Recommended)");
  EXPECT_EQ(game.platform().windowSystem.questions[0].caption, "Options");
  EXPECT_EQ(Game_Engine::FullScreen, True);
  const gpu::PresentParameters& p = DirectX8_Engine::PresentParams;
  EXPECT_EQ(p.BackBufferWidth, 640u);
  EXPECT_EQ(p.BackBufferHeight, 480u);
  EXPECT_EQ(p.BackBufferFormat, gpu::D3DFMT_X8R8G8B8);
  EXPECT_EQ(p.BackBufferCount, 1u);
  EXPECT_EQ(p.Windowed, 0u);
  EXPECT_EQ(p.SwapEffect, gpu::D3DSWAPEFFECT_COPY_VSYNC);
  EXPECT_EQ(p.AutoDepthStencilFormat, gpu::D3DFMT_D32);
  EXPECT_EQ(game.window().lastFrame.width, 640);
  EXPECT_EQ(game.log(), kNormalShutdown);
}

// Every answer but No is Yes: a box that cannot be shown starts the game in full screen and
// says why on standard error.
TEST(Core, AQuestionBoxThatCannotBeShownCountsAsYes) {
  driver::GameRun game(ZEPHRA_APP_DIR);
  game.platform().windowSystem.failQuestion = true;
  game.closeAtFrame = 2;
  ::testing::internal::CaptureStderr();
  game.run();
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("the question box cannot be shown"), std::string::npos) << errors;
  EXPECT_EQ(Game_Engine::FullScreen, True);
  EXPECT_TRUE(game.window().fullScreen);
  EXPECT_EQ(game.framesPresented(), 1);
  EXPECT_EQ(game.log(), kNormalShutdown);
}

TEST(Core, WindowedBackBufferTakesTheClientArea) {
  driver::GameRun game(ZEPHRA_APP_DIR);
  game.closeAtFrame = 2;
  game.run();
  const gpu::PresentParameters& p = DirectX8_Engine::PresentParams;
  EXPECT_EQ(p.BackBufferWidth, 0u);
  EXPECT_EQ(p.BackBufferCount, 0u);
  EXPECT_EQ(p.Windowed, 1u);
  EXPECT_EQ(p.hDeviceWindow, 0u);
  // The client area is the outer 640x480 less the frame and the caption bar.
  EXPECT_EQ(game.window().lastFrame.width, 640 - 2 * 4);
  EXPECT_EQ(game.window().lastFrame.height, 480 - 23 - 4);
}

TEST(Core, FailureInsideTheFrameLeavesOnlyTheTrapLine) {
  driver::GameRun game(ZEPHRA_APP_DIR);
  game.onFrame = [&](int frame) {
    if (frame == 1) game.window().failPresentAt = 2;
  };
  game.run();
  EXPECT_EQ(game.log(), kTrapOnly);
  EXPECT_EQ(game.framesPresented(), 1);
  // The idle window stayed open until the close request; no shutdown line followed it.
  EXPECT_FALSE(game.window().isOpen());
}

TEST(Core, FailureAtStartUpLeavesOnlyTheTrapLineAndAnIdleWindow) {
  driver::GameRun game(ZEPHRA_APP_DIR);
  game.platform().windowSystem.failSetup = true;
  game.run();
  EXPECT_EQ(game.log(), kTrapOnly);
  EXPECT_EQ(game.framesPresented(), 0);
  // The window waited, idle, until it was closed.
  EXPECT_GE(game.platform().windowSystem.waits, 2);
  EXPECT_FALSE(game.window().isOpen());
}

// Each refusal runs in its own process, like every game run.
struct MissingDevice {
  const char* name;
  void (*refuse)(platform::scripted::ScriptedPlatform&);
};

class CoreMissingDevice : public ::testing::TestWithParam<MissingDevice> {};

TEST_P(CoreMissingDevice, EndsStartUpWithTheTrapLine) {
  driver::GameRun game(ZEPHRA_APP_DIR);
  GetParam().refuse(game.platform());
  game.closeAtFrame = 1;  // ends a run that would wrongly go on
  game.run();
  EXPECT_EQ(game.log(), kTrapOnly);
  EXPECT_EQ(game.framesPresented(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, CoreMissingDevice,
    ::testing::Values(MissingDevice{"keyboard", [](auto& p) { p.inputSystem.failKeyboard = true; }},
                      MissingDevice{"mouse", [](auto& p) { p.inputSystem.failMouse = true; }},
                      MissingDevice{"sound", [](auto& p) { p.soundSystem.failDevice = true; }}),
    [](const ::testing::TestParamInfo<MissingDevice>& info) { return std::string(info.param.name); });

TEST(Core, FailedGraphicsStartUpShowsItsMessageLogsOnlyTheGraphicsLineAndEnds) {
  driver::GameRun game(ZEPHRA_APP_DIR);
  game.platform().displaySystem.failDesktopMode = true;
  EXPECT_THROW(game.run(), DirectX8_Engine::EndOfProgram);
  ASSERT_EQ(game.platform().windowSystem.messages.size(), 1u);
  EXPECT_EQ(game.platform().windowSystem.messages[0].text, "DirectX8 couldn't be initialized");
  EXPECT_EQ(game.platform().windowSystem.messages[0].icon, platform::MessageIcon::Error);
  EXPECT_EQ(game.log(), Lines{"DirectX8 shutdown success"});
  EXPECT_EQ(DirectX8_Engine::D3DObject, nullptr);
  EXPECT_EQ(DirectX8_Engine::DXRoot, nullptr);
}

TEST(Core, ShutdownGameFailureWritesItsLineAndTheOthersFollow) {
  driver::GameRun game(ZEPHRA_APP_DIR);
  game.closeAtFrame = 2;
  int appends = 0;
  game.platform().fileSystem.faultHook = [&](const std::string& op, const std::string& path) {
    // The second line written is ShutdownGame's success line.
    if (op == "appendLine" && path.ends_with("\\Debug.txt") && ++appends == 2)
      throw platform::Error("injected: the disk is full");
  };
  game.run();
  Lines expected = kNormalShutdown;
  expected[1] = "Game Shutdown failed";
  EXPECT_EQ(game.log(), expected);
}

TEST(Core, ALogThatCannotBeWrittenEndsTheRunWithoutACrash) {
  driver::GameRun game(ZEPHRA_APP_DIR);
  game.closeAtFrame = 2;
  game.platform().fileSystem.faultHook = [](const std::string& op, const std::string&) {
    if (op == "appendLine") throw platform::Error("injected: read-only folder");
  };
  ::testing::internal::CaptureStderr();
  game.run();
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(game.logExists());
  // The first shutdown line fails, so the trap's line is tried, and both reasons reach stderr.
  EXPECT_NE(said.find("read-only folder"), std::string::npos);
  EXPECT_NE(said.find("There was a problem in the Main_Loop subroutine"), std::string::npos);
  EXPECT_FALSE(game.window().isOpen());
}

// An application folder whose own name holds a backslash, as archives made on Windows leave
// them: the game reads its data and writes its log and snapshots there, and never in the folder
// that the backslash would name if it were a separator.
TEST(Core, AnApplicationFolderNamedWithABackslashIsUsedAsItIs) {
  namespace fs = std::filesystem;
  const fs::path games = fs::temp_directory_path() / ("zephra-games-" + std::to_string(::getpid()));
  driver::GameRun game(ZEPHRA_APP_DIR, games.filename().string() + "\\Zephra-");
  const fs::path elsewhere = games / game.folder().filename().string().substr(games.filename().string().size() + 1);
  fs::create_directories(elsewhere);
  std::ofstream(elsewhere / "Debug.txt") << "someone else's log\n";
  game.onFrame = [&](int frame) { game.platform().inputSystem.keys[platform::DIK_F12] = frame == 2 ? 0x80 : 0; };
  game.closeAtFrame = 3;
  game.run();
  EXPECT_EQ(game.log(), kNormalShutdown);
  EXPECT_TRUE(fs::is_regular_file(game.folder() / "Snapshots" / "SNAP.bmp"));
  EXPECT_EQ(readBytes(elsewhere / "Debug.txt"), "someone else's log\n");
  EXPECT_FALSE(fs::exists(elsewhere / "Snapshots"));
  fs::remove_all(games);
}

TEST(Core, FpsCountsFramesOfEachIntervalOfAtLeastOneSecond) {
  driver::GameRun game(ZEPHRA_APP_DIR);
  game.tickPerFrame = 250;
  std::vector<int32_t> fpsAtFrameStart;
  game.onFrame = [&](int) { fpsAtFrameStart.push_back(Game_Engine::Fps); };
  game.closeAtFrame = 9;
  game.run();
  // Frames 1..4 show 0; the interval closes at the end of the fourth frame (1000 ms).
  EXPECT_EQ(fpsAtFrameStart, (std::vector<int32_t>{0, 0, 0, 0, 4, 4, 4, 4, 4}));
  EXPECT_EQ(Game_Engine::FrameCount, 1);
}

TEST(Core, ClearLogRemovesTheOldLog) {
  driver::GameRun game(ZEPHRA_APP_DIR);
  {
    std::ofstream old(game.folder() / "Debug.txt", std::ios::binary);
    old << "a line from an earlier run\r\n";
  }
  bool emptyDuringRun = false;
  game.onFrame = [&](int) { emptyDuringRun = std::filesystem::file_size(game.folder() / "Debug.txt") == 0; };
  game.closeAtFrame = 1;
  game.run();
  EXPECT_TRUE(emptyDuringRun);
  EXPECT_EQ(game.log(), kNormalShutdown);
}

TEST(Core, WithoutAnOldLogNoFileExistsUntilTheFirstLine) {
  driver::GameRun game(ZEPHRA_APP_DIR);
  bool existedDuringRun = true;
  game.onFrame = [&](int) { existedDuringRun = game.logExists(); };
  game.closeAtFrame = 1;
  game.run();
  EXPECT_FALSE(existedDuringRun);
}

}  // namespace
