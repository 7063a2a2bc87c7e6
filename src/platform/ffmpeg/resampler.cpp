#include "platform/ffmpeg/resampler.h"

extern "C" {
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <string>

#include "platform/error.h"
#include "platform/mixer/mixer.h"

namespace platform::ffmpeg {

Resampler::Resampler(AVSampleFormat format, const AVChannelLayout& layout, int declaredRate)
    : mono_(layout.nb_channels == 1) {
  if (declaredRate <= 0) throw Error("cannot resample from a rate of " + std::to_string(declaredRate) + " Hz");
  if (layout.nb_channels <= 0) throw Error("cannot resample audio without channels");
  AVChannelLayout out;
  av_channel_layout_default(&out, mono_ ? 1 : mixer::kOutputChannels);
  const int made = swr_alloc_set_opts2(&swr_, &out, AV_SAMPLE_FMT_FLT, mixer::kOutputRate,
                                       const_cast<AVChannelLayout*>(&layout), format, declaredRate, 0, nullptr);
  if (made < 0 || swr_init(swr_) < 0) {
    swr_free(&swr_);
    throw Error("cannot convert audio of this format (" + std::to_string(layout.nb_channels) + " channels, " +
                std::to_string(declaredRate) + " Hz)");
  }
}

Resampler::~Resampler() { swr_free(&swr_); }

void Resampler::run(const uint8_t* const* planes, int count, std::vector<float>& out) {
  const int room = swr_get_out_samples(swr_, count) + 16;
  const size_t width = mono_ ? 1 : mixer::kOutputChannels;
  scratch_.resize(size_t(room) * width);
  uint8_t* dst = reinterpret_cast<uint8_t*>(scratch_.data());
  const int got = swr_convert(swr_, &dst, room, const_cast<const uint8_t**>(planes), count);
  if (got < 0) throw Error("the audio could not be converted");
  const size_t first = out.size();
  out.resize(first + size_t(got) * mixer::kOutputChannels);
  float* o = out.data() + first;
  if (mono_) {
    for (int i = 0; i < got; ++i) o[2 * i] = o[2 * i + 1] = scratch_[size_t(i)];
  } else {
    std::copy(scratch_.begin(), scratch_.begin() + got * mixer::kOutputChannels, o);
  }
}

void Resampler::convert(const uint8_t* const* planes, int count, std::vector<float>& out) {
  if (count > 0) run(planes, count, out);
}

void Resampler::flush(std::vector<float>& out) { run(nullptr, 0, out); }

}  // namespace platform::ffmpeg
