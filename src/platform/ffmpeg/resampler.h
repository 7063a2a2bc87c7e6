#pragma once
extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
}

#include <cstdint>
#include <vector>

struct SwrContext;

namespace platform::ffmpeg {

// Converts audio of any sample format, channel count and rate to the mixer's format
// (interleaved stereo floats at 44100 Hz) with libswresample: one code path for the wave
// files and the media streams. Mono is copied to both sides at full level, as a sound card
// plays a mono buffer; more than two channels are mixed down by libswresample.
class Resampler {
 public:
  // declaredRate: the rate the input is taken to have; declaring it faster than the truth
  // speeds the sound up (and raises its pitch).
  Resampler(AVSampleFormat format, const AVChannelLayout& layout, int declaredRate);
  ~Resampler();
  Resampler(const Resampler&) = delete;
  Resampler& operator=(const Resampler&) = delete;

  // Converts count frames (planes as libavutil lays them out for the format) and appends the
  // output frames to out.
  void convert(const uint8_t* const* planes, int count, std::vector<float>& out);
  // Appends what the filter still holds back at the end of the input.
  void flush(std::vector<float>& out);

 private:
  void run(const uint8_t* const* planes, int count, std::vector<float>& out);
  SwrContext* swr_ = nullptr;
  bool mono_;
  std::vector<float> scratch_;
};

}  // namespace platform::ffmpeg
