// Where a run reads its data and writes its log and screenshots: beside the program for the
// build tree and portable copies, the install's data and the player's data folder otherwise.
#include "platform/app_folders.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/error.h"

namespace {

namespace fs = std::filesystem;

// The folder a player's run would write in. Root may write anywhere, so as root the choice is
// made in a child that has become the unprivileged user "nobody".
std::string writableAsPlayer(const platform::Surroundings& s) {
  if (geteuid() != 0) return platform::chooseAppFolders(s).writable.string();
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::runtime_error("no pipe");
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    const std::string chosen = platform::chooseAppFolders(s).writable.string();
    _exit(write(pipeEnds[1], chosen.data(), chosen.size()) == ssize_t(chosen.size()) ? 0 : 3);
  }
  close(pipeEnds[1]);
  std::string chosen;
  char buffer[256];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) chosen.append(buffer, size_t(n));
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("the player's child failed");
  return chosen;
}

class AppFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zephra-folders.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
  }
  void TearDown() override { fs::remove_all(root); }

  // A prefix as `cmake --install` lays it out, by the Linux layout rather than by the code's constant.
  fs::path installedPrefix() {
    const fs::path prefix = root / "prefix";
    fs::create_directories(prefix / "games");
    fs::create_directories(prefix / "share/games/zephra/Graphics");
    return prefix;
  }

  fs::path root;
};

TEST_F(AppFolders, DataBesideTheProgramKeepsEverythingThere) {
  fs::create_directories(root / "app/Graphics");
  const platform::AppFolders f = platform::chooseAppFolders({root / "app", "/elsewhere/data", "/home/player"});
  EXPECT_EQ(f.data, root / "app");
  EXPECT_EQ(f.writable, root / "app");
}

TEST_F(AppFolders, DataBesideAProgramInAFolderThePlayerCannotWriteLogsInThePlayersFolder) {
  fs::create_directories(root / "app/Graphics");
  fs::permissions(root, fs::perms(0755));
  fs::permissions(root / "app", fs::perms(0555));
  EXPECT_EQ(writableAsPlayer({root / "app", "/x/data", "/home/player"}), "/x/data/zephra");
  fs::permissions(root / "app", fs::perms(0777));
  EXPECT_EQ(writableAsPlayer({root / "app", "/x/data", "/home/player"}), (root / "app").string());
}

TEST_F(AppFolders, InstalledProgramReadsTheInstallAndWritesInThePlayersFolder) {
  const fs::path prefix = installedPrefix();
  struct Case {
    const char* what;
    std::string xdgDataHome, home;
    fs::path writable;
  };
  const Case cases[] = {
      {"XDG_DATA_HOME set", "/x/data", "/home/player", "/x/data/zephra"},
      {"XDG_DATA_HOME unset", "", "/home/player", "/home/player/.local/share/zephra"},
      {"XDG_DATA_HOME relative, so ignored", "x/data", "/home/player", "/home/player/.local/share/zephra"},
  };
  for (const Case& c : cases) {
    const platform::AppFolders f = platform::chooseAppFolders({prefix / "games", c.xdgDataHome, c.home});
    EXPECT_EQ(f.data, prefix / "share/games/zephra") << c.what;
    EXPECT_EQ(f.writable, c.writable) << c.what;
  }
}

TEST_F(AppFolders, InstalledProgramWithNoHomeNorXdgDataHomeIsAnError) {
  const fs::path prefix = installedPrefix();
  EXPECT_THROW(platform::chooseAppFolders({prefix / "games", "", ""}), platform::Error);
}

TEST_F(AppFolders, NoDataAnywhereLeavesTheProgramsFolderForTheGameToReport) {
  fs::create_directories(root / "bare");
  const platform::AppFolders f = platform::chooseAppFolders({root / "bare", "", ""});
  EXPECT_EQ(f.data, root / "bare");
  EXPECT_EQ(f.writable, root / "bare");
}

TEST_F(AppFolders, WritableFolderIsMadeWithItsParents) {
  const fs::path folder = root / "home/.local/share/zephra";
  platform::prepareWritableFolder(folder);
  EXPECT_TRUE(fs::is_directory(folder));
  platform::prepareWritableFolder(folder);  // a second start finds it made
}

TEST_F(AppFolders, FolderThatCannotBeMadeIsAnErrorNamingIt) {
  std::ofstream(root / "file") << "not a folder";
  // Root may write anywhere, but not below a file, nor in /proc.
  for (const fs::path& folder : {root / "file/zephra", fs::path("/proc/zephra")}) {
    try {
      platform::prepareWritableFolder(folder);
      ADD_FAILURE() << folder << " was accepted";
    } catch (const platform::Error& e) {
      EXPECT_NE(std::string(e.what()).find(folder.string()), std::string::npos) << e.what();
    }
  }
}

}  // namespace
