// Music and video: the input as a media file opened by a graph, played to its end through a
// mixer pulled here, with seeks, rate changes, stops and picture sizes taken from the input's
// last bytes along the way.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "fuzz/memory_file.h"
#include "platform/error.h"
#include "platform/ffmpeg/media_graph.h"
#include "platform/mixer/mixer.h"

namespace {

using platform::ffmpeg::FfmpegGraph;
using platform::mixer::PulledMixer;

constexpr size_t kPull = 1024;      // frames per pull, as a sound card asks
constexpr int kMaxPulls = 2000;     // about 46 s of output: enough for any seed
constexpr int kMaxIdleWaits = 500;  // waits of 1 ms for a decoder that has fallen behind
constexpr size_t kMaxCommands = 6;

// What the game can ask of its music, two bytes each, read from the end of the input.
struct Command {
  uint8_t kind = 0;
  uint8_t value = 0;
};

class Player {
 public:
  explicit Player(std::shared_ptr<PulledMixer> host) : host_(std::move(host)), graph_(host_, files_) {}

  bool open(const std::string& path) {
    try {
      graph_.RenderFile(path);
    } catch (const platform::Error&) {
      return false;  // refused: the game runs on in silence
    }
    graph_.put_Volume(0);
    graph_.put_Balance(0);
    graph_.Run();
    return true;
  }

  void apply(const Command& c) {
    try {
      switch (c.kind % 5) {
        case 0:
          pull(size_t(c.value) * 256);
          break;
        case 1:
          // SetMediaRate's range (above 0 to 2.26), with the smallest percentages it accepts.
          graph_.put_Rate(c.value < 16 ? (c.value + 1) * 1e-7 : std::min(c.value, uint8_t(226)) / 100.0);
          break;
        case 2:
          // Near the start, or far beyond any end.
          graph_.put_CurrentPosition(c.value < 128 ? c.value * 0.01 : (c.value - 127) * 10000.0);
          break;
        case 3:
          running_ = c.value % 2;
          running_ ? graph_.Run() : graph_.Stop();
          break;
        case 4:
          if (graph_.hasVideo()) {
            graph_.put_Width(c.value % 64 + 1);
            graph_.put_Height(c.value / 4 + 1);
          }
          break;
      }
    } catch (const platform::Error&) {
      // A refused value leaves the graph as it was.
    }
  }

  // Plays on until the graph has played its media to the end, within a bound.
  void toEnd() {
    graph_.Run();
    running_ = true;
    pull(kMaxPulls * kPull);
    graph_.get_StopTime();
  }

 private:
  // Mixes frames of output, as a sound card pulls it, until the media has ended. Where the
  // running clock does not move (the decoder is behind, or a seek is on its way) it waits a
  // little, within a budget for the whole input.
  void pull(size_t frames) {
    for (size_t done = 0; done < frames && !graph_.ended(); done += kPull) {
      const double before = graph_.get_CurrentPosition();
      host_->mixer.mix(out_.data(), kPull);
      graph_.currentPicture();
      if (running_ && graph_.get_CurrentPosition() == before) {
        if (++idleWaits_ > kMaxIdleWaits) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
  }

  std::shared_ptr<PulledMixer> host_;
  const platform::FileSystem files_{std::filesystem::temp_directory_path()};
  FfmpegGraph graph_;
  std::array<float, kPull * 2> out_{};
  int idleWaits_ = 0;
  bool running_ = true;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::array<Command, kMaxCommands> commands{};
  size_t count = 0;
  if (size > 0) {
    const uint8_t last = data[--size];
    count = std::min<size_t>(last % (kMaxCommands + 1), size / 2);
    for (size_t i = 0; i < count; ++i) {
      commands[i].kind = data[--size];
      commands[i].value = data[--size];
    }
  }
  const fuzz::MemoryFile file(data, size);
  Player player(std::make_shared<PulledMixer>());
  if (!player.open(file.path())) return 0;
  for (size_t i = 0; i < count; ++i) player.apply(commands[i]);
  player.toEnd();
  return 0;
}
