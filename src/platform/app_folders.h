#pragma once
#include <filesystem>
#include <string>

namespace platform {

// Where a run reads the game's data and where it writes its log and screenshots.
struct AppFolders {
  std::filesystem::path data;      // holds the kDataFolders
  std::filesystem::path writable;  // receives Debug.txt and Snapshots/
};

// What the choice depends on besides the disk: the program's folder and two variables of the
// environment, empty when unset.
struct Surroundings {
  std::filesystem::path programFolder;
  std::string xdgDataHome;
  std::string home;
};

// The running program's surroundings.
Surroundings currentSurroundings();

// Where an installed program finds its data: share/games/zephra of the prefix it sits in.
std::filesystem::path installedData(const std::filesystem::path& programFolder);

// Decided once at start. Data beside the program (the build tree, a portable copy) is read
// there, and the log and screenshots go there too unless the player cannot write that folder.
// Otherwise the data is read from the install, and the log and screenshots go to the player's
// data folder, $XDG_DATA_HOME/zephra or ~/.local/share/zephra. With data in neither place the
// program's own folder stands, so that the game reports the missing files as it always has.
// Makes nothing; throws Error when the player's data folder is needed and cannot be named.
AppFolders chooseAppFolders(const Surroundings& surroundings);

// Makes the folder with its parents when it is missing; throws Error with the reason when it
// cannot be made or written.
void prepareWritableFolder(const std::filesystem::path& folder);

}  // namespace platform
