// Wave files into sound buffers: samples converted once to stereo floats at 44100 Hz, the
// buffer operations on a mixer pulled by the test, and malformed files refused cleanly.
#include <gtest/gtest.h>

#include "audio_fixtures.h"
#include "platform/error.h"
#include "platform/sdl/sound_device.h"
#include "platform/sdl/wave_file.h"

namespace {

using namespace audio_fixtures;
using platform::sdl::loadWave;

// expected holds interleaved stereo floats at 44100 Hz, which is what loadWave returns.
struct Conversion {
  std::string name;
  WaveBytes file;
  std::vector<float> expected;  // interleaved stereo
};

// The rate stays at the WaveBytes default of 44100, so these files need no resampling unless a
// test changes it.
WaveBytes wave(uint16_t channels, uint16_t bits, std::string data) {
  WaveBytes w;
  w.channels = channels;
  w.bits = bits;
  w.data = std::move(data);
  return w;
}

// Worked: 16-bit values are divided by 32768, so 16384 gives 0.5, and mono is copied to both
// sides. 8-bit values are unsigned, as (v - 128) / 128: 128 gives 0, 255 gives 127/128, 0 gives
// -1, 192 gives 0.5, 64 gives -0.5 and 160 gives 0.25.
const std::vector<Conversion> kConversions = {
    {"Stereo16", wave(2, 16, samples16({16384, -16384, 32767, -32768})), {0.5f, -0.5f, 32767 / 32768.0f, -1.0f}},
    {"Mono16GoesToBothSidesAtFullLevel", wave(1, 16, samples16({8192, -8192})), {0.25f, 0.25f, -0.25f, -0.25f}},
    {"Unsigned8",
     wave(1, 8, std::string{char(128), char(255), char(0), char(192)}),
     {0, 0, 127 / 128.0f, 127 / 128.0f, -1, -1, 0.5f, 0.5f}},
    {"Stereo8", wave(2, 8, std::string{char(64), char(160)}), {-0.5f, 0.25f}},
};

void PrintTo(const Conversion& c, std::ostream* out) { *out << c.name; }

class WaveConversion : public testing::TestWithParam<Conversion> {};

TEST_P(WaveConversion, GivesTheSamplesWorkedOutByHand) {
  TempFolder folder;
  writeFile(folder / "x.wav", GetParam().file.bytes());
  const platform::sdl::WaveSound sound = loadWave(folder / "x.wav");
  // Sizes are compared first, and ASSERT stops the test on a mismatch, so the loop never reads
  // past the end of expected.
  ASSERT_EQ(sound.samples.size(), GetParam().expected.size());
  for (size_t i = 0; i < sound.samples.size(); ++i) EXPECT_FLOAT_EQ(sound.samples[i], GetParam().expected[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(Wave, WaveConversion, testing::ValuesIn(kConversions),
                         [](const testing::TestParamInfo<Conversion>& info) { return info.param.name; });

TEST(Wave, OtherRatesAreResampledOnceToTheWholeLength) {
  // 22050 Hz, one second: every frame of it comes out, none lost at the tail.
  TempFolder folder;
  // One second at 22050 Hz should convert to about 44100 frames. The tolerance of 2 allows for
  // rounding at the edges.
  WaveBytes w = wave(1, 16, samples16(std::vector<int16_t>(22050, 10000)));
  w.rate = 22050;
  writeFile(folder / "slow.wav", w.bytes());
  const platform::sdl::WaveSound sound = loadWave(folder / "slow.wav");
  EXPECT_NEAR(double(sound.frames()), 44100.0, 2.0);
  // A constant signal stays constant in the middle, at 10000/32768.
  EXPECT_NEAR(sound.samples[2 * 22050], 10000 / 32768.0f, 1e-3f);
  // A byte offset maps to a frame: mono 16-bit frames are 2 bytes, so byte 22050 is source frame
  // 11025, which at double the rate becomes frame 22050.
  EXPECT_EQ(sound.frameAtByte(2 * 11025), 22050u);  // half-way through the file's bytes
}

// The edges of the rates a sound buffer takes: each converts to its whole length.
TEST(Wave, TheLowestAndHighestRatesLoad) {
  TempFolder folder;
  // 100 frames at 100 Hz become 44100 frames, and 100000 frames at 1000000 Hz become 4410.
  for (const auto& [rate, frames] : {std::pair{100u, 100}, std::pair{1'000'000u, 100000}}) {
    WaveBytes w = wave(1, 16, samples16(std::vector<int16_t>(size_t(frames), 1000)));
    w.rate = rate;
    writeFile(folder / "edge.wav", w.bytes());
    const platform::sdl::WaveSound sound = loadWave(folder / "edge.wav");
    EXPECT_NEAR(double(sound.frames()), double(frames) * 44100 / rate, 2.0) << rate;
  }
}

// 20000 bytes declaring one sample per second once took 1.7 GiB to convert.
TEST(Wave, AFileAtOneSamplePerSecondIsRefusedBeforeConverting) {
  TempFolder folder;
  try {
    // The file is produced by the assetgen tool in the folder. FAIL inside the try ends the test
    // if the load succeeds.
    loadWave(crafted(folder, "one-hertz.wav"));
    FAIL() << "loaded";
  } catch (const platform::Error& e) {
    EXPECT_NE(std::string(e.what()).find("declares 1 samples per second"), std::string::npos) << e.what();
  }
}

struct Malformed {
  std::string name;
  // An empty string means no file is written, so the load meets a missing path.
  std::string bytes;  // empty: no file at all
};

// The first 20 bytes are the RIFF tag, its size, "WAVE", "fmt " and the fmt size, so the file ends
// just before the format fields.
std::string truncatedHeader() { return wave(1, 16, samples16({1, 2, 3})).bytes().substr(0, 20); }
std::string withMagic(const char* magic) {
  WaveBytes w = wave(1, 16, samples16({1, 2, 3}));
  w.magic = magic;
  return w.bytes();
}
std::string withDataSize(int64_t size) {
  WaveBytes w = wave(1, 16, samples16({1, 2}));
  w.dataSize = size;
  return w.bytes();
}
// Block align and byte rate are derived from the fields in bytes(), so they follow the new channel
// count, while the data stays 4 bytes.
std::string withChannels(uint16_t channels) {
  WaveBytes w = wave(1, 16, samples16({1, 2}));
  w.channels = channels;
  return w.bytes();
}
std::string withRate(uint32_t rate) {
  WaveBytes w = wave(1, 16, samples16({1, 2}));
  w.rate = rate;
  return w.bytes();
}
std::string withBits(uint16_t bits) {
  WaveBytes w = wave(1, 16, samples16({1, 2}));
  w.bits = bits;
  return w.bytes();
}

// The value 128 is silence in unsigned 8-bit, so only the rate and length matter.
std::string framesAt(uint32_t rate, size_t frames) {
  WaveBytes w = wave(1, 8, std::string(frames, char(128)));
  w.rate = rate;
  return w.bytes();
}

// "Empty" is a one-byte file, not a missing one, since only an empty string skips writing. A
// 16-bit stereo frame needs 4 bytes, so 2 bytes is short of one. At 100 Hz, 40000 frames become
// 40000 * 441 frames. The rates 99 and 1000001 sit just outside the range 100 to 1000000 loaded in
// the test above.
const std::vector<Malformed> kMalformed = {
    {"Missing", ""},
    {"Empty", std::string("\0", 0) + "x"},
    {"TruncatedHeader", truncatedHeader()},
    {"WrongMagic", withMagic("RIFX")},
    {"NotRiffAtAll", withMagic("JUNK")},
    {"ZeroLengthData", wave(1, 16, "").bytes()},
    {"DataShorterThanOneFrame", wave(2, 16, samples16({5})).bytes()},
    {"AbsurdDataSize", withDataSize(0x7FFFFFF0)},
    {"DataSizeAllOnes", withDataSize(0xFFFFFFFF)},
    {"NoChannels", withChannels(0)},
    {"AbsurdChannels", withChannels(60000)},
    {"ZeroRate", withRate(0)},
    {"AbsurdRate", withRate(0xFFFFFFFF)},
    {"OneSamplePerSecond", framesAt(1, 1000)},
    {"JustBelowTheLowestRate", framesAt(99, 1000)},
    {"JustAboveTheHighestRate", framesAt(1'000'001, 100000)},
    {"LongerThanABufferHolds", framesAt(100, 40000)},  // 17.6 million frames once converted
    {"TwelveBits", withBits(12)},
};

void PrintTo(const Malformed& m, std::ostream* out) { *out << m.name; }

class MalformedWave : public testing::TestWithParam<Malformed> {};

// Every refusal must throw platform::Error whose message names the file.
TEST_P(MalformedWave, IsRefusedWithAClearError) {
  TempFolder folder;
  if (!GetParam().bytes.empty()) writeFile(folder / "bad.wav", GetParam().bytes);
  try {
    loadWave(folder / "bad.wav");
    FAIL() << "loaded";
  } catch (const platform::Error& e) {
    EXPECT_NE(std::string(e.what()).find("bad.wav"), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Wave, MalformedWave, testing::ValuesIn(kMalformed),
                         [](const testing::TestParamInfo<Malformed>& info) { return info.param.name; });

// SDL sets aside what a chunk claims before it reads it: a 50-byte file claiming 1.3 GB of
// samples would take that much (a fuzzer found it). It is refused first, by its claim.
TEST(Wave, AChunkClaimingMoreThanTheFileHoldsIsRefusedBeforeItIsRead) {
  // Each file is 48 bytes: 12 for RIFF and WAVE, 24 for the fmt chunk, and 8 for the data header
  // plus 4 sample bytes.
  TempFolder folder;
  std::string fmtClaim = wave(1, 16, samples16({1, 2})).bytes();
  // Offset 16 holds the fmt chunk's size, replaced here with a little-endian 2147483647.
  fmtClaim.replace(16, 4, std::string("\xFF\xFF\xFF\x7F", 4));
  const struct {
    std::string bytes;
    std::string reason;
  } cases[] = {
      {withDataSize(0x53040372), "a 'data' chunk of 1392771954 bytes in a file of 48"},
      {withDataSize(5), "a 'data' chunk of 5 bytes in a file of 48"},
      {fmtClaim, "a 'fmt ' chunk of 2147483647 bytes in a file of 48"},
  };
  for (const auto& c : cases) {
    writeFile(folder / "claims.wav", c.bytes);
    try {
      loadWave(folder / "claims.wav");
      // ADD_FAILURE lets the loop go on to the remaining cases, whereas FAIL would return from the
      // test.
      ADD_FAILURE() << "loaded: " << c.reason;
    } catch (const platform::Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

// The buffer operations reach the mixer: a file's samples come out as written.
TEST(SoundBuffer, PlaysTheFilesSamplesThroughTheMixer) {
  TempFolder folder;
  writeFile(folder / "laser.wav", wave(2, 16, samples16({16384, 8192, -16384, -8192})).bytes());
  // The host's mixer is pulled directly by the test. The device accepts only window 7, which is
  // set as the cooperative window before any buffer is made.
  auto host = std::make_shared<platform::mixer::PulledMixer>();
  const platform::FileSystem files{folder.path()};
  platform::sdl::MixerDirectSound device(
      host, [](uint32_t w) { return w == 7; }, files);
  device.SetCooperativeLevel(7, 1);
  auto buffer = device.CreateSoundBufferFromFile((folder / "laser.wav").string(), {224});
  std::vector<float> out(6);
  buffer->SetCurrentPosition(0);
  buffer->Play(platform::DSBPLAY_DEFAULT);
  // Three frames are pulled from a 2-frame sound played once, so the third frame is silent. The
  // values are 16384 → 0.5 and 8192 → 0.25.
  host->mixer.mix(out.data(), 3);
  EXPECT_EQ(out, (std::vector<float>{0.5f, 0.25f, -0.5f, -0.25f, 0, 0}));
  // Positions are in file bytes: a stereo 16-bit frame is 4 bytes, so 4 is frame 1. Looping then
  // gives frames 1, 0 and 1.
  buffer->SetCurrentPosition(4);  // the second frame, in the file's bytes
  buffer->Play(platform::DSBPLAY_LOOPING);
  host->mixer.mix(out.data(), 3);
  EXPECT_EQ(out, (std::vector<float>{-0.5f, -0.25f, 0.5f, 0.25f, -0.5f, -0.25f}));
  buffer->Stop();
  host->mixer.mix(out.data(), 3);
  EXPECT_EQ(out, std::vector<float>(6, 0.0f));
  EXPECT_THROW(buffer->SetCurrentPosition(9), platform::Error);  // beyond the 8 bytes
}

TEST(SoundBuffer, ReleasingTheBufferFreesItsVoice) {
  TempFolder folder;
  writeFile(folder / "laser.wav", wave(1, 16, samples16({16384})).bytes());
  auto host = std::make_shared<platform::mixer::PulledMixer>();
  const platform::FileSystem files{folder.path()};
  platform::sdl::MixerDirectSound device(
      host, [](uint32_t) { return true; }, files);
  for (int i = 0; i < 3 * platform::mixer::Mixer::kMaxVoices; ++i)
    device.CreateSoundBufferFromFile((folder / "laser.wav").string(), {224})->Play(0);
  std::vector<float> out(2);
  host->mixer.mix(out.data(), 1);
  // None of the released buffers may still sound, so the mix is silent.
  EXPECT_EQ(out, std::vector<float>(2, 0.0f));
}

TEST(SoundDevice, RefusesAnotherWindowAndUnknownLevels) {
  auto host = std::make_shared<platform::mixer::PulledMixer>();
  const platform::FileSystem files{fs::temp_directory_path()};
  platform::sdl::MixerDirectSound device(
      host, [](uint32_t w) { return w == 7; }, files);
  // Only the window the predicate accepts is taken. Of the levels, 0 and 5 are refused, while 1
  // (used above) and 4 are accepted.
  EXPECT_THROW(device.SetCooperativeLevel(8, 1), platform::Error);
  EXPECT_THROW(device.SetCooperativeLevel(7, 0), platform::Error);
  EXPECT_THROW(device.SetCooperativeLevel(7, 5), platform::Error);
  EXPECT_NO_THROW(device.SetCooperativeLevel(7, 4));
  // A path to a file that does not exist is refused with platform::Error.
  EXPECT_THROW(device.CreateSoundBufferFromFile("/nonexistent\\laser.wav", {224}), platform::Error);
}

}  // namespace
