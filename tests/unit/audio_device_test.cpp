// The real backend's sound device and video window through SDL's headless drivers: the
// disk driver writes the mixed output to a file that the test reads back.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "audio_fixtures.h"
#include "platform/error.h"
#include "platform/sdl/sdl_platform.h"

namespace {

using namespace audio_fixtures;

class NoEvents : public platform::FormEvents {
 public:
  void Form_Activate() override {}
  void Form_Unload() override {}
  void DXCallback(int32_t) override {}
};

// Sets an environment variable for the life of the object.
class Env {
 public:
  Env(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    setenv(name, value.c_str(), 1);
  }
  ~Env() {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

std::vector<float> readFloats(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  return samples;
}

size_t countOf(const std::vector<float>& samples, float value) {
  return size_t(std::count(samples.begin(), samples.end(), value));
}

// Waits (without judging how long it takes) until the device has written at least bytes.
void waitForOutput(const fs::path& file, uintmax_t bytes) {
  for (int i = 0; i < 5000; ++i) {
    std::error_code e;
    if (fs::file_size(file, e) >= bytes && !e) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  FAIL() << "the disk driver wrote no more than " << fs::file_size(file) << " bytes";
}

class Device : public testing::Test {
 protected:
  Device()
      : video_("SDL_VIDEODRIVER", "dummy"), audio_("SDL_AUDIODRIVER", "disk"), disk_("SDL_DISKAUDIOFILE", output()) {}
  std::string output() const { return (folder_ / "out.raw").string(); }

  TempFolder folder_;
  Env video_, audio_, disk_;
  NoEvents events_;
};

TEST_F(Device, ListsThePrimaryDeviceFirstAndRefusesUnknownOnes) {
  platform::sdl::SdlPlatform sdl;
  auto list = sdl.sound().GetDSEnum();
  EXPECT_GE(list->GetCount(), 1);
  EXPECT_EQ(list->GetGuid(1), "");
  EXPECT_THROW(list->GetGuid(0), platform::Error);
  EXPECT_THROW(sdl.sound().DirectSoundCreate("no such device"), platform::Error);
}

TEST_F(Device, MixesTheEffectsIntoTheOutputOnlyWhileTheWindowHasTheFocus) {
  // A second of 0.5 on the left and 0.25 on the right: both values are exact in the output.
  writeFile(folder_ / "tone.wav", [] {
    WaveBytes w;
    w.channels = 2;
    std::vector<int16_t> samples;
    for (int i = 0; i < 44100; ++i) samples.insert(samples.end(), {16384, 8192});
    w.data = samples16(samples);
    return w.bytes();
  }());
  platform::sdl::SdlPlatform sdl;
  platform::Window& window = sdl.windows().createMainWindow(false, events_);
  auto device = sdl.sound().DirectSoundCreate(sdl.sound().GetDSEnum()->GetGuid(1));
  EXPECT_THROW(device->SetCooperativeLevel(window.handle() + 1, 1), platform::Error);
  device->SetCooperativeLevel(window.handle(), 1);
  auto tone = device->CreateSoundBufferFromFile((folder_ / "tone.wav").string(), {224});

  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.windowID = window.handle();
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&lost);
  sdl.windows().yield();
  tone->SetCurrentPosition(0);
  tone->Play(platform::DSBPLAY_LOOPING);
  const uintmax_t start = fs::file_size(output());
  waitForOutput(output(), start + 44100 * 8 / 4);  // a quarter of a second, in the background
  EXPECT_EQ(countOf(readFloats(output()), 0.5f), 0u);

  SDL_Event gained = lost;
  gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&gained);
  sdl.windows().yield();
  waitForOutput(output(), fs::file_size(output()) + 44100 * 8 / 4);
  tone->Stop();
  const std::vector<float> heard = readFloats(output());
  EXPECT_GT(countOf(heard, 0.5f), 1000u);
  EXPECT_EQ(countOf(heard, 0.5f), countOf(heard, 0.25f));
}

// The device's thread mixes an effect and the music while the game's thread seeks the music
// and changes its rate, and the decoder's thread keeps up: the ThreadSanitizer build runs this
// to see the three meet only where they should.
TEST_F(Device, MusicAndAnEffectMixTogetherThroughSeeksAndRateChanges) {
  ffmpeg("-f lavfi -i sine=frequency=440:duration=3 -ac 2 -c:a libmp3lame -b:a 64k " +
         (folder_ / "music.mp3").string());
  writeFile(folder_ / "tone.wav", [] {
    WaveBytes w;
    w.data = samples16(std::vector<int16_t>(4410, 8192));
    return w.bytes();
  }());
  platform::sdl::SdlPlatform sdl;
  platform::Window& window = sdl.windows().createMainWindow(false, events_);
  auto device = sdl.sound().DirectSoundCreate(sdl.sound().GetDSEnum()->GetGuid(1));
  device->SetCooperativeLevel(window.handle(), 1);
  auto tone = device->CreateSoundBufferFromFile((folder_ / "tone.wav").string(), {224});
  auto graph = sdl.media().CreateFilterGraph();
  graph->RenderFile((folder_ / "music.mp3").string());
  graph->Run();
  uintmax_t written = fs::file_size(output());
  for (const auto& [rate, position] : {std::pair{1.5, 1.0}, {0.5, 0.2}, {2.26, 2.0}, {1.0, 0.5}}) {
    tone->SetCurrentPosition(0);
    tone->Play(0);
    graph->put_Rate(rate);
    graph->put_CurrentPosition(position);
    written += 44100 * 8 / 10;  // a tenth of a second of output each time
    waitForOutput(output(), written);
  }
  // The music plays on from the last seek, and both sounds reach the output.
  for (int i = 0; i < 2000 && graph->get_CurrentPosition() <= 0.5; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_GT(graph->get_CurrentPosition(), 0.5);
  graph->Stop();
  tone->Stop();
  const std::vector<float> heard = readFloats(output());
  EXPECT_GT(heard.size() - countOf(heard, 0.0f), 44100u / 10);
}

TEST_F(Device, AVideoIsDrawnOverThePresentedFrameWhereItsWindowIs) {
  ffmpeg("-f lavfi -i color=c=white:size=32x24:rate=25:duration=1 -c:v mpeg1video " + (folder_ / "white.mpg").string());
  platform::sdl::SdlPlatform sdl;
  platform::Window& window = sdl.windows().createMainWindow(false, events_);
  window.show();
  auto graph = sdl.media().CreateFilterGraph();
  graph->RenderFile((folder_ / "white.mpg").string());
  graph->put_Left(10);
  graph->put_Top(20);
  graph->put_Width(64);
  graph->put_Height(48);
  graph->put_Owner(window.handle());
  graph->put_CurrentPosition(0);
  graph->Run();
  platform::Image black(window.clientWidth(), window.clientHeight(), 0xFF000000u);
  SDL_Surface* surface = SDL_GetWindowSurface(SDL_GetWindowFromID(window.handle()));
  ASSERT_NE(surface, nullptr);
  const auto pixel = [&](int x, int y) {
    uint8_t r, g, b;
    SDL_GetRGB(static_cast<uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x], surface->format, &r, &g, &b);
    return (r + g + b) / 3;
  };
  // The first picture may still be on its way from the decoder thread.
  for (int i = 0; i < 2000 && pixel(40, 40) < 200; ++i) {
    window.present(black, false, {});
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_GT(pixel(10, 20), 200);  // the window's top-left corner
  EXPECT_GT(pixel(73, 67), 200);  // and its bottom-right
  EXPECT_LT(pixel(9, 20), 50);    // the game's frame around it
  EXPECT_LT(pixel(74, 67), 50);
  EXPECT_LT(pixel(10, 68), 50);
}

}  // namespace
