// F12: each frame with it down saves the screen under the lowest free SNAP number at or above
// the counter, never over an existing file; a failed save ends the run through the trap.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "driver/game_run.h"
#include "input/screenshot.h"
#include "platform/input_codes.h"

namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string>;

using platform::DIK_F12;

Names filesIn(const fs::path& folder) {
  Names names;
  if (fs::is_directory(folder))
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

void plant(const fs::path& folder, const Names& names) {
  fs::create_directories(folder);
  for (const std::string& name : names) std::ofstream(folder / name) << "earlier run";
}

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

int32_t le32(const std::string& bytes, size_t at) {
  return int32_t(uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
                 uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24);
}

struct Row {
  const char* name;
  Names planted;                // in Snapshots before the run
  int32_t counter;              // SnapshotCounter set at the start of frame 1
  std::vector<Names> newFiles;  // F12 down in frames 1..n: the files each frame adds
  int32_t counterAfter;
};

const Row kRows[] = {
    {"FirstPressMakesTheFolderAndSnapBmp", {}, 0, {{"SNAP.bmp"}, {"SNAP1.bmp"}, {"SNAP2.bmp"}}, 3},
    {"TakenNamesCostAFrameThenTheNextFreeIsWritten",
     {"SNAP.bmp", "SNAP1.bmp", "SNAP2.bmp", "SNAP3.bmp", "SNAP4.bmp"},
     0,
     {{}, {"SNAP5.bmp"}},
     6},
    {"AGapIsFilledFirst",
     {"SNAP.bmp", "SNAP1.bmp", "SNAP2.bmp", "SNAP4.bmp"},
     0,
     {{}, {"SNAP3.bmp"}, {"SNAP5.bmp"}},
     6},
    {"TheNumberIsNeverCut", {}, 10000, {{"SNAP10000.bmp"}}, 10001},
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class SnapshotRows : public testing::TestWithParam<Row> {};

TEST_P(SnapshotRows, NameTheFilesAsTheCounterSays) {
  const Row& row = GetParam();
  driver::GameRun game(ZEPHRA_APP_DIR);
  const fs::path folder = game.folder() / "Snapshots";
  if (!row.planted.empty()) plant(folder, row.planted);
  Names before = row.planted;
  const int last = int(row.newFiles.size());
  game.onFrame = [&](int frame) {
    if (frame == 1) Game_Engine::SnapshotCounter = row.counter;
    if (frame > 1) {
      const Names now = filesIn(folder);
      Names added;
      for (const std::string& name : now)
        if (!before.count(name)) added.insert(name);
      EXPECT_EQ(added, row.newFiles[size_t(frame - 2)]) << "frame " << frame - 1;
      before = now;
    }
    game.platform().inputSystem.keys[DIK_F12] = frame <= last ? 0x80 : 0;
    if (frame > last) ++game.platform().windowSystem.closeRequests;
  };
  game.run();
  EXPECT_EQ(Game_Engine::SnapshotCounter, row.counterAfter);
  for (const std::string& name : row.planted) EXPECT_EQ(readAll(folder / name), "earlier run") << name;
  EXPECT_EQ(game.log().size(), 7u);
}

INSTANTIATE_TEST_SUITE_P(Snapshots, SnapshotRows, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// A bottom-up or top-down BMP of 24 or 32 bits per pixel, read by hand: width, height and the
// pixels as 0xFFRRGGBB, top row first.
struct Bitmap {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
};

Bitmap readBitmap(const std::string& bmp) {
  Bitmap out;
  if (bmp.size() < 54 || bmp.substr(0, 2) != "BM") return out;
  const int32_t offset = le32(bmp, 10), height = le32(bmp, 22);
  const int bits = uint8_t(bmp[28]) | uint8_t(bmp[29]) << 8;
  out.width = le32(bmp, 18);
  out.height = std::abs(height);
  const size_t bytes = size_t(bits / 8), stride = (size_t(out.width) * bytes + 3) / 4 * 4;
  if ((bits != 24 && bits != 32) || size_t(offset) + stride * size_t(out.height) > bmp.size()) return {};
  for (int y = 0; y < out.height; ++y) {
    const size_t row = size_t(offset) + stride * size_t(height > 0 ? out.height - 1 - y : y);
    for (int x = 0; x < out.width; ++x) {
      const size_t at = row + size_t(x) * bytes;
      out.pixels.push_back(0xFF000000u | uint32_t(uint8_t(bmp[at + 2])) << 16 | uint32_t(uint8_t(bmp[at + 1])) << 8 |
                           uint8_t(bmp[at]));
    }
  }
  return out;
}

struct ScreenRow {
  const char* name;
  platform::Answer answer;
  int width, height;  // the bitmap: the screen's current mode
};

void PrintTo(const ScreenRow& row, std::ostream* out) { *out << row.name; }

class SnapshotScreen : public testing::TestWithParam<ScreenRow> {};

// The picture is what the screen shows in its current mode: in a window the whole desktop (the
// scripted one is 1024 by 768) with the game's last frame at the client area's place, in full
// screen the 640 by 480 mode's picture, which is the last frame alone.
TEST_P(SnapshotScreen, TheBitmapIsTheScreenInItsCurrentMode) {
  const ScreenRow& row = GetParam();
  driver::GameRun game(ZEPHRA_APP_DIR);
  game.platform().windowSystem.answer = row.answer;
  platform::Image shown;
  platform::Point origin;
  game.onFrame = [&](int frame) {
    // Frames 1 and 2 are presented before F12 is seen in frame 3.
    game.platform().inputSystem.keys[DIK_F12] = frame == 3 ? 0x80 : 0;
    if (frame == 3) {
      shown = game.window().lastFrame;
      origin = game.window().clientOrigin();
    }
    if (frame == 4) ++game.platform().windowSystem.closeRequests;
  };
  game.run();
  const Bitmap bitmap = readBitmap(readAll(game.folder() / "Snapshots" / "SNAP.bmp"));
  ASSERT_EQ(bitmap.width, row.width);
  ASSERT_EQ(bitmap.height, row.height);
  ASSERT_GT(shown.width, 0);
  int sceneColours = 0, mismatches = 0;
  for (int y = 0; y < bitmap.height; ++y)
    for (int x = 0; x < bitmap.width; ++x) {
      const int fx = x - origin.x, fy = y - origin.y;
      const bool inFrame = fx >= 0 && fy >= 0 && fx < shown.width && fy < shown.height;
      const uint32_t want = inFrame ? shown.at(fx, fy) | 0xFF000000u : 0xFF000000u;
      const uint32_t got = bitmap.pixels[size_t(y) * size_t(bitmap.width) + size_t(x)];
      if (got != want && ++mismatches <= 5) ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << got;
      if (inFrame && got != 0xFF000000u) ++sceneColours;
    }
  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(sceneColours, shown.width * shown.height / 2) << "the scene is missing from the picture";
}

const ScreenRow kScreenRows[] = {
    {"InAWindowTheDesktop", platform::Answer::No, 1024, 768},
    {"InFullScreenTheModesPicture", platform::Answer::Yes, 640, 480},
};

INSTANTIATE_TEST_SUITE_P(Snapshots, SnapshotScreen, testing::ValuesIn(kScreenRows),
                         [](const testing::TestParamInfo<ScreenRow>& info) { return std::string(info.param.name); });

const std::vector<std::string> kTrapOnly = {"There was a problem in the Main_Loop subroutine"};

TEST(Snapshots, ASnapshotsFileInPlaceOfTheFolderEndsTheRunThroughTheTrap) {
  driver::GameRun game(ZEPHRA_APP_DIR);
  std::ofstream(game.folder() / "Snapshots") << "not a folder";
  game.onFrame = [&](int frame) { game.platform().inputSystem.keys[DIK_F12] = frame >= 2 ? 0x80 : 0; };
  game.run();
  EXPECT_EQ(game.log(), kTrapOnly);
  EXPECT_EQ(readAll(game.folder() / "Snapshots"), "not a folder");
  EXPECT_EQ(Game_Engine::SnapshotCounter, 0);
}

// A picture that cannot be written (here: the process may write no file over 64 KiB, as on a
// full disk) leaves no file at all in the folder, and ends the run through the trap.
TEST(Snapshots, AFailedWriteLeavesNoFileAndEndsTheRunThroughTheTrap) {
  driver::GameRun game(ZEPHRA_APP_DIR);
  const fs::path folder = game.folder() / "Snapshots";
  std::signal(SIGXFSZ, SIG_IGN);  // a refused write, not the end of the process
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  const rlimit small{64 * 1024, limit.rlim_max};
  setrlimit(RLIMIT_FSIZE, &small);
  game.onFrame = [&](int) { game.platform().inputSystem.keys[DIK_F12] = 0x80; };
  game.run();
  setrlimit(RLIMIT_FSIZE, &limit);
  EXPECT_EQ(game.log(), kTrapOnly);
  EXPECT_EQ(filesIn(folder), Names{});
  EXPECT_EQ(Game_Engine::SnapshotCounter, 0);
}

// A link planted where the picture used to be written first, or under a snapshot name, leading
// to a file outside the folder: that file keeps its text, and the picture gets a name of its own.
TEST(Snapshots, LinksPlantedInTheFolderRedirectNothing) {
  driver::GameRun game(ZEPHRA_APP_DIR);
  const fs::path folder = game.folder() / "Snapshots", victim = game.folder() / "notes.txt";
  std::ofstream(victim) << "someone's notes";
  fs::create_directories(folder);
  fs::create_symlink(victim, folder / "SNAP.bmp.partial");
  fs::create_symlink(folder / "nowhere.bmp", folder / "SNAP.bmp");
  game.onFrame = [&](int frame) { game.platform().inputSystem.keys[DIK_F12] = frame <= 3 ? 0x80 : 0; };
  game.closeAtFrame = 4;
  game.run();
  EXPECT_TRUE(readAll(victim) == "someone's notes") << "the file the link led to was written";
  EXPECT_EQ(filesIn(folder), (Names{"SNAP.bmp", "SNAP.bmp.partial", "SNAP1.bmp", "SNAP2.bmp"}));
  EXPECT_TRUE(fs::is_symlink(folder / "SNAP.bmp"));
  EXPECT_EQ(readAll(folder / "SNAP1.bmp").substr(0, 2), "BM");
  EXPECT_EQ(game.log().size(), 7u);
}

}  // namespace
