// The game's life on the scripted backend: start-up, the frame loop, the log and shutdown.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <ostream>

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
  EXPECT_TRUE(game.run());  // a normal end: the process's status is 0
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

// The thirteen presentation fields in their order, so that a whole record compares and prints.
using Fields = std::array<uint32_t, 13>;

Fields fieldsOf(const gpu::PresentParameters& p) {
  return {p.BackBufferWidth,
          p.BackBufferHeight,
          p.BackBufferFormat,
          p.BackBufferCount,
          p.MultiSampleType,
          p.SwapEffect,
          p.hDeviceWindow,
          p.Windowed,
          p.EnableAutoDepthStencil,
          p.AutoDepthStencilFormat,
          p.Flags,
          p.FullScreen_RefreshRateInHz,
          p.FullScreen_PresentationInterval};
}

// How the start-up question goes: the answer, or a box that cannot be shown.
struct QuestionRow {
  const char* name;
  bool boxShows;
  platform::Answer answer;
  Flag fullScreen;
  Fields params;
  int frameWidth, frameHeight;
};

// X8R8G8B8 is 22, the copy swap effect that waits for the retrace 4, D32 71.
const Fields kFullScreenParams = {640, 480, 22, 1, 0, 4, 1, 0, 1, 71, 0, 0, 0},
             kWindowedParams = {0, 0, 22, 0, 0, 4, 0, 1, 1, 71, 0, 0, 0};

const QuestionRow kQuestionRows[] = {
    {"YesGoesFullScreenInTheModeOf640x480", true, platform::Answer::Yes, True, kFullScreenParams, 640, 480},
    // Every answer but No is Yes: a box that cannot be shown says why on standard error.
    {"ABoxThatCannotBeShownCountsAsYes", false, platform::Answer::No, True, kFullScreenParams, 640, 480},
    // In a window the back buffer takes the client area: 640x480 less the frame and the caption bar.
    {"NoRunsInAWindowWithTheBackBufferOfItsClientArea", true, platform::Answer::No, False, kWindowedParams, 632, 453},
};

void PrintTo(const QuestionRow& row, std::ostream* out) { *out << row.name; }

class CoreQuestion : public ::testing::TestWithParam<QuestionRow> {};

TEST_P(CoreQuestion, DecidesTheScreenAndEveryFrameWaitsForTheRetrace) {
  const QuestionRow& row = GetParam();
  driver::GameRun game(ZEPHRA_APP_DIR);
  platform::scripted::ScriptedWindows& windows = game.platform().windowSystem;
  windows.answer = row.answer;
  windows.failQuestion = !row.boxShows;
  game.closeAtFrame = 3;
  ::testing::internal::CaptureStderr();
  game.run();
  const std::string errors = ::testing::internal::GetCapturedStderr();
  if (row.boxShows) {
    ASSERT_EQ(windows.questions.size(), 1u);
    EXPECT_EQ(windows.questions[0].text, "Click Yes to go to full screen (Recommended)");
    EXPECT_EQ(windows.questions[0].caption, "Options");
  } else {
    EXPECT_NE(errors.find("the question box cannot be shown"), std::string::npos) << errors;
  }
  EXPECT_EQ(Game_Engine::FullScreen, row.fullScreen);
  EXPECT_EQ(game.window().fullScreen, row.fullScreen == True);
  EXPECT_EQ(fieldsOf(DirectX8_Engine::PresentParams), row.params);
  EXPECT_EQ(game.window().lastFrame.width, row.frameWidth);
  EXPECT_EQ(game.window().lastFrame.height, row.frameHeight);
  EXPECT_EQ(game.framesPresented(), 2);
  EXPECT_EQ(game.window().presentedWithVsync, 2) << "a frame was presented without waiting for the retrace";
  EXPECT_EQ(game.log(), kNormalShutdown);
}

INSTANTIATE_TEST_SUITE_P(Question, CoreQuestion, ::testing::ValuesIn(kQuestionRows),
                         [](const ::testing::TestParamInfo<QuestionRow>& info) {
                           return std::string(info.param.name);
                         });

TEST(Core, FailureInsideTheFrameLeavesOnlyTheTrapLine) {
  driver::GameRun game(ZEPHRA_APP_DIR);
  game.onFrame = [&](int frame) {
    if (frame == 1) game.window().failPresentAt = 2;
  };
  EXPECT_FALSE(game.run());  // through the trap: the process's status is 1
  EXPECT_EQ(game.log(), kTrapOnly);
  EXPECT_EQ(game.framesPresented(), 1);
  // The idle window stayed open until the close request; no shutdown line followed it.
  EXPECT_FALSE(game.window().isOpen());
}

TEST(Core, FailureAtStartUpLeavesOnlyTheTrapLineAndAnIdleWindow) {
  driver::GameRun game(ZEPHRA_APP_DIR);
  game.platform().windowSystem.failSetup = true;
  EXPECT_FALSE(game.run());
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

// The trap's line cannot be written (here Debug.txt became a folder during the run): the run
// ends at once, past the idle window, telling which file could not be written and why.
TEST(Core, ATrapLineThatCannotBeWrittenEndsTheProgram) {
  driver::GameRun game(ZEPHRA_APP_DIR);
  game.onFrame = [&](int frame) {
    if (frame == 1) std::filesystem::create_directory(game.folder() / "Debug.txt");
  };
  game.closeAtFrame = 2;
  try {
    game.run();
    FAIL() << "the run went on";
  } catch (const Game_Engine::LogUnwritable& ended) {
    EXPECT_NE(ended.reason.find("There was a problem in the Main_Loop subroutine"), std::string::npos) << ended.reason;
    EXPECT_NE(ended.reason.find((game.folder() / "Debug.txt").string() + "': Is a directory"), std::string::npos)
        << ended.reason;
  }
  EXPECT_EQ(game.platform().windowSystem.waits, 1);  // the one that activated the window: no idle wait
}

// A shutdown step whose failure line cannot be written ends the program the same way.
TEST(Core, AShutdownFailureLineThatCannotBeWrittenEndsTheProgram) {
  driver::GameRun game(ZEPHRA_APP_DIR);
  game.closeAtFrame = 2;
  int appends = 0;
  game.platform().fileSystem.faultHook = [&](const std::string& op, const std::string&) {
    if (op == "appendLine" && ++appends >= 2) throw platform::Error("injected: the disk is full");
  };
  EXPECT_THROW(game.run(), Game_Engine::LogUnwritable);
  EXPECT_EQ(game.log(), Lines{"Game Loop exit success"});
}

// A log left by an earlier run that cannot be cleared must not pass for this run's: the run ends
// before anything else, and the old log is left as it was.
TEST(Core, ALogThatCannotBeClearedEndsTheProgramAtOnce) {
  driver::GameRun game(ZEPHRA_APP_DIR);
  std::ofstream(game.folder() / "Debug.txt", std::ios::binary) << "Game Loop exit success\r\n";
  game.platform().fileSystem.faultHook = [](const std::string& op, const std::string&) {
    if (op == "remove") throw platform::Error("injected: read-only folder");
  };
  try {
    game.run();
    FAIL() << "the run went on";
  } catch (const Game_Engine::LogUnwritable& ended) {
    EXPECT_NE(ended.reason.find("read-only folder"), std::string::npos) << ended.reason;
  }
  EXPECT_EQ(game.log(), Lines{"Game Loop exit success"});
  EXPECT_EQ(game.framesPresented(), 0);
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

// The 32-bit tick count wraps after 49.7 days; an interval that spans the wrap still closes
// after its 1000 ms, whether the count crosses into the negative integers or back to 0.
struct TickRow {
  const char* name;
  uint32_t start;  // the tick count at start-up
};

const TickRow kTickRows[] = {
    {"FromZero", 0},
    {"AcrossTheSignBit", 0x80000000u - 500},
    {"AcrossTheWrapToZero", 0xFFFFFFFFu - 500},
};

void PrintTo(const TickRow& row, std::ostream* out) { *out << row.name; }

class CoreFps : public ::testing::TestWithParam<TickRow> {};

TEST_P(CoreFps, CountsTheFramesOfEachIntervalOfAtLeastOneSecond) {
  driver::GameRun game(ZEPHRA_APP_DIR);
  game.platform().ticks = GetParam().start;
  game.tickPerFrame = 250;
  std::vector<int32_t> fpsAtFrameStart;
  game.onFrame = [&](int) { fpsAtFrameStart.push_back(Game_Engine::Fps); };
  game.closeAtFrame = 13;
  game.run();
  // Frames 1..4 show 0; each interval closes at the end of its fourth frame (1000 ms).
  EXPECT_EQ(fpsAtFrameStart, (std::vector<int32_t>{0, 0, 0, 0, 4, 4, 4, 4, 4, 4, 4, 4, 4}));
  EXPECT_EQ(Game_Engine::FrameCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Ticks, CoreFps, ::testing::ValuesIn(kTickRows),
                         [](const ::testing::TestParamInfo<TickRow>& info) { return std::string(info.param.name); });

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
