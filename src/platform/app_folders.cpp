/*
 * Chooses where the game reads its data and where it writes its log and screenshots. A folder
 * counts as holding data when the first of kDataFolders is a directory inside it. The program's
 * own folder is preferred, and is also used for writing when it is writable; otherwise writing
 * moves to the player's XDG data folder. When the program folder has no data, the installed data
 * location relative to it is tried, and prepareWritableFolder makes the chosen writing folder and
 * checks it.
 */
#include "platform/app_folders.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/error.h"
#include "platform/files.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool holdsData(const fs::path& folder) {
  std::error_code ec;
  return fs::is_directory(folder / kDataFolders[0], ec);
}

// The check is for write and search permission, both needed to make files inside the folder.
bool writable(const fs::path& folder) { return ::access(folder.c_str(), W_OK | X_OK) == 0; }

// The XDG base directory rules: a relative XDG_DATA_HOME is ignored.
fs::path playerDataFolder(const Surroundings& s) {
  // XDG_DATA_HOME set to "/x" gives "/x/zephra"; an empty or relative value falls back to
  // HOME/.local/share/zephra.
  if (fs::path(s.xdgDataHome).is_absolute()) return fs::path(s.xdgDataHome) / "zephra";
  if (!s.home.empty()) return fs::path(s.home) / ".local" / "share" / "zephra";
  throw Error("cannot choose a folder for the log and screenshots: neither XDG_DATA_HOME nor HOME is set");
}

}  // namespace

Surroundings currentSurroundings() { return {executableFolder(), variable("XDG_DATA_HOME"), variable("HOME")}; }

fs::path installedData(const fs::path& programFolder) {
  return (programFolder / ZEPHRA_DATA_FROM_PROGRAM).lexically_normal();
}

AppFolders chooseAppFolders(const Surroundings& s) {
  if (holdsData(s.programFolder)) {
    if (writable(s.programFolder)) return {s.programFolder, s.programFolder};
    return {s.programFolder, playerDataFolder(s)};
  }
  const fs::path installed = installedData(s.programFolder);
  if (holdsData(installed)) return {installed, playerDataFolder(s)};
  // When neither place holds data, the program folder is used for both reading and writing.
  return {s.programFolder, s.programFolder};
}

void prepareWritableFolder(const fs::path& folder) {
  std::error_code ec;
  // An existing folder is not an error here; only a failure to make it sets ec.
  fs::create_directories(folder, ec);
  if (ec) throw Error("cannot make the folder for the log and screenshots '" + folder.string() + "': " + ec.message());
  if (!writable(folder))
    throw Error("cannot write in the folder for the log and screenshots '" + folder.string() +
                "': " + std::strerror(errno));
}

}  // namespace platform
