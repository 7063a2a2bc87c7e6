// The game's sound and music set-up through its whole start-up, on the scripted backend, in a
// private data folder: the real pictures beside fixture sounds and music.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "audio/directshow_engine.h"
#include "audio/directsound.h"
#include "driver/game_run.h"
#include "platform/input_codes.h"
#include "scene/records.h"

using namespace vb;

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const Lines kNormalShutdown = {"Game Loop exit success",       "Game Shutdown success",
                               "DirectShow Shutdown success",  "DirectSound Shutdown success",
                               "DirectInput Shutdown success", "DirectX8 shutdown success",
                               "Unloading of frmMain success"};

// Graphics from the build; Sounds and Music made here (the scripted backend reads only their
// names, so any bytes do).
class DataFolder {
 public:
  explicit DataFolder(bool laser = true, bool music = true) {
    path_ = fs::temp_directory_path() / ("zephra-audio-data-" + std::to_string(::getpid()));
    fs::remove_all(path_);
    fs::create_directories(path_ / "Sounds");
    fs::create_directories(path_ / "Music");
    fs::create_directory_symlink(fs::path(ZEPHRA_APP_DIR) / "Graphics", path_ / "Graphics");
    if (laser) touch("Sounds/laser.wav");
    touch("Sounds/water splashes.wav");
    if (music) touch("Music/Dusklane - Skulk.mp3");
    touch("Music/clip.avi");
  }
  ~DataFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  void touch(const std::string& name) { std::ofstream(path_ / name) << "fixture"; }
  fs::path path_;
};

std::string musicPath(const driver::GameRun& game) { return game.folder().string() + "\\Music\\Dusklane - Skulk.mp3"; }

TEST(Audio, StartUpOpensTheSoundDeviceAndLoadsBothEffects) {
  DataFolder data;
  driver::GameRun game(data.path());
  game.closeAtFrame = 2;
  game.run();
  EXPECT_EQ(game.platform().soundSystem.setup,
            (Lines{"GetDSEnum", "GetGuid 1", "DirectSoundCreate scripted", "SetCooperativeLevel 1 1",
                   "CreateSoundBufferFromFile laser.wav flags 224",
                   "CreateSoundBufferFromFile water splashes.wav flags 224"}));
  EXPECT_EQ(game.log(), kNormalShutdown);
  EXPECT_FALSE(DirectSound::SoundBuffers[0] || DirectSound::SoundBuffers[1] || DirectSound::SoundObject ||
               DirectSound::SoundEnumeration);
}

TEST(Audio, StartUpLoadsAndStartsTheMusicInItsOrder) {
  DataFolder data;
  driver::GameRun game(data.path());
  game.closeAtFrame = 2;
  game.run();
  EXPECT_EQ(game.platform().mediaSystem.calls,
            (Lines{"CreateFilterGraph", "RenderFile " + musicPath(game), "put_Volume 0", "put_Balance 0", "put_Rate 1",
                   "put_CurrentPosition 0",  // LoadMedia
                   "put_Volume 0",           // SetMediaVolume(100)
                   "put_Balance 0",          // SetMediaBalance(0)
                   "put_Rate 1",             // SetMediaRate(100); SetMediaPosition(0, 0, 0, 0) refuses
                   "Run"}));
  EXPECT_EQ(DirectShow_Engine::MediaIsVideo, False);
  EXPECT_EQ(game.log(), kNormalShutdown);
  EXPECT_FALSE(DirectShow_Engine::MediaControl);
}

TEST(Audio, AMissingLaserSoundEndsStartUpWithOnlyTheTrapLine) {
  DataFolder data(/*laser=*/false);
  driver::GameRun game(data.path());
  game.run();
  EXPECT_EQ(game.log(), Lines{"There was a problem in the Main_Loop subroutine"});
  EXPECT_EQ(game.platform().soundSystem.setup.back(), "CreateSoundBufferFromFile laser.wav flags 224");
  EXPECT_EQ(game.platform().mediaSystem.calls, Lines{});  // the music is never reached
}

TEST(Audio, MissingMusicLeavesTheGameRunningInSilence) {
  DataFolder data(/*laser=*/true, /*music=*/false);
  driver::GameRun game(data.path());
  game.closeAtFrame = 3;
  game.run();
  EXPECT_EQ(game.platform().mediaSystem.calls, (Lines{"CreateFilterGraph", "RenderFile " + musicPath(game), "Run"}));
  EXPECT_EQ(game.log(), kNormalShutdown);
}

// A splash as the ship reaches the water in frame 1, a shot fired with Space in frame 2: each
// sound starts again from its beginning, once, in the frame of its event.
TEST(Audio, ASplashAndAShotEachRestartTheirSoundOnce) {
  DataFolder data;
  driver::GameRun game(data.path());
  std::vector<std::string_view>& calls = game.platform().soundSystem.calls;
  std::vector<std::vector<std::string_view>> callsPerFrame;
  game.closeAtFrame = 4;
  game.onFrame = [&](int frame) {
    if (frame > 1) callsPerFrame.push_back(calls);
    calls.clear();
    if (frame == 1) Game_Engine::Player.Y = 0;
    game.platform().inputSystem.keys[platform::DIK_SPACE] = frame == 2 ? 0x80 : 0;
  };
  game.run();
  using Calls = std::vector<std::string_view>;
  ASSERT_EQ(callsPerFrame.size(), 3u);
  EXPECT_EQ(callsPerFrame[0], (Calls{"water splashes.wav position 0", "water splashes.wav play"}));
  EXPECT_EQ(callsPerFrame[1], (Calls{"laser.wav position 0", "laser.wav play"}));
  EXPECT_EQ(callsPerFrame[2], Calls{});
}

// The game plays only its MP3; a video placed in the windowed frmMain takes its client area.
TEST(Audio, AVideoWindowIsOwnedByFrmMainAndFillsItsClientArea) {
  DataFolder data;
  driver::GameRun game(data.path());
  game.closeAtFrame = 3;
  Flag loaded = 0;
  game.onFrame = [&](int frame) {
    if (frame != 2) return;
    game.platform().mediaSystem.calls.clear();
    loaded = DirectShow_Engine::LoadMedia(game.folder().string() + "\\Music\\clip.avi");
  };
  game.run();
  EXPECT_EQ(loaded, True);
  const Lines& calls = game.platform().mediaSystem.calls;
  const Lines window = {
      "put_WindowStyle 100663296", "put_Top 0", "put_Left 0", "put_Width 632", "put_Height 453", "put_Owner 1"};
  EXPECT_NE(std::search(calls.begin(), calls.end(), window.begin(), window.end()), calls.end());
  EXPECT_EQ(DirectShow_Engine::MediaIsVideo, True);
}

}  // namespace
