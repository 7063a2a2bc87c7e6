/*
 * Builds the command line's answers. --help joins the usage line, the about text, a key table and
 * this run's folders; --version prints the build's version macro. answer writes to out or err and
 * returns the exit status, or nothing when there are no arguments.
 */
#include "cli/command_line.h"

#include <exception>
#include <string_view>

namespace cli {
namespace {

constexpr std::string_view kUsage = "usage: zephra [--help | --version]\n";

constexpr std::string_view kAbout =
    "3D Zephra: an animated ship flies over drifting water inside a skybox.\n"
    "At start the game asks whether to run full screen (Return: Yes, Escape: No), then runs in a\n"
    "640 by 480 window or full-screen mode until Escape or the window's close box.\n";

struct KeyHelp {
  std::string_view keys, action;
};

constexpr KeyHelp kKeys[] = {
    {"Up / Down", "climb / dive"},
    {"Left / Right", "move along the heading"},
    {"A / Z", "turn"},
    {"Space", "fire"},
    {"1 / 2 / 3", "directional / point / spot light"},
    {"keypad 8 / 5 / 4 / 6", "move the camera"},
    {"keypad 7 / 9, mouse", "turn the camera"},
    {"Page Up / Page Down, mouse", "tilt the camera"},
    {"keypad 3 / 1", "raise / lower the camera"},
    {"F12", "screenshot into Snapshots/"},
    {"Escape", "quit"},
};

std::string keyTable() {
  std::string table = "\nKeys:\n";
  for (const KeyHelp& key : kKeys) {
    const std::string keys(key.keys);
    // Each key name is padded to column 30, so "Space" (5 characters) gets 25 spaces. Every key
    // name in kKeys is shorter than 30, which keeps 30 - size from wrapping around.
    table += "  " + keys + std::string(30 - keys.size(), ' ') + std::string(key.action) + "\n";
  }
  return table;
}

std::string helpWith(const std::string& files) {
  return std::string(kUsage) + "\n" + std::string(kAbout) + keyTable() + "\nFiles:\n" + files;
}

// When the folders cannot be chosen, the help still prints, with the failure's message in place of
// the folder list.
std::string helpForThisRun() {
  try {
    return helpText(platform::chooseAppFolders(platform::currentSurroundings()));
  } catch (const std::exception& failure) {
    return helpWith("  " + std::string(failure.what()) + "\n");
  }
}

}  // namespace

std::string helpText(const platform::AppFolders& folders) {
  return helpWith("  reads its pictures, sounds and music from  " + folders.data.string() +
                  "\n  writes Debug.txt and Snapshots/ in          " + folders.writable.string() + "\n");
}

std::optional<int> answer(std::span<const char* const> args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return std::nullopt;
  const std::string_view first = args[0];
  // More than one argument is refused before the first is examined, so "--help --help" also gets
  // the usage and status 2.
  if (args.size() > 1) {
    err << "zephra: too many arguments\n" << kUsage;
  } else if (first == "--help" || first == "--version") {
    out << (first == "--help" ? helpForThisRun() : "zephra " ZEPHRA_VERSION "\n");
    // An answer that could not be written (a full disk, a closed pipe) is no success.
    return out.flush() ? 0 : 1;
  } else {
    err << "zephra: unknown argument '" << first << "'\n" << kUsage;
  }
  return kUsageStatus;
}

}  // namespace cli
