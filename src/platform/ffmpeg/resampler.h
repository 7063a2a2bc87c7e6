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
  // The rates a conversion starts from. The floor is the lowest a sound card's buffer can be
  // clocked at (DirectSound's 100 Hz): below it each input frame would become more than 441
  // output frames. Far above the ceiling, libswresample's decimation filter grows with the ratio.
  static constexpr int kLowestRate = 100;
  static constexpr int kHighestRate = 1'000'000;
  static bool convertible(double declaredRate) { return declaredRate >= kLowestRate && declaredRate <= kHighestRate; }

  // declaredRate: the rate the input is taken to have; declaring it faster than the truth
  // speeds the sound up (and raises its pitch). Throws platform::Error outside the rates above.
  Resampler(AVSampleFormat format, const AVChannelLayout& layout, int declaredRate);
  ~Resampler();
  Resampler(const Resampler&) = delete;
  Resampler& operator=(const Resampler&) = delete;

  // Whether this conversion is the one for input of this description.
  bool takes(AVSampleFormat format, const AVChannelLayout& layout, int declaredRate) const;
  // Converts count frames (planes as libavutil lays them out for the format) and appends the
  // output frames to out.
  void convert(const uint8_t* const* planes, int count, std::vector<float>& out);
  // Appends what the filter still holds back at the end of the input.
  void flush(std::vector<float>& out);

 private:
  void run(const uint8_t* const* planes, int count, std::vector<float>& out);
  SwrContext* swr_ = nullptr;
  AVSampleFormat format_;
  AVChannelLayout layout_{};
  int rate_;
  bool mono_;
  int pieceFrames_;  // input frames converted at a time, so the scratch space stays small
  std::vector<float> scratch_;
};

}  // namespace platform::ffmpeg
