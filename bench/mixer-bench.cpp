// The mixer's cost per second of audio: the two effects, restarted as a player firing and
// splashing would, plus the music from its MP3, mixed into memory as fast as the decoder
// allows. Only the mixer's own time is counted, not the decoding on its thread.
//
//   mixer-bench [seconds of audio, default 120]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "platform/error.h"
#include "platform/ffmpeg/media_graph.h"
#include "platform/files.h"
#include "platform/sdl/sound_device.h"

namespace {

using namespace platform::sdl;
using namespace platform::mixer;
using platform::ffmpeg::FfmpegGraph;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr size_t kBlock = 512;  // the device's buffer

// The game's own effect if it is there, else a tone of the same kind.
WaveSound effect(const fs::path& file, double seconds, double hz) {
  if (fs::exists(file)) return loadWave(file);
  WaveSound sound;
  const size_t frames = size_t(seconds * kOutputRate);
  for (size_t i = 0; i < frames; ++i) {
    const float v = float(0.3 * std::sin(2 * M_PI * hz * double(i) / kOutputRate));
    sound.samples.insert(sound.samples.end(), {v, v});
  }
  sound.fileBytes = uint32_t(frames * 4);
  sound.fileBlockAlign = 4;
  sound.fileRate = kOutputRate;
  return sound;
}

}  // namespace

int main(int argc, char** argv) try {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 120.0;
  const fs::path app = platform::executableFolder();
  const platform::FileSystem files{app};
  auto host = std::make_shared<PulledMixer>();
  VoiceBuffer laser(host, effect(app / "Sounds" / "laser.wav", 0.3, 1200));
  VoiceBuffer splash(host, effect(app / "Sounds" / "water splashes.wav", 1.0, 200));

  const fs::path musicFile = app / "Music" / "Dusklane - Skulk.mp3";
  std::unique_ptr<FfmpegGraph> music;
  if (fs::exists(musicFile)) {
    music = std::make_unique<FfmpegGraph>(host, files);
    music->RenderFile(musicFile.string());
    music->put_Volume(-600);
    music->Run();
  } else {
    std::printf("no %s: effects only\n", musicFile.c_str());
  }

  const size_t blocks = size_t(seconds * kOutputRate / kBlock);
  std::vector<float> out(kBlock * kOutputChannels);
  Clock::duration mixing{};
  const auto started = Clock::now();
  double checksum = 0;
  for (size_t b = 0; b < blocks; ++b) {
    const size_t frame = b * kBlock;
    if (frame % (kOutputRate / 6) < kBlock) {  // a shot every 10th frame at 60 frames a second
      laser.SetCurrentPosition(0);
      laser.Play(0);
    }
    if (frame % kOutputRate < kBlock) {  // a splash a second
      splash.SetCurrentPosition(0);
      splash.Play(0);
    }
    if (music) {
      if (music->ended()) music->put_CurrentPosition(0);
      // Never outrun the decoder: a starved stream would make the mix look cheaper.
      while (music->bufferedFrames() < kBlock && !music->ended()) std::this_thread::yield();
    }
    const auto t0 = Clock::now();
    host->mixer.mix(out.data(), kBlock);
    mixing += Clock::now() - t0;
    checksum += out[0];
  }
  const double audio = double(blocks * kBlock) / kOutputRate;
  const double ns = double(std::chrono::duration_cast<std::chrono::nanoseconds>(mixing).count());
  const double wall = std::chrono::duration<double>(Clock::now() - started).count();
  std::printf("mixed %.1f s of audio (2 effects + %s) in blocks of %zu frames\n", audio, music ? "music" : "no music",
              kBlock);
  std::printf("mixer: %.0f ns per second of audio (%.4f%% of one core in real time)\n", ns / audio, ns / audio / 1e7);
  std::printf("wall time including the decoder: %.3f s (%.0fx real time); checksum %.3f\n", wall, audio / wall,
              checksum);
  return 0;
} catch (const std::exception& e) {
  std::fprintf(stderr, "mixer-bench: %s\n", e.what());
  return 1;
}
