// The program's command line: --help and --version answer on standard output and end with 0,
// anything else is the usage on standard error and 2, and no argument at all plays.
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Holds the outcome of cli::answer and the text written to each stream. An empty status means the
// program goes on to play; otherwise it is the exit status.
struct Answer {
  std::optional<int> status;
  std::string out, err;
};

// The vector holds only the arguments, so an empty one is how NoArgumentPlays passes no argument
// at all.
Answer run(std::vector<const char*> args) {
  std::ostringstream out, err;
  const std::optional<int> status = cli::answer(args, out, err);
  return {status, out.str(), err.str()};
}

TEST(CommandLine, NoArgumentPlays) {
  const Answer a = run({});
  EXPECT_FALSE(a.status.has_value());
  EXPECT_EQ(a.out + a.err, "");
}

TEST(CommandLine, VersionIsOneLineOnStandardOutput) {
  const Answer a = run({"--version"});
  EXPECT_EQ(a.status, 0);
  unsigned major = 0, minor = 0, patch = 0;
  int end = 0;
  // %n stores how many characters were consumed, so end marks where the version number stops.
  // sscanf returns 3 only when all three numbers were read, because %n adds nothing to the count.
  EXPECT_EQ(std::sscanf(a.out.c_str(), "zephra %u.%u.%u%n", &major, &minor, &patch, &end), 3) << a.out;
  // What follows the version must be exactly one newline, so trailing text or a missing newline
  // fails.
  EXPECT_EQ(a.out.substr(size_t(end)), "\n") << a.out;
  EXPECT_EQ(a.err, "");
}

TEST(CommandLine, HelpTellsKeysAndFolders) {
  const Answer a = run({"--help"});
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(a.err, "");
  for (const char* part : {"usage: zephra", "3D Zephra", "Space", "fire", "F12", "Escape", "Debug.txt", "Snapshots/"})
    EXPECT_NE(a.out.find(part), std::string::npos) << part;
}

TEST(CommandLine, HelpNamesTheFoldersOfTheRun) {
  // The first folder passed must appear on the music line and the second on the Snapshots line.
  const std::string text = cli::helpText({"/usr/share/games/zephra", "/home/player/.local/share/zephra"});
  EXPECT_NE(text.find("music from  /usr/share/games/zephra\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Snapshots/ in          /home/player/.local/share/zephra\n"), std::string::npos) << text;
}

TEST(CommandLine, AnythingElseIsTheUsageOnStandardErrorWithStatusTwo) {
  // Each entry is a whole argument list. Two valid options together, or a valid option with an
  // extra word, are rejected like an unknown word, and so is an empty string.
  const std::vector<std::vector<const char*>> mistakes = {
      {"--halp"}, {"-h"}, {"help"}, {""}, {"--help", "--version"}, {"--version", "extra"}};
  for (const auto& args : mistakes) {
    const Answer a = run(args);
    // args[0] exists in every case here, since no list is empty.
    EXPECT_EQ(a.status, 2) << args[0];
    EXPECT_EQ(a.out, "") << args[0];
    EXPECT_NE(a.err.find("usage: zephra [--help | --version]\n"), std::string::npos) << a.err;
  }
}

}  // namespace
