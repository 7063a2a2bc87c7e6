// The music module's operations, recorded by the scripted media backend: every clamp, the
// extension test, the result flags and what a failing step leaves behind.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>

#include "audio/directshow_engine.h"
#include "audio_fixtures.h"
#include "game/game_engine.h"
#include "platform/scripted/scripted_platform.h"

namespace {

using namespace DirectShow_Engine;
using Calls = std::vector<std::string>;

// The fixture installs the scripted platform before each test, so every media call is recorded in
// platform_.mediaSystem.calls. It also resets the module's globals: the five interfaces, both
// video flags and the full-screen size. That way a graph loaded by one test never reaches the
// next.
class MediaModule : public testing::Test {
 protected:
  void SetUp() override {
    platform::install(&platform_);
    MediaControl.reset();
    MediaPosition.reset();
    MediaEvent.reset();
    AudioControl.reset();
    VideoWindow.reset();
    // Both flags start False here, so tests that expect True, such as VideoPlaying after
    // PlayMedia, can only pass if the module set it.
    MediaIsVideo = False;
    VideoPlaying = False;
    Game_Engine::FullScreen = True;
    // The video test expects put_Width 640 and put_Height 480, which come from these two values.
    Game_Engine::FullScreenWidth = 640;
    Game_Engine::FullScreenHeight = 480;
  }
  void TearDown() override {
    // SetUp releases whatever interfaces the test left while the scripted platform is still
    // installed, and only then is the platform removed.
    SetUp();
    platform::install(nullptr);
  }
  // A path the game would form: the application folder and a name with a backslash.
  std::string file(const std::string& name) {
    // The file must exist, since a missing file fails at RenderFile, but its bytes are never read.
    // The returned path joins the folder and name with a backslash, for example
    // "/tmp/zephra-audio-12" + "\\music.mp3", as the game forms it.
    audio_fixtures::writeFile(folder_ / name, "scripted media reads nothing");
    return folder_.path().string() + "\\" + name;
  }
  // Loads a present MP3 and forgets the calls that made it.
  void loadMusic() {
    // An ASSERT inside a void helper returns only from the helper. The calling test goes on and
    // fails at its own checks.
    ASSERT_EQ(LoadMedia(file("music.mp3")), True);
    // Clearing here leaves only the calls made by the operation under test, so cases can compare
    // exact lists.
    calls().clear();
  }
  Calls& calls() { return platform_.mediaSystem.calls; }

  // folder_ is declared before platform_, so it is built first and platform_ receives its path; it
  // is also destroyed after platform_.
  audio_fixtures::TempFolder folder_;
  platform::scripted::ScriptedPlatform platform_{folder_.path()};
};

// Volume in percent maps linearly onto hundredths of a decibel (100 is 0, 0 is -10000), balance
// scales by a hundred, rate is a percentage of at most 226 and a rate of 0 is passed on and refused;
// each clamps its argument first.
struct SettingCase {
  // The name doubles as the gtest case name, so it must be a valid identifier.
  const char* name;
  // Each setter is a captureless lambda, so it converts to a plain function pointer and the table
  // can be a constant array.
  Flag (*set)();
  std::string call;
  Flag result;
};

// Worked values: volume 50 gives (50 - 100) * 100 = -5000, balance 37 gives 37 * 100 = 3700, and
// rate 50 gives 50 / 100 = 0.5. Arguments outside a range are clamped before the conversion, so
// 150 acts as 100 and -1 acts as 0.
const SettingCase kSettings[] = {
    {"VolumeAbove100ClampsTo100", [] { return SetMediaVolume(150); }, "put_Volume 0", True},
    {"Volume100IsFull", [] { return SetMediaVolume(100); }, "put_Volume 0", True},
    {"Volume50IsMinus50Decibels", [] { return SetMediaVolume(50); }, "put_Volume -5000", True},
    {"Volume1IsMinus99Decibels", [] { return SetMediaVolume(1); }, "put_Volume -9900", True},
    {"Volume0IsSilence", [] { return SetMediaVolume(0); }, "put_Volume -10000", True},
    {"VolumeBelow0ClampsTo0", [] { return SetMediaVolume(-5); }, "put_Volume -10000", True},
    {"BalanceAbove100ClampsTo100", [] { return SetMediaBalance(250); }, "put_Balance 10000", True},
    {"BalanceBelowMinus100ClampsToMinus100", [] { return SetMediaBalance(-250); }, "put_Balance -10000", True},
    {"Balance0IsCentred", [] { return SetMediaBalance(0); }, "put_Balance 0", True},
    {"Balance37ScalesByAHundred", [] { return SetMediaBalance(37); }, "put_Balance 3700", True},
    {"BalanceMinus100IsFullLeft", [] { return SetMediaBalance(-100); }, "put_Balance -10000", True},
    {"RateAbove226ClampsTo226", [] { return SetMediaRate(300); }, "put_Rate 2.26", True},
    {"Rate226IsTheLimit", [] { return SetMediaRate(226); }, "put_Rate 2.26", True},
    {"Rate50IsHalfSpeed", [] { return SetMediaRate(50); }, "put_Rate 0.5", True},
    {"Rate100IsNormalSpeed", [] { return SetMediaRate(100); }, "put_Rate 1", True},
    {"Rate0IsPassedOnAndRefused", [] { return SetMediaRate(0); }, "put_Rate 0", False},
    {"RateBelow0IsPassedOnAsZeroAndRefused", [] { return SetMediaRate(-1); }, "put_Rate 0", False},
};

// Without this, gtest would print the struct as raw bytes in failure messages; it prints the case
// name instead.
void PrintTo(const SettingCase& c, std::ostream* out) { *out << c.name; }

class Setting : public MediaModule, public testing::WithParamInterface<SettingCase> {};
// The music is loaded first so the interfaces exist. Exactly one call is expected, so a setter
// must make no call other than its own.
TEST_P(Setting, ClampsThenPassesTheGraphItsUnits) {
  loadMusic();
  EXPECT_EQ(GetParam().set(), GetParam().result);
  EXPECT_EQ(calls(), Calls{GetParam().call});
}
INSTANTIATE_TEST_SUITE_P(Media, Setting, testing::ValuesIn(kSettings),
                         [](const testing::TestParamInfo<SettingCase>& info) { return std::string(info.param.name); });

// A requested time is given as hours, minutes, seconds and milliseconds and compared with stopTime
// in seconds. When accepted, position is the seconds later read back from the interface.
struct PositionCase {
  std::string name;
  int32_t hours, minutes, seconds;
  float milliseconds;
  double stopTime;
  Flag result;
  double position;  // put_CurrentPosition's argument when set
};
void PrintTo(const PositionCase& c, std::ostream* out) { *out << c.name; }

class Position : public MediaModule, public testing::WithParamInterface<PositionCase> {};
TEST_P(Position, NormalisesAndComparesWithTheStopTime) {
  const PositionCase& c = GetParam();
  // The stop time is set before the load, so the loaded graph reports it.
  platform_.mediaSystem.stopTime = c.stopTime;
  loadMusic();
  EXPECT_EQ(SetMediaPosition(c.hours, c.minutes, c.seconds, c.milliseconds), c.result);
  // When accepted, the single recorded call must start with "put_CurrentPosition ". Its printed
  // number is not compared as text; the value is checked instead through get_CurrentPosition with
  // double tolerance.
  if (c.result == True) {
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0].rfind("put_CurrentPosition ", 0), 0u);
    EXPECT_DOUBLE_EQ(MediaPosition->get_CurrentPosition(), c.position);
  } else {
    // When refused, there is no call, and the position remains the 0 set during loading (that call
    // was cleared from the list).
    EXPECT_EQ(calls(), Calls{});
    EXPECT_EQ(MediaPosition->get_CurrentPosition(), 0.0);
  }
}
// Worked: 61 minutes keeps 61 % 60 = 1 minute, or 60 s. 75 s gives 15 s, and 1500 ms gives 500 ms
// = 0.5 s. For 1 min and -5 s, C++ % keeps the sign, giving 60 - 5 = 55. 1 s and -1500 ms gives 1
// - 0.5 = 0.5. 3 min equals the stop time of 180 and is refused. 596524 h * 3600 = 2147486400,
// which exceeds the 32-bit maximum of 2147483647, so that case fails.
INSTANTIATE_TEST_SUITE_P(
    Media, Position,
    testing::Values(PositionCase{"ZeroIsRefused", 0, 0, 0, 0, 180, False, 0},
                    PositionCase{"MinutesWrapAt60", 0, 61, 0, 0, 180, True, 60},
                    PositionCase{"SecondsWrapAt60", 0, 0, 75, 0, 180, True, 15},
                    PositionCase{"MillisecondsWrapAt1000", 0, 0, 0, 1500, 180, True, 0.5},
                    PositionCase{"FractionOfAMillisecondKept", 0, 0, 0, 1500.25f, 180, True, 0.50025},
                    // 999.7 rounds to 1000, which wraps to 0, and the fraction 0.7 stays.
                    PositionCase{"RoundingUpWrapsButKeepsTheFraction", 0, 0, 1, 999.7f, 180, True,
                                 1 + (0 + double(999.7f - 999.0f)) * 0.001},
                    PositionCase{"HoursAreNotReduced", 2, 0, 0, 0, 10000, True, 7200},
                    PositionCase{"NegativeRemaindersKeepTheirSign", 0, 1, -5, 0, 180, True, 55},
                    PositionCase{"NegativeMillisecondsWrapWithTheirSign", 0, 0, 1, -1500, 180, True, 0.5},
                    PositionCase{"NegativeIsRefused", 0, 0, -5, 0, 180, False, 0},
                    PositionCase{"AtTheStopTimeIsRefused", 0, 3, 0, 0, 180, False, 0},
                    PositionCase{"BeyondTheStopTimeIsRefused", 1, 0, 0, 0, 180, False, 0},
                    PositionCase{"JustBelowTheStopTimeIsSet", 0, 2, 59, 999, 180, True, 179.999},
                    // 60 and 60.000001 are the same 32-bit float.
                    PositionCase{"EqualAtSinglePrecisionIsRefused", 0, 1, 0, 0, 60.000001, False, 0},
                    PositionCase{"HoursOverflowIsAFailure", 596524, 0, 0, 0, 1e10, False, 0}),
    [](const testing::TestParamInfo<PositionCase>& info) { return info.param.name; });

// In each case, result is LoadMedia's flag and video is MediaIsVideo after the call.
struct ExtensionCase {
  std::string name;
  std::string file;
  Flag result;
  Flag video;  // MediaIsVideo afterwards; it starts at -1
};
void PrintTo(const ExtensionCase& c, std::ostream* out) { *out << c.name; }

class Extension : public MediaModule, public testing::WithParamInterface<ExtensionCase> {};
TEST_P(Extension, DecidesTheKindOfGraphOrRefusesBeforeMakingOne) {
  const ExtensionCase& c = GetParam();
  // The flag is set True first. A refusal leaves it untouched (still True), while an accepted MP3
  // must actively clear it to False.
  MediaIsVideo = True;
  // Names shorter than four characters, "a.b" and "mp3", go to LoadMedia bare and no file is
  // written. Every other name is written in the folder and given as a full path.
  const std::string path = c.file.size() < 4 ? c.file : file(c.file);
  EXPECT_EQ(LoadMedia(path), c.result);
  EXPECT_EQ(MediaIsVideo, c.video);
  // A refused name must be turned away before CreateFilterGraph, so nothing is recorded.
  if (c.result == False) {
    EXPECT_EQ(calls(), Calls{});
  }
}
INSTANTIATE_TEST_SUITE_P(Media, Extension,
                         testing::Values(ExtensionCase{"Mp3", "song.mp3", True, False},
                                         ExtensionCase{"UpperCaseMp3Refused", "MUSIC.MP3", False, True},
                                         ExtensionCase{"MixedCaseRefused", "music.Mp3", False, True},
                                         ExtensionCase{"ShortPathRefused", "a.b", False, True},
                                         ExtensionCase{"ThreeLettersRefused", "mp3", False, True},
                                         ExtensionCase{"Mpeg", "clip.mpeg", True, True},
                                         ExtensionCase{"Mpg", "clip.mpg", True, True},
                                         ExtensionCase{"Avi", "clip.avi", True, True},
                                         ExtensionCase{"Mov", "clip.mov", True, True},
                                         ExtensionCase{"UpperCaseVideoRefused", "clip.AVI", False, True},
                                         ExtensionCase{"WaveRefused", "sound.wav", False, True},
                                         ExtensionCase{"TrailingBlankRefused", "song.mp3 ", False, True}),
                         [](const testing::TestParamInfo<ExtensionCase>& info) { return info.param.name; });

// The graph is created and the file rendered, then volume, balance, rate and position get their
// defaults. An audio graph obtains no video window.
TEST_F(MediaModule, AnMp3GraphIsBuiltInTheStepsOrder) {
  const std::string path = file("music.mp3");
  EXPECT_EQ(LoadMedia(path), True);
  EXPECT_EQ(calls(), (Calls{"CreateFilterGraph", "RenderFile " + path, "put_Volume 0", "put_Balance 0", "put_Rate 1",
                            "put_CurrentPosition 0"}));
  EXPECT_TRUE(MediaControl && AudioControl && MediaEvent && MediaPosition);
  EXPECT_FALSE(VideoWindow);
}

// A video graph inserts window style, placement, size and owner between balance and rate. The size
// is the full-screen size from SetUp, and PlayMedia then marks the video as playing.
TEST_F(MediaModule, AVideoGraphPlacesItsWindowAtFullScreenSize) {
  const std::string path = file("clip.mpeg");
  EXPECT_EQ(LoadMedia(path), True);
  EXPECT_EQ(calls(), (Calls{"CreateFilterGraph", "RenderFile " + path, "put_Volume 0", "put_Balance 0",
                            "put_WindowStyle 100663296", "put_Top 0", "put_Left 0", "put_Width 640", "put_Height 480",
                            "put_Owner 0", "put_Rate 1", "put_CurrentPosition 0"}));
  EXPECT_TRUE(VideoWindow);
  EXPECT_EQ(PlayMedia(), True);
  EXPECT_EQ(VideoPlaying, True);
}

// RenderFile fails, yet MediaControl is kept while the audio and position interfaces are never
// obtained. Afterwards each setter fails without recording a call, but PlayMedia still runs the
// empty graph and reports True.
TEST_F(MediaModule, AMissingFileFailsAtRenderAndLeavesTheEmptyGraphHeld) {
  const std::string path = folder_.path().string() + "\\missing.mp3";
  EXPECT_EQ(LoadMedia(path), False);
  EXPECT_EQ(calls(), (Calls{"CreateFilterGraph", "RenderFile " + path}));
  EXPECT_TRUE(MediaControl);
  EXPECT_FALSE(AudioControl);
  EXPECT_FALSE(MediaPosition);
  // The start-up sequence goes on: everything fails inside but the run of the empty graph.
  EXPECT_EQ(SetMediaVolume(100), False);
  EXPECT_EQ(SetMediaBalance(0), False);
  EXPECT_EQ(SetMediaRate(100), False);
  EXPECT_EQ(SetMediaPosition(0, 0, 0, 0), False);
  EXPECT_EQ(PlayMedia(), True);
  EXPECT_EQ(calls(), (Calls{"CreateFilterGraph", "RenderFile " + path, "Run"}));
}

// With no graph loaded, every operation returns False and records no call.
TEST_F(MediaModule, NothingLoadedMeansEveryOperationFails) {
  EXPECT_EQ(PlayMedia(), False);
  EXPECT_EQ(StopMedia(), False);
  EXPECT_EQ(StopAndRewindMedia(), False);
  EXPECT_EQ(RewindMediaAtEnd(), False);
  EXPECT_EQ(CheckMediaLoop(), False);
  EXPECT_EQ(calls(), Calls{});
}

// After a video has played, a stop and rewind issues Stop, then a rewind to 0, and clears both
// VideoPlaying and MediaIsVideo.
TEST_F(MediaModule, StopAndRewindClearsTheVideoFlags) {
  LoadMedia(file("clip.avi"));
  PlayMedia();
  calls().clear();
  EXPECT_EQ(StopAndRewindMedia(), True);
  EXPECT_EQ(VideoPlaying, False);
  EXPECT_EQ(MediaIsVideo, False);
  EXPECT_EQ(calls(), (Calls{"Stop", "put_CurrentPosition 0"}));
}

// At position 100, before the end, RewindMediaAtEnd returns True without any call. At 180, treated
// here as the end, CheckMediaLoop rewinds to 0 without stopping.
TEST_F(MediaModule, RewindAtEndOnlyAtOrAfterTheStopTime) {
  loadMusic();
  // Calling the interface directly is recorded too, which is why the list is cleared after each
  // placement.
  MediaPosition->put_CurrentPosition(100);
  calls().clear();
  EXPECT_EQ(RewindMediaAtEnd(), True);
  EXPECT_EQ(calls(), Calls{});
  MediaPosition->put_CurrentPosition(180);
  calls().clear();
  EXPECT_EQ(CheckMediaLoop(), True);
  EXPECT_EQ(calls(), Calls{"put_CurrentPosition 0"});  // rewound, still running: no Stop
}

// After a video load, shutdown releases all five interfaces. It writes a single CRLF-ended line to
// Debug.txt in the application folder.
TEST_F(MediaModule, ShutdownReleasesEveryInterfaceAndLogs) {
  LoadMedia(file("clip.mov"));
  ShutdownDirectShow();
  EXPECT_FALSE(MediaControl || MediaPosition || MediaEvent || AudioControl || VideoWindow);
  std::ifstream log(folder_ / "Debug.txt", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(log), {}), "DirectShow Shutdown success\r\n");
}

}  // namespace
