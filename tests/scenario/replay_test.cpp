// The replay tool: scripts, their errors, and the game's frame timing seen through it.
#include "replay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "script.h"

namespace {

// parseScript throws replay::ScriptError for a bad line, and the tests below catch it to read the
// line number.
replay::Script parse(const std::string& text) {
  std::istringstream in(text);
  return replay::parseScript(in);
}

// The output has one line per played frame and then a single log line, as
// OneLinePerFrameThenTheLog checks.
std::vector<std::string> play(const std::string& text) {
  std::ostringstream out;
  replay::run(parse(text), ZEPHRA_APP_DIR, out);
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The value of "key": in a frame's line, up to the next key.
std::string field(const std::string& line, const std::string& key) {
  // The leading quote and the colon keep "f" from matching "fps". For {"water":[0.1,1.0],"x":2},
  // the scan starts after the colon, passes the comma inside the brackets at depth 1 and stops at
  // the comma after ']', giving "[0.1,1.0]". A missing key gives "".
  const size_t start = line.find("\"" + key + "\":");
  if (start == std::string::npos) return "";
  size_t from = start + key.size() + 3, depth = 0, end = from;
  for (; end < line.size(); ++end) {
    if (line[end] == '[') ++depth;
    if (line[end] == ']') --depth;
    if ((line[end] == ',' || line[end] == '}') && depth == 0) break;
  }
  return line.substr(from, end - from);
}

TEST(ReplayScript, BadLinesAreReportedWithTheirNumber) {
  const struct {
    const char* text;
    int line;
  } cases[] = {
      {"hold 3 SPACE\nhold 2 SPACEBAR\n", 2},
      {"# a comment\n\nfly 3\n", 3},
      {"hold x UP\n", 1},
      {"tick -5\n", 1},
      {"mouse 3\n", 1},
      {"hold 1\nanswer yes\n", 2},
      {"answer maybe\n", 1},
  };
  // Each text must throw; when parse returns, the script was accepted, which is a failure. The
  // reported line is that of the first bad line, including an answer that comes after a hold.
  for (const auto& c : cases) {
    try {
      parse(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const replay::ScriptError& error) {
      EXPECT_EQ(error.line(), c.line) << c.text;
    }
  }
}

TEST(ReplayScript, CommandsBecomeFrames) {
  // Frames count from 0. Commands before a hold land on its first frame, so the mouse goes to
  // frame 0 and tick, focus-lost, minimise and close go to frame 2, the hold 1 frame. Commands
  // after the last hold go to tail, and frame(frameCount()) reads as the tail. Frame 1, with no
  // tick before it, carries 16.
  const replay::Script s =
      parse("answer yes\nmouse 5 0\nhold 2 UP A\ntick 250\nfocus-lost\nminimise\nclose\nhold 1\nrestore\nmouse 0 -7\n");
  EXPECT_TRUE(s.fullScreen);
  ASSERT_EQ(s.frameCount(), 3u);
  EXPECT_EQ(s.frame(0).mouse.size(), 1u);
  EXPECT_TRUE(s.frame(1).mouse.empty());
  EXPECT_EQ(s.frame(1).keys, (std::vector<uint8_t>{200, 30}));
  EXPECT_EQ(s.frame(1).tick, 16u);
  EXPECT_TRUE(s.frame(2).focusLost);
  EXPECT_TRUE(s.frame(2).minimise);
  EXPECT_FALSE(s.frame(1).minimise || s.frame(2).restore);
  EXPECT_TRUE(s.tail.restore);
  EXPECT_TRUE(s.frame(2).close);
  EXPECT_EQ(s.frame(2).tick, 250u);
  EXPECT_TRUE(s.frame(3).close);
  EXPECT_EQ(s.tail.mouse, (std::vector<std::pair<uint32_t, int32_t>>{{4u, -7}}));
  EXPECT_TRUE(s.tail.close);
}

TEST(ReplayScript, LongHoldsTakeNoMoreRoomThanShortOnesAndTheLengthIsBounded) {
  const replay::Script s = parse("hold 10000000 SPACE\nmouse 3 0\nhold 10000000 UP\n");
  // Each hold is kept as one run, not as one entry per frame, and the mouse line adds no run of
  // its own.
  EXPECT_EQ(s.runs.size(), 2u);
  ASSERT_EQ(s.frameCount(), 20000000u);
  EXPECT_EQ(s.frame(9999999).keys, std::vector<uint8_t>{57});
  EXPECT_EQ(s.frame(10000000).keys, std::vector<uint8_t>{200});
  EXPECT_EQ(s.frame(10000000).mouse.size(), 1u);
  EXPECT_TRUE(s.frame(10000001).mouse.empty());
  EXPECT_TRUE(s.frame(20000000).close);
  // 215 holds of ten million frames run past the game's 32-bit frame count.
  std::string tooLong;
  for (int i = 0; i < 215; ++i) tooLong += "hold 10000000\n";
  try {
    parse(tooLong);
    ADD_FAILURE() << "a script of 2150000000 frames was accepted";
  } catch (const replay::ScriptError& error) {
    EXPECT_EQ(error.line(), 215);
  }
}

TEST(Replay, OneLinePerFrameThenTheLog) {
  const auto lines = play("hold 3\n");
  // Three frames, then the frame whose yield brings the close request, then the log.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(field(lines[0], "f"), "1");
  EXPECT_EQ(field(lines[3], "f"), "4");
  EXPECT_EQ(field(lines[0], "running"), "-1");
  EXPECT_EQ(field(lines[3], "running"), "0");
  EXPECT_EQ(field(lines[0], "water"), "[0.00109999999,1.00109994]");
  EXPECT_EQ(field(lines[0], "camera"), "[0,150,600,0,0]");
  EXPECT_EQ(field(lines[0], "light"), "2");
  EXPECT_EQ(lines[4],
            "{\"log\":[\"Game Loop exit success\",\"Game Shutdown success\",\"DirectShow Shutdown success\","
            "\"DirectSound Shutdown success\",\"DirectInput Shutdown success\",\"DirectX8 shutdown success\","
            "\"Unloading of frmMain success\"]}");
}

TEST(Replay, HeldSpaceFiresOnTheFirstFrameAndEveryTenth) {
  const auto lines = play("hold 25 SPACE\n");
  std::vector<int> laserFrames;
  for (const std::string& line : lines)
    if (field(line, "sounds") == "[\"laser\"]") laserFrames.push_back(std::stoi(field(line, "f")));
  EXPECT_EQ(laserFrames, (std::vector<int>{1, 11, 21}));
  // The first shot takes slot 2 and is first moved in the next frame.
  EXPECT_EQ(field(lines[0], "weapon"), "[2,1,0]");
  EXPECT_EQ(field(lines[0], "shots"), "[[2,36,143,0]]");
  EXPECT_EQ(field(lines[1], "shots"), "[[2,46,143,0]]");
}

TEST(Replay, EscapeEndsTheRunAfterItsFrame) {
  // The escape is held in frame 3, so four lines come out: three frames and the log. The last hold
  // 5 is never played.
  const auto lines = play("hold 2\nhold 1 ESCAPE\nhold 5\n");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(field(lines[2], "running"), "0");
  EXPECT_EQ(field(lines[2], "fps"), "[0,3]");
}

TEST(Replay, SameScriptSameOutputFromTheProgram) {
  const std::string script = ::testing::TempDir() + "/replay-twice.txt";
  // The two holds make 40 frames, so more than 40 newlines means every frame line was printed.
  std::ofstream(script) << "tick 40\nhold 30 UP SPACE A NUMPAD9\nmouse 12 -3\nhold 10 DOWN\n";
  auto output = [&] {
    std::string text;
    FILE* pipe = popen((std::string(ZEPHRA_APP_DIR) + "/zephra-replay " + script).c_str(), "r");
    char buffer[4096];
    for (size_t n; pipe && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    EXPECT_EQ(pipe ? pclose(pipe) : -1, 0);
    return text;
  };
  const std::string first = output();
  EXPECT_GT(std::count(first.begin(), first.end(), '\n'), 40);
  EXPECT_EQ(first, output());
}

TEST(Replay, ProgramRejectsABadScriptBeforeRunning) {
  const std::string script = ::testing::TempDir() + "/replay-bad.txt";
  std::ofstream(script) << "hold 2\nhold 1 JUMP\n";
  const int status =
      std::system((std::string(ZEPHRA_APP_DIR) + "/zephra-replay " + script + " > /dev/null 2>&1").c_str());
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
