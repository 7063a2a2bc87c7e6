// F12: each frame with it down saves the screen under the lowest free SNAP number at or above
// the counter, never over an existing file; a failed save ends the run through the trap.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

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

// In a window the picture is the whole desktop (the scripted one is 1024 by 768).
TEST(Snapshots, TheBitmapHasTheDesktopsSize) {
  driver::GameRun game(ZEPHRA_APP_DIR);
  game.onFrame = [&](int frame) {
    game.platform().inputSystem.keys[DIK_F12] = frame == 1 ? 0x80 : 0;
    if (frame == 2) ++game.platform().windowSystem.closeRequests;
  };
  game.run();
  const std::string bmp = readAll(game.folder() / "Snapshots" / "SNAP.bmp");
  ASSERT_GE(bmp.size(), 26u);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(le32(bmp, 18), 1024);
  EXPECT_EQ(std::abs(le32(bmp, 22)), 768);
}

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

// A picture that cannot be written leaves no file under a snapshot name, and no partial file.
TEST(Snapshots, AFailedWriteLeavesNoFileAndEndsTheRunThroughTheTrap) {
  driver::GameRun game(ZEPHRA_APP_DIR);
  const fs::path folder = game.folder() / "Snapshots";
  // A folder where the picture would be written makes the write itself fail.
  fs::create_directories(folder / "SNAP.bmp.partial" / "in the way");
  game.onFrame = [&](int) { game.platform().inputSystem.keys[DIK_F12] = 0x80; };
  game.run();
  EXPECT_EQ(game.log(), kTrapOnly);
  EXPECT_EQ(filesIn(folder), Names{"SNAP.bmp.partial"});
  EXPECT_EQ(Game_Engine::SnapshotCounter, 0);
}

}  // namespace
