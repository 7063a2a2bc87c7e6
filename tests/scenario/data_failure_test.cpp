// Every data file of the game missing, cut short or corrupt, each run through the whole game
// on the scripted backend with the real loaders behind it. A picture or a sound effect that
// cannot be loaded ends start-up with the trap line alone; music that cannot be played leaves
// the game running to its normal end, in silence.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "driver/game_run.h"
#include "platform/ffmpeg/media_graph.h"
#include "platform/mixer/mixer.h"
#include "platform/sdl/wave_file.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const Lines kTrap = {"There was a problem in the Main_Loop subroutine"};
const Lines kNormalShutdown = {"Game Loop exit success",       "Game Shutdown success",
                               "DirectShow Shutdown success",  "DirectSound Shutdown success",
                               "DirectInput Shutdown success", "DirectX8 shutdown success",
                               "Unloading of frmMain success"};

enum class Damage { Missing, CutShort, Corrupt };
// Trap: start-up ends with the trap line. Silent: the game runs to its normal end and the
// music graph holds nothing. Music: the game runs to its normal end with the music playing.
enum class Outcome { Trap, Silent, Music };

struct Case {
  const char* file;
  Damage damage;
  Outcome outcome;
};

// The game's data files: all pictures and both sound effects are needed; the music is not.
const char* const kPictures[] = {"Graphics/back.bmp",          "Graphics/front.bmp",
                                 "Graphics/bottom.bmp",        "Graphics/top.bmp",
                                 "Graphics/left.bmp",          "Graphics/right.bmp",
                                 "Graphics/Water Texture.bmp", "Graphics/Ship - Straight.bmp",
                                 "Graphics/Ship - Up 1.bmp",   "Graphics/Ship - Up 2.bmp",
                                 "Graphics/Ship - Down 1.bmp", "Graphics/Ship - Down 2.bmp",
                                 "Graphics/Shot.bmp"};
const char* const kEffects[] = {"Sounds/laser.wav", "Sounds/water splashes.wav"};
const char* const kMusic = "Music/Dusklane - Skulk.mp3";

std::vector<Case> allCases() {
  std::vector<Case> cases;
  for (Damage d : {Damage::Missing, Damage::CutShort, Damage::Corrupt}) {
    for (const char* f : kPictures) cases.push_back({f, d, Outcome::Trap});
    for (const char* f : kEffects) cases.push_back({f, d, Outcome::Trap});
    // The first half of an MP3 is whole frames up to where it was cut: it plays that much.
    cases.push_back({kMusic, d, d == Damage::CutShort ? Outcome::Music : Outcome::Silent});
  }
  return cases;
}

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The same length of bytes that no loader takes for a picture, a sound or music: a fixed
// pseudo-random sequence.
std::string noise(size_t length) {
  std::mt19937 random(12);
  std::string bytes(length, '\0');
  for (char& c : bytes) c = char(random());
  return bytes;
}

// A private data folder: links to the build's data files, but for the damaged one.
class DamagedData {
 public:
  explicit DamagedData(const Case& c) {
    std::random_device random;
    folder_ = fs::temp_directory_path() / ("zephra-damaged-data-" + std::to_string(random()));
    const fs::path source(ZEPHRA_APP_DIR);
    for (const char* sub : {"Graphics", "Sounds", "Music"}) {
      fs::create_directories(folder_ / sub);
      for (const auto& entry : fs::directory_iterator(source / sub))
        fs::create_symlink(entry.path(), folder_ / sub / entry.path().filename());
    }
    const fs::path target = folder_ / c.file;
    const std::string original = readAll(source / c.file);
    fs::remove(target);
    if (c.damage == Damage::Missing) return;
    std::ofstream(target, std::ios::binary)
        << (c.damage == Damage::CutShort ? original.substr(0, original.size() / 2) : noise(original.size()));
  }
  ~DamagedData() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  const fs::path& folder() const { return folder_; }

 private:
  fs::path folder_;
};

void PrintTo(const Case& c, std::ostream* out) {
  static const char* const damages[] = {"missing", "cut short", "corrupt"};
  *out << c.file << ' ' << damages[int(c.damage)];
}

class DataFailure : public testing::TestWithParam<Case> {};

TEST_P(DataFailure, EndsStartUpOrRunsOnAsTheFileAllows) {
  const Case& c = GetParam();
  DamagedData data(c);
  driver::GameRun game(data.folder());
  game.platform().soundSystem.loadFile = [](const fs::path& file) { platform::sdl::loadWave(file); };
  game.platform().mediaSystem.renderFile = [&files = game.platform().fileSystem](const std::string& path) {
    platform::ffmpeg::FfmpegGraph graph(std::make_shared<platform::mixer::PulledMixer>(), files);
    graph.RenderFile(path);
  };
  game.closeAtFrame = 3;
  game.run();
  if (c.outcome == Outcome::Trap) {
    EXPECT_EQ(game.log(), kTrap);
    EXPECT_EQ(game.framesPresented(), 0);
    return;
  }
  EXPECT_EQ(game.log(), kNormalShutdown);
  EXPECT_GT(game.framesPresented(), 0);
  const Lines& media = game.platform().mediaSystem.calls;
  const std::string render = "RenderFile " + game.folder().string() + "\\Music\\Dusklane - Skulk.mp3";
  if (c.outcome == Outcome::Silent)
    EXPECT_EQ(media, (Lines{"CreateFilterGraph", render, "Run"}));
  else
    EXPECT_EQ(media, (Lines{"CreateFilterGraph", render, "put_Volume 0", "put_Balance 0", "put_Rate 1",
                            "put_CurrentPosition 0", "put_Volume 0", "put_Balance 0", "put_Rate 1", "Run"}));
}

std::string caseName(const testing::TestParamInfo<Case>& info) {
  static const char* const damages[] = {"Missing", "CutShort", "Corrupt"};
  std::string name = damages[int(info.param.damage)];
  for (const char* p = info.param.file; *p; ++p)
    if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
  return name.substr(0, name.size() - 3);  // without the extension's letters
}

INSTANTIATE_TEST_SUITE_P(EveryFile, DataFailure, testing::ValuesIn(allCases()), caseName);

}  // namespace
