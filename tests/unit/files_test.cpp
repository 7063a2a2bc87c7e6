// The files layer: how the game's paths (the application folder, then names beginning with a
// backslash) map onto this system's files.
#include "platform/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/error.h"

namespace {

namespace fs = std::filesystem;

struct Mapping {
  std::string name, folder, gamePath, native;
};

class NativePath : public testing::TestWithParam<Mapping> {};

TEST_P(NativePath, TranslatesOnlyTheSeparatorsAppendedToTheFolder) {
  const Mapping& m = GetParam();
  EXPECT_EQ(platform::FileSystem(m.folder).native(m.gamePath).string(), m.native);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NativePath,
    testing::Values(
        Mapping{"PlainFolder", "/a/plain", "/a/plain\\Graphics\\Water Texture.bmp",
                "/a/plain/Graphics/Water Texture.bmp"},
        Mapping{"TrailingSeparatorDropped", "/a/plain/", "/a/plain\\Debug.txt", "/a/plain/Debug.txt"},
        Mapping{"BackslashFolderLog", "/a/Games\\Zephra", "/a/Games\\Zephra\\Debug.txt", "/a/Games\\Zephra/Debug.txt"},
        Mapping{"BackslashFolderSubfolder", "/a/Games\\Zephra", "/a/Games\\Zephra\\Snapshots\\",
                "/a/Games\\Zephra/Snapshots/"},
        Mapping{"TheFolderItself", "/a/Games\\Zephra", "/a/Games\\Zephra", "/a/Games\\Zephra"},
        // Not below the folder: a file of this system, taken as it is.
        Mapping{"ASiblingFolderIsNotTheFolder", "/a/Games\\Zephra", "/a/Games\\Zephra2\\x", "/a/Games\\Zephra2\\x"},
        Mapping{"APathOfThisSystem", "/a/Games\\Zephra", "/tmp/odd\\name.wav", "/tmp/odd\\name.wav"}),
    [](const testing::TestParamInfo<Mapping>& info) { return info.param.name; });

// An installed game: the game forms every name from the folder it writes in, and its data is
// read from the install.
struct DataMapping {
  std::string name, gamePath, native;
};

class InstalledGame : public testing::TestWithParam<DataMapping> {};

TEST_P(InstalledGame, FindsTheDataInTheInstallAndWritesInThePlayersFolder) {
  const platform::FileSystem files("/home/p/.local/share/zephra", "/usr/share/games/zephra/");
  EXPECT_EQ(files.native(GetParam().gamePath).string(), GetParam().native);
}

INSTANTIATE_TEST_SUITE_P(
    Table, InstalledGame,
    testing::Values(DataMapping{"Picture", "/home/p/.local/share/zephra\\Graphics\\Ship - Up 1.bmp",
                                "/usr/share/games/zephra/Graphics/Ship - Up 1.bmp"},
                    DataMapping{"Sound", "/home/p/.local/share/zephra\\Sounds\\laser.wav",
                                "/usr/share/games/zephra/Sounds/laser.wav"},
                    DataMapping{"Music", "/home/p/.local/share/zephra\\Music\\Dusklane - Skulk.mp3",
                                "/usr/share/games/zephra/Music/Dusklane - Skulk.mp3"},
                    DataMapping{"Log", "/home/p/.local/share/zephra\\Debug.txt",
                                "/home/p/.local/share/zephra/Debug.txt"},
                    DataMapping{"Snapshot", "/home/p/.local/share/zephra\\Snapshots\\SNAP.bmp",
                                "/home/p/.local/share/zephra/Snapshots/SNAP.bmp"},
                    DataMapping{"SnapshotFolder", "/home/p/.local/share/zephra\\Snapshots\\",
                                "/home/p/.local/share/zephra/Snapshots/"},
                    // Only those three folders, by their exact names.
                    DataMapping{"FileNamedLikeAFolder", "/home/p/.local/share/zephra\\Graphics",
                                "/home/p/.local/share/zephra/Graphics"},
                    DataMapping{"LongerName", "/home/p/.local/share/zephra\\Graphics2\\a.bmp",
                                "/home/p/.local/share/zephra/Graphics2/a.bmp"},
                    DataMapping{"OtherCase", "/home/p/.local/share/zephra\\graphics\\a.bmp",
                                "/home/p/.local/share/zephra/graphics/a.bmp"},
                    DataMapping{"TheFolderItself", "/home/p/.local/share/zephra", "/home/p/.local/share/zephra"}),
    [](const testing::TestParamInfo<DataMapping>& info) { return info.param.name; });

// A folder named "Games\Zephra" beside a folder "Games" that holds "Zephra": the game must work
// in the first and never touch the second, whose Debug.txt belongs to someone else.
class BackslashFolder : public testing::Test {
 protected:
  BackslashFolder() {
    fs::create_directories(app_);
    fs::create_directories(decoy_);
    std::ofstream(decoy_ / "Debug.txt") << "not the game's\n";
  }
  ~BackslashFolder() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  static fs::path uniqueRoot() {
    std::random_device random;
    return fs::temp_directory_path() / ("zephra-files-" + std::to_string(random()));
  }
  const fs::path root_ = uniqueRoot();
  const fs::path app_ = root_ / "Games\\Zephra";
  const fs::path decoy_ = root_ / "Games" / "Zephra";
  const platform::FileSystem files_{app_};
};

TEST_F(BackslashFolder, EveryOperationStaysInTheFolderOfThatName) {
  const std::string app = files_.appFolder();
  ASSERT_EQ(app, app_.string());
  files_.appendLine(app + "\\Debug.txt", "Game Loop exit success");
  EXPECT_TRUE(files_.exists(app + "\\Debug.txt"));
  files_.remove(app + "\\Debug.txt");
  files_.createEmpty(app + "\\Debug.txt");
  files_.createFolder(app + "\\Snapshots\\");
  EXPECT_TRUE(files_.exists(app + "\\Snapshots\\"));

  EXPECT_EQ(fs::file_size(app_ / "Debug.txt"), 0u);
  EXPECT_TRUE(fs::is_directory(app_ / "Snapshots"));
  std::ifstream decoy(decoy_ / "Debug.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(decoy), {}), "not the game's\n");
  EXPECT_FALSE(fs::exists(decoy_ / "Snapshots"));
}

// createNew in a folder of its own: what it leaves there, whatever happens.
class CreateNew : public testing::Test {
 protected:
  CreateNew() { fs::create_directories(folder_); }
  ~CreateNew() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  static fs::path uniqueFolder() {
    std::random_device random;
    return fs::temp_directory_path() / ("zephra-new-" + std::to_string(random()));
  }
  static void put(const std::string& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder_)) found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  }
  std::string gamePath(const std::string& name) const { return files_.appFolder() + "\\" + name; }

  const fs::path folder_ = uniqueFolder();
  const platform::FileSystem files_{folder_};
};

TEST_F(CreateNew, PublishesTheCompleteFileAndLeavesNothingElse) {
  EXPECT_TRUE(files_.createNew(gamePath("SNAP.bmp"), [](const std::string& file) { put(file, "picture"); }));
  EXPECT_EQ(read(folder_ / "SNAP.bmp"), "picture");
  EXPECT_EQ(names(), std::vector<std::string>{"SNAP.bmp"});
}

TEST_F(CreateNew, ANameAlreadyHeldIsNeverReplaced) {
  put((folder_ / "SNAP.bmp").string(), "earlier");
  fs::create_symlink(folder_ / "nowhere", folder_ / "SNAP1.bmp");  // a link leading nowhere holds its name too
  for (const char* name : {"SNAP.bmp", "SNAP1.bmp"})
    EXPECT_FALSE(files_.createNew(gamePath(name), [](const std::string& file) { put(file, "picture"); })) << name;
  EXPECT_EQ(read(folder_ / "SNAP.bmp"), "earlier");
  EXPECT_TRUE(fs::is_symlink(folder_ / "SNAP1.bmp"));
  EXPECT_EQ(names(), (std::vector<std::string>{"SNAP.bmp", "SNAP1.bmp"}));
}

TEST_F(CreateNew, AFailedWriteLeavesNothingBehind) {
  EXPECT_THROW(files_.createNew(gamePath("SNAP.bmp"),
                                [](const std::string& file) {
                                  put(file, "half a pict");
                                  throw platform::Error("the disk is full");
                                }),
               platform::Error);
  EXPECT_TRUE(names().empty());
}

// Someone replaces the temporary file by a link to another file while the picture is being
// written: the picture still goes to the file this process made, never to the other file; that
// file, with no name left, cannot be published, so the save fails and takes no name.
TEST_F(CreateNew, ALinkPlantedAtTheTemporaryNameRedirectsNothing) {
  const fs::path victim = folder_.parent_path() / (folder_.filename().string() + "-victim.txt");
  put(victim.string(), "someone's notes");
  fs::path temporary;
  EXPECT_THROW(files_.createNew(gamePath("SNAP.bmp"),
                                [&](const std::string& file) {
                                  temporary = fs::read_symlink(file);
                                  fs::remove(temporary);
                                  fs::create_symlink(victim, temporary);
                                  put(file, "picture");
                                }),
               platform::Error);
  EXPECT_EQ(temporary.parent_path(), folder_);
  EXPECT_EQ(read(victim), "someone's notes");
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder_ / "SNAP.bmp")));
  EXPECT_TRUE(fs::is_symlink(temporary));  // not the game's to remove
  fs::remove(victim);
}

// Two writers search one folder for free names at once, as two copies of the game do: every
// picture ends up under a name of its own.
TEST_F(CreateNew, TwoRacingWritersNeverTakeTheSameName) {
  constexpr int kEach = 150;
  const auto writer = [&](char who) {
    const platform::FileSystem files{folder_};
    int n = 0;
    for (int saved = 0; saved < kEach;) {
      const std::string name = gamePath("SNAP" + std::to_string(n) + ".bmp");
      if (!files.exists(name) && files.createNew(name, [&](const std::string& file) {
            put(file, std::string(1, who) + std::to_string(saved));
          }))
        ++saved;
      while (files.exists(gamePath("SNAP" + std::to_string(n) + ".bmp"))) ++n;
    }
  };
  std::thread first(writer, 'a'), second(writer, 'b');
  first.join();
  second.join();
  std::set<std::string> contents;
  for (const std::string& name : names()) contents.insert(read(folder_ / name));
  EXPECT_EQ(names().size(), size_t(2 * kEach));
  EXPECT_EQ(contents.size(), size_t(2 * kEach));
}

}  // namespace
