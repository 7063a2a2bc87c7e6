// The FFmpeg media graph, its sound pulled from the mixer by the test: files made here with
// the ffmpeg tool (MP3, MPEG video) or written byte by byte (waves with known samples).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "audio/directshow_engine.h"
#include "audio_fixtures.h"
#include "platform/error.h"
#include "platform/ffmpeg/media_graph.h"
#include "platform/scripted/scripted_platform.h"
#include "platform/sdl/sdl_platform.h"

namespace {

using namespace audio_fixtures;
using platform::ffmpeg::FfmpegGraph;
using platform::ffmpeg::MediaDecoder;
using namespace std::chrono_literals;
using platform::mixer::PulledMixer;

constexpr size_t kBlock = 512;
constexpr int kMaxPulls = 20000;  // far more than any file here needs; a hang becomes a failure

// The test plays the audio device: it pulls blocks from the mixer. When a block comes out
// silent the decoder may simply be behind, so it gets a moment to catch up.
struct Player {
  std::shared_ptr<PulledMixer> host = std::make_shared<PulledMixer>();
  std::vector<float> block = std::vector<float>(2 * kBlock);
  size_t audibleFrames = 0;

  bool pull() {
    host->mixer.mix(block.data(), kBlock);
    bool audible = false;
    for (size_t i = 0; i < kBlock; ++i)
      if (block[2 * i] != 0 || block[2 * i + 1] != 0) {
        ++audibleFrames;
        audible = true;
      }
    if (!audible) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return audible;
  }
  // Pulls until the first audible block; returns false if none comes.
  bool pullUntilAudible() {
    for (int i = 0; i < kMaxPulls; ++i)
      if (pull()) return true;
    return false;
  }
  bool pullUntilEnded(FfmpegGraph& graph) {
    for (int i = 0; i < kMaxPulls && !graph.ended(); ++i) pull();
    return graph.ended();
  }
};

std::string waveOf(const std::vector<int16_t>& stereo) {
  WaveBytes w;
  w.channels = 2;
  w.data = samples16(stereo);
  return w.bytes();
}

// Left = right = i mod 30000 for frame i: every frame tells where it came from.
std::string rampWave(size_t frames) {
  std::vector<int16_t> samples;
  for (size_t i = 0; i < frames; ++i) samples.insert(samples.end(), 2, int16_t(i % 30000));
  return waveOf(samples);
}

class Graph : public testing::Test {
 protected:
  std::string path(const std::string& name) const { return (folder_ / name).string(); }
  TempFolder folder_;
  const platform::FileSystem files_{folder_.path()};
  Player player_;
};

TEST_F(Graph, AnMp3PlaysToItsStopTimeAndStaysRunning) {
  ffmpeg("-f lavfi -i sine=frequency=440:duration=1:sample_rate=44100 -ac 2 -c:a libmp3lame -b:a 128k " +
         path("a.mp3"));
  FfmpegGraph graph(player_.host, files_);
  graph.RenderFile(path("a.mp3"));
  EXPECT_NEAR(graph.get_StopTime(), 1.0, 0.06);  // the container's duration, encoder padding included
  EXPECT_EQ(graph.get_CurrentPosition(), 0.0);
  graph.Run();
  double last = 0;
  bool advanced = false;
  for (int i = 0; i < kMaxPulls && !graph.ended(); ++i) {
    player_.pull();
    const double now = graph.get_CurrentPosition();
    EXPECT_GE(now, last);
    advanced |= now > last && now < graph.get_StopTime();
    last = now;
  }
  ASSERT_TRUE(graph.ended());
  EXPECT_TRUE(advanced);
  EXPECT_TRUE(graph.running());
  EXPECT_EQ(graph.get_CurrentPosition(), graph.get_StopTime());
  EXPECT_NEAR(double(player_.audibleFrames), 44100.0, 1200.0);
  player_.pull();  // the end: running, in silence
  EXPECT_EQ(player_.block, std::vector<float>(2 * kBlock, 0.0f));
}

TEST_F(Graph, RateTwoHalvesThePlayingTime) {
  ffmpeg("-f lavfi -i sine=frequency=440:duration=1:sample_rate=44100 -ac 2 -c:a libmp3lame " + path("a.mp3"));
  size_t frames[2] = {};
  for (int run = 0; run < 2; ++run) {
    Player player;
    FfmpegGraph graph(player.host, files_);
    graph.RenderFile(path("a.mp3"));
    graph.put_Rate(run == 0 ? 1.0 : 2.0);
    graph.Run();
    ASSERT_TRUE(player.pullUntilEnded(graph));
    frames[run] = player.audibleFrames;
  }
  EXPECT_NEAR(double(frames[1]) / double(frames[0]), 0.5, 0.02);
}

// Hundredths of a decibel: -600 is -6 dB, a gain of 10^(-6/20) = 0.50118723; a balance takes its
// amount off the other side only, and -10000 or less is silence.
struct GainCase {
  int32_t volume, balance;
  double left, right;  // what a constant 0.5 on both sides comes out at
};
void PrintTo(const GainCase& c, std::ostream* out) { *out << "volume " << c.volume << " balance " << c.balance; }

class Gain : public Graph, public testing::WithParamInterface<GainCase> {};

TEST_P(Gain, FollowsHundredthsOfADecibelAndBalanceAttenuatesOneSide) {
  writeFile(folder_ / "half.wav", waveOf(std::vector<int16_t>(2 * 8000, 16384)));
  FfmpegGraph graph(player_.host, files_);
  graph.RenderFile(path("half.wav"));
  graph.put_Volume(GetParam().volume);
  graph.put_Balance(GetParam().balance);
  graph.Run();
  const double left = GetParam().left, right = GetParam().right;
  if (left == 0 && right == 0) {
    for (int i = 0; i < 20; ++i) player_.pull();
    EXPECT_EQ(player_.audibleFrames, 0u);
    return;
  }
  ASSERT_TRUE(player_.pullUntilAudible());
  EXPECT_NEAR(player_.block[2 * 10], left, 1e-6);
  EXPECT_NEAR(player_.block[2 * 10 + 1], right, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Graph, Gain,
                         testing::Values(GainCase{0, 0, 0.5, 0.5},                        // 0 dB
                                         GainCase{-600, 0, 0.25059362, 0.25059362},       // -6 dB
                                         GainCase{-5000, 0, 0.0015811388, 0.0015811388},  // -50 dB
                                         GainCase{0, 3000, 0.015811388, 0.5},             // left -30 dB
                                         GainCase{0, -3000, 0.5, 0.015811388},            // right -30 dB
                                         GainCase{-600, 10000, 0, 0.25059362},            // left silent
                                         GainCase{0, -10000, 0.5, 0},                     // right silent
                                         GainCase{-10000, 0, 0, 0}));                     // both silent

TEST_F(Graph, SeekingLandsOnTheExactFrame) {
  writeFile(folder_ / "ramp.wav", rampWave(88200));
  FfmpegGraph graph(player_.host, files_);
  graph.RenderFile(path("ramp.wav"));
  graph.Run();
  graph.put_CurrentPosition(0.5);
  EXPECT_EQ(graph.get_CurrentPosition(), 0.5);  // asked for, before a sample of it is heard
  ASSERT_TRUE(player_.pullUntilAudible());
  size_t first = 0;
  while (player_.block[2 * first] == 0) ++first;
  for (size_t i = 0; i < 64; ++i) ASSERT_FLOAT_EQ(player_.block[2 * (first + i)], float(22050 + i) / 32768) << i;
  EXPECT_DOUBLE_EQ(graph.get_CurrentPosition(), 0.5 + double(player_.audibleFrames) / 44100);
}

TEST_F(Graph, StopHoldsThePositionAndRunGoesOnFromThere) {
  writeFile(folder_ / "ramp.wav", rampWave(44100));
  FfmpegGraph graph(player_.host, files_);
  graph.RenderFile(path("ramp.wav"));
  graph.Run();
  ASSERT_TRUE(player_.pullUntilAudible());
  const float lastHeard = player_.block[2 * (kBlock - 1)];
  const double stoppedAt = graph.get_CurrentPosition();
  graph.Stop();
  const size_t before = player_.audibleFrames;
  player_.pull();
  EXPECT_EQ(player_.audibleFrames, before);
  EXPECT_EQ(graph.get_CurrentPosition(), stoppedAt);
  graph.Run();
  ASSERT_TRUE(player_.pullUntilAudible());
  EXPECT_FLOAT_EQ(player_.block[0], lastHeard + 1.0f / 32768);
}

// Waits (a while at most) for the decoder to have this much sound ready.
bool bufferedReaches(const FfmpegGraph& graph, size_t frames) {
  for (int i = 0; i < 10000 && graph.bufferedFrames() < frames; ++i) std::this_thread::sleep_for(1ms);
  return graph.bufferedFrames() >= frames;
}

// A full ring is the decoder's cue to sleep: a ring merely lower than full does not wake it, one
// played down to its low-water mark does, and it is filled again.
TEST_F(Graph, TheDecoderRefillsTheRingOnlyOnceItHasPlayedDownToItsLowWaterMark) {
  ffmpeg("-f lavfi -i sine=frequency=440:duration=5:sample_rate=44100 -ac 2 -c:a libmp3lame " + path("a.mp3"));
  FfmpegGraph graph(player_.host, files_);
  graph.RenderFile(path("a.mp3"));
  graph.Run();
  ASSERT_TRUE(bufferedReaches(graph, MediaDecoder::kRingFrames));
  while (graph.bufferedFrames() > MediaDecoder::kRingLowWater + kBlock) player_.pull();
  const size_t aboveTheMark = graph.bufferedFrames();
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(graph.bufferedFrames(), aboveTheMark);
  player_.pull();
  EXPECT_TRUE(bufferedReaches(graph, MediaDecoder::kRingFrames));
}

// Joined MP3 files change channels and rate where one ends; every part plays at its own pace.
TEST_F(Graph, AStreamThatChangesItsFormatMidwayPlaysEveryPart) {
  FfmpegGraph graph(player_.host, files_);
  graph.RenderFile(crafted(folder_, "joined-formats.mp3").string());
  graph.Run();
  ASSERT_TRUE(player_.pullUntilEnded(graph));
  // 1.5 s, give or take each part's encoder delay and padding.
  EXPECT_NEAR(double(player_.audibleFrames), 1.5 * 44100, 3 * 2500.0);
}

// A part that cannot be converted at the playing rate (here 44100 Hz at 30 times its speed)
// ends the stream there; the program goes on and the reason is reported.
TEST_F(Graph, AFailureOnTheDecoderThreadEndsTheStreamAndIsReported) {
  FfmpegGraph graph(player_.host, files_);
  graph.put_Rate(30);  // 240 kHz for the first part; asked before the file, so nothing refuses it early
  graph.RenderFile(crafted(folder_, "joined-rate-rise.mp3").string());
  testing::internal::CaptureStderr();
  graph.Run();
  const bool ended = player_.pullUntilEnded(graph);
  const std::string report = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(ended);
  EXPECT_GT(player_.audibleFrames, 0u);
  EXPECT_LT(double(player_.audibleFrames), 0.5 * 44100 / 30 + 1200);  // the first part alone
  EXPECT_NE(report.find("1323000 Hz"), std::string::npos) << report;
}

// Seeks far past the end of a one-second file: whole frames are dropped, none read out of bounds.
TEST_F(Graph, ASeekFarBeyondTheEndPlaysNothing) {
  ffmpeg("-f lavfi -i sine=duration=1 -c:a libmp3lame " + path("a.mp3"));
  for (double seconds : {60000.0, 1e9, 1e300}) {
    Player player;
    FfmpegGraph graph(player.host, files_);
    graph.RenderFile(path("a.mp3"));
    graph.put_CurrentPosition(seconds);
    graph.Run();
    EXPECT_TRUE(player.pullUntilEnded(graph)) << seconds;
    EXPECT_EQ(player.audibleFrames, 0u) << seconds;
  }
}

// The presenting side reads the picture it was given outside any lock: the decoder must not
// replace or resize it behind its back, however far the clock runs on.
TEST_F(Graph, AShownPictureStaysAsItWasUntilTheNextCall) {
  ffmpeg("-f lavfi -i testsrc=duration=2:size=64x48:rate=25 -f lavfi -i sine=duration=2 -c:v mpeg1video -c:a mp2 " +
         path("clip.mpg"));
  FfmpegGraph graph(player_.host, files_);
  graph.RenderFile(path("clip.mpg"));
  graph.Run();
  for (int i = 0; i < kMaxPulls && graph.get_CurrentPosition() < 0.2; ++i) player_.pull();
  const platform::Image* shown = graph.currentPicture();
  ASSERT_NE(shown, nullptr);
  const platform::Image copy = *shown;
  graph.put_Width(32);
  graph.put_Height(24);
  for (int i = 0; i < kMaxPulls && graph.get_CurrentPosition() < 1.5; ++i) player_.pull();
  // The decoder, left alone for a while, has long decoded the pictures now due.
  for (int i = 0; i < 50 && shown->pixels == copy.pixels; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(shown->width, copy.width);
  EXPECT_EQ(shown->pixels, copy.pixels);
  const platform::Image* later = graph.currentPicture();
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(later->width, 32);
}

TEST_F(Graph, RefusesValuesOutsideTheirRanges) {
  writeFile(folder_ / "ramp.wav", rampWave(4410));
  FfmpegGraph graph(player_.host, files_);
  EXPECT_THROW(graph.get_CurrentPosition(), platform::Error);  // nothing rendered yet
  EXPECT_NO_THROW(graph.Run());                                // an empty graph runs, silent
  graph.RenderFile(path("ramp.wav"));
  EXPECT_THROW(graph.RenderFile(path("ramp.wav")), platform::Error);
  for (double rate : {0.0, -1.0, std::nan("")}) EXPECT_THROW(graph.put_Rate(rate), platform::Error) << rate;
  EXPECT_THROW(graph.put_Volume(1), platform::Error);
  EXPECT_THROW(graph.put_Volume(-10001), platform::Error);
  EXPECT_THROW(graph.put_Balance(10001), platform::Error);
  EXPECT_THROW(graph.put_Balance(-10001), platform::Error);
  EXPECT_THROW(graph.put_CurrentPosition(-1), platform::Error);
  EXPECT_THROW(graph.put_CurrentPosition(INFINITY), platform::Error);
  EXPECT_THROW(graph.put_Rate(1e-6), platform::Error);  // 0.0441 Hz: nothing to convert from
  EXPECT_THROW(graph.put_Rate(1e6), platform::Error);   // 44.1 GHz
  EXPECT_THROW(graph.put_Width(100), platform::Error);  // no picture, no video window
  EXPECT_THROW(graph.put_Owner(1), platform::Error);
}

struct BadFile {
  std::string name;
  std::string bytes;  // empty: no file
};
void PrintTo(const BadFile& f, std::ostream* out) { *out << f.name; }

class BadMedia : public Graph, public testing::WithParamInterface<BadFile> {};

TEST_P(BadMedia, RenderFileFailsCleanly) {
  if (!GetParam().bytes.empty()) writeFile(folder_ / "bad.mp3", GetParam().bytes);
  FfmpegGraph graph(player_.host, files_);
  EXPECT_THROW(graph.RenderFile(path("bad.mp3")), platform::Error);
  EXPECT_NO_THROW(graph.Run());
  player_.pull();
  EXPECT_EQ(player_.audibleFrames, 0u);
}

INSTANTIATE_TEST_SUITE_P(Graph, BadMedia,
                         testing::Values(BadFile{"Missing", ""}, BadFile{"Text", "this is not music\n"},
                                         BadFile{"Zeros", std::string(4096, '\0')},
                                         BadFile{"FrameHeaderOnly", std::string("\xFF\xFB\x90\x64", 4)},
                                         BadFile{"Id3TagOnly", std::string("ID3\x04\x00\x00\x00\x00\x00\x00", 10)}),
                         [](const testing::TestParamInfo<BadFile>& info) { return info.param.name; });

TEST_F(Graph, ATruncatedMp3PlaysWhatItHolds) {
  ffmpeg("-f lavfi -i sine=duration=1 -c:a libmp3lame " + path("whole.mp3"));
  std::ifstream in(path("whole.mp3"), std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  writeFile(folder_ / "cut.mp3", bytes.substr(0, bytes.size() / 3));
  FfmpegGraph graph(player_.host, files_);
  graph.RenderFile(path("cut.mp3"));
  graph.Run();
  ASSERT_TRUE(player_.pullUntilEnded(graph));
  EXPECT_GT(player_.audibleFrames, 0u);
}

TEST_F(Graph, AVideoYieldsPicturesOfTheAskedSize) {
  ffmpeg("-f lavfi -i testsrc=duration=1:size=320x240:rate=25 -f lavfi -i sine=duration=1 -c:v mpeg1video -c:a mp2 " +
         path("clip.mpg"));
  FfmpegGraph graph(player_.host, files_);
  graph.RenderFile(path("clip.mpg"));
  ASSERT_TRUE(graph.hasVideo());
  EXPECT_EQ(graph.currentPicture(), nullptr);  // not shown before the graph runs
  graph.put_Width(160);
  graph.put_Height(120);
  graph.put_CurrentPosition(0);
  graph.Run();
  for (int i = 0; i < kMaxPulls && graph.get_CurrentPosition() < 0.3; ++i) player_.pull();
  const platform::Image* picture = graph.currentPicture();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width, 160);
  EXPECT_EQ(picture->height, 120);
  const platform::Image early = *picture;
  EXPECT_NE(std::count(early.pixels.begin(), early.pixels.end(), early.pixels[0]), ptrdiff_t(early.pixels.size()));
  for (int i = 0; i < kMaxPulls && graph.get_CurrentPosition() < 0.7; ++i) player_.pull();
  EXPECT_NE(graph.currentPicture()->pixels, early.pixels);  // the picture moves on with the clock
}

TEST_F(Graph, AVideoWithoutSoundRunsOnTheClockToItsEnd) {
  ffmpeg("-f lavfi -i testsrc=duration=0.5:size=64x48:rate=25 -c:v mpeg2video -an " + path("clip.mpeg"));
  FfmpegGraph graph(player_.host, files_);
  graph.RenderFile(path("clip.mpeg"));
  graph.Run();
  ASSERT_TRUE(player_.pullUntilEnded(graph));
  EXPECT_GE(graph.get_CurrentPosition(), 0.48);
  ASSERT_NE(graph.currentPicture(), nullptr);
  EXPECT_EQ(graph.currentPicture()->width, 64);  // no size asked: the picture's own
}

// The music module on the real media backend: a file that cannot be played leaves the
// program running in silence.
class RealMediaPlatform : public platform::scripted::ScriptedPlatform {
 public:
  using ScriptedPlatform::ScriptedPlatform;
  platform::MediaSystem& media() override { return *media_; }

 private:
  platform::sdl::EventHub hub_;
  std::unique_ptr<platform::MediaSystem> media_ = platform::sdl::makeMedia(hub_, fileSystem);
};

TEST(RealMedia, LoadMediaReturnsZeroForAFileThatCannotBePlayed) {
  TempFolder folder;
  writeFile(folder / "bad.mp3", "not an mp3 at all");
  RealMediaPlatform real(folder.path());
  platform::install(&real);
  using namespace DirectShow_Engine;
  EXPECT_EQ(LoadMedia(folder.path().string() + "\\missing.mp3"), False);
  EXPECT_EQ(LoadMedia(folder.path().string() + "\\bad.mp3"), False);
  EXPECT_EQ(SetMediaVolume(100), False);
  EXPECT_EQ(SetMediaPosition(0, 0, 1, 0), False);
  ffmpeg("-f lavfi -i sine=duration=2 -c:a libmp3lame " + (folder / "good.mp3").string());
  EXPECT_EQ(LoadMedia(folder.path().string() + "\\good.mp3"), True);
  EXPECT_EQ(SetMediaVolume(50), True);
  EXPECT_EQ(SetMediaPosition(0, 0, 1, 250), True);
  EXPECT_EQ(MediaPosition->get_CurrentPosition(), 1.25);
  EXPECT_EQ(SetMediaPosition(0, 0, 5, 0), False);  // beyond its stop time
  EXPECT_EQ(SetMediaRate(0.0001f), False);         // too slow to be converted: refused, not fatal
  EXPECT_EQ(SetMediaRate(50), True);
  MediaControl.reset();
  MediaPosition.reset();
  MediaEvent.reset();
  AudioControl.reset();
  platform::install(nullptr);
}

}  // namespace
