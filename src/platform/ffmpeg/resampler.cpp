/*
 * Converts one input description to the mixer's interleaved floats through a libswresample
 * context. The constructor checks the rate and channels and builds the context, whose output is
 * one channel for mono input and stereo otherwise. convert cuts long input into pieces that run
 * converts and appends to the caller's vector. flush drains what the filter still holds, and takes
 * lets a caller keep one instance while the input stays alike.
 */
#include "platform/ffmpeg/resampler.h"

extern "C" {
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <string>

#include "platform/error.h"
#include "platform/mixer/mixer.h"

namespace platform::ffmpeg {

namespace {
// About 1.5 s of output: the scratch space a conversion needs, however long its input.
constexpr int64_t kPieceOutputFrames = 1 << 16;
}  // namespace

// pieceFrames_ scales the output bound to input frames; at 22050 Hz into 44100 Hz it is 65536 *
// 22050 / 44100 = 32768, computed in 64 bits so rates up to kHighestRate cannot overflow.
Resampler::Resampler(AVSampleFormat format, const AVChannelLayout& layout, int declaredRate)
    : format_(format),
      rate_(declaredRate),
      mono_(layout.nb_channels == 1),
      pieceFrames_(int(std::max<int64_t>(1, kPieceOutputFrames * declaredRate / mixer::kOutputRate))) {
  if (!convertible(declaredRate))
    throw Error("cannot resample from a rate of " + std::to_string(declaredRate) + " Hz (" +
                std::to_string(kLowestRate) + " to " + std::to_string(kHighestRate) + " Hz can be)");
  if (layout.nb_channels <= 0) throw Error("cannot resample audio without channels");
  if (av_channel_layout_copy(&layout_, &layout) < 0) throw Error("out of memory describing a channel layout");
  AVChannelLayout out;
  av_channel_layout_default(&out, mono_ ? 1 : mixer::kOutputChannels);
  const int made = swr_alloc_set_opts2(&swr_, &out, AV_SAMPLE_FMT_FLT, mixer::kOutputRate, &layout_, format,
                                       declaredRate, 0, nullptr);
  // A throwing constructor gets no destructor call, so the context and the copied layout are
  // released here.
  if (made < 0 || swr_init(swr_) < 0) {
    swr_free(&swr_);
    av_channel_layout_uninit(&layout_);
    throw Error("cannot convert audio of this format (" + std::to_string(layout.nb_channels) + " channels, " +
                std::to_string(declaredRate) + " Hz)");
  }
}

Resampler::~Resampler() {
  swr_free(&swr_);
  av_channel_layout_uninit(&layout_);
}

bool Resampler::takes(AVSampleFormat format, const AVChannelLayout& layout, int declaredRate) const {
  return format == format_ && declaredRate == rate_ && av_channel_layout_compare(&layout, &layout_) == 0;
}

void Resampler::run(const uint8_t* const* planes, int count, std::vector<float>& out) {
  const int room = swr_get_out_samples(swr_, count) + 16;
  const size_t width = mono_ ? 1 : mixer::kOutputChannels;
  scratch_.resize(size_t(room) * width);
  uint8_t* dst = reinterpret_cast<uint8_t*>(scratch_.data());
  // With null planes and a count of 0, as flush passes, swr_convert drains the frames its filter
  // held back.
  const int got = swr_convert(swr_, &dst, room, const_cast<const uint8_t**>(planes), count);
  if (got < 0) throw Error("the audio could not be converted");
  const size_t first = out.size();
  out.resize(first + size_t(got) * mixer::kOutputChannels);
  float* o = out.data() + first;
  // Mono scratch holds one float per frame, written to both interleaved sides: frame i goes to
  // o[2i] and o[2i+1].
  if (mono_) {
    for (int i = 0; i < got; ++i) o[2 * i] = o[2 * i + 1] = scratch_[size_t(i)];
  } else {
    std::copy(scratch_.begin(), scratch_.begin() + got * mixer::kOutputChannels, o);
  }
}

void Resampler::convert(const uint8_t* const* planes, int count, std::vector<float>& out) {
  const bool planar = av_sample_fmt_is_planar(format_);
  const size_t planeCount = planar ? size_t(layout_.nb_channels) : 1;
  // The step from one frame to the next within a plane: packed 16-bit stereo gives 2 * 2 = 4
  // bytes, planar float gives 4.
  const size_t frameBytes = size_t(av_get_bytes_per_sample(format_)) * (planar ? 1 : size_t(layout_.nb_channels));
  std::vector<const uint8_t*> piece(planeCount);
  // A count of 0 converts nothing.
  for (int done = 0; done < count;) {
    const int frames = std::min(count - done, pieceFrames_);
    for (size_t p = 0; p < planeCount; ++p) piece[p] = planes[p] + size_t(done) * frameBytes;
    run(piece.data(), frames, out);
    done += frames;
  }
}

void Resampler::flush(std::vector<float>& out) { run(nullptr, 0, out); }

}  // namespace platform::ffmpeg
