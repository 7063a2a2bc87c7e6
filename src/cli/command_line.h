#pragma once
#include <optional>
#include <ostream>
#include <span>
#include <string>

#include "platform/app_folders.h"

// The program's command line: with no argument the game plays; --help and --version answer
// and end without opening a window; anything else is a mistake.
namespace cli {

inline constexpr int kUsageStatus = 2;

// The exit status to end with once the answer is printed (--help and --version on `out`, the
// usage on `err`; 1 when the answer could not be written), or nothing when the game is to play.
// `args` leaves out the program's name.
std::optional<int> answer(std::span<const char* const> args, std::ostream& out, std::ostream& err);

// What --help prints: the game, its keys, and the folders it reads and writes in this run.
std::string helpText(const platform::AppFolders& folders);

}  // namespace cli
