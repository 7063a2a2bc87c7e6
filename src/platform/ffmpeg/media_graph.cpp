#include "platform/ffmpeg/media_graph.h"

extern "C" {
#include <libavutil/log.h>
#include <libavutil/mem.h>
}

#include <algorithm>
#include <cmath>

#include "platform/error.h"
#include "platform/files.h"

namespace platform::ffmpeg {

namespace {

// FFmpeg allocates what a file's headers claim (a 100-byte tag can ask for 2 GB). The largest
// block a real stream needs is a picture's plane; no single allocation may pass this.
constexpr size_t kMaxMediaAllocation = size_t(128) << 20;

// Hundredths of a decibel to a gain factor; -10000 and below is silence.
float gainOf(int32_t hundredths) { return hundredths <= -10000 ? 0.0f : float(std::pow(10.0, hundredths / 2000.0)); }

}  // namespace

FfmpegGraph::FfmpegGraph(std::shared_ptr<mixer::MixerHost> host, const FileSystem& files)
    : host_(std::move(host)), files_(files) {}

FfmpegGraph::~FfmpegGraph() {
  // Out of the mixer first: its thread must not read the ring while the decoder goes.
  if (inMixer_) host_->change([this](mixer::Mixer& m) { m.removeStream(this); });
  decoder_.reset();
}

MediaDecoder& FfmpegGraph::loaded() {
  if (!decoder_) throw Error("the media graph holds no file");
  return *decoder_;
}

void FfmpegGraph::needVideo() {
  if (!hasVideo()) throw Error("the media has no picture, so the graph has no video window");
}

void FfmpegGraph::RenderFile(const std::string& path) {
  if (decoder_) throw Error("the media graph already holds a file");
  // A damaged file is reported by RenderFile's failure; FFmpeg's own lines would only clutter.
  av_log_set_level(AV_LOG_FATAL);
  av_max_alloc(kMaxMediaAllocation);
  decoder_ = std::make_unique<MediaDecoder>(files_.native(path).string(), state_, ring_);
  stopTime_ = decoder_->duration();
  hasAudio_ = decoder_->hasAudio();
  placement_.width = decoder_->videoWidth();
  placement_.height = decoder_->videoHeight();
  host_->change([this](mixer::Mixer& m) { m.addStream(this); });
  inMixer_ = true;
  decoder_->start();
  if (rate_ != 1) requestSeek(0);
}

void FfmpegGraph::Run() {
  if (decoder_) {
    host_->ensureOpen();
    hasRun_ = true;
  }
  state_.running.store(true);
}

void FfmpegGraph::Stop() { state_.running.store(false); }

void FfmpegGraph::applyGains() {
  state_.gainLeft.store(gainOf(volume_ - std::max(balance_, 0)));
  state_.gainRight.store(gainOf(volume_ + std::min(balance_, 0)));
}

void FfmpegGraph::put_Volume(int32_t volume) {
  if (volume < -10000 || volume > 0) throw Error("volume " + std::to_string(volume) + " lies outside -10000..0");
  volume_ = volume;
  applyGains();
}

void FfmpegGraph::put_Balance(int32_t balance) {
  if (balance < -10000 || balance > 10000)
    throw Error("balance " + std::to_string(balance) + " lies outside -10000..10000");
  balance_ = balance;
  applyGains();
}

void FfmpegGraph::put_Rate(double rate) {
  if (!(rate > 0)) throw Error("the playback rate must be above 0, not " + std::to_string(rate));
  // The sound is converted as if recorded at its rate times this one.
  if (decoder_ && decoder_->hasAudio() && !Resampler::convertible(decoder_->audioRate() * rate))
    throw Error("a playback rate of " + std::to_string(rate) + " would play the sound's " +
                std::to_string(decoder_->audioRate()) + " Hz at " + std::to_string(decoder_->audioRate() * rate) +
                " Hz, outside the " + std::to_string(Resampler::kLowestRate) + " to " +
                std::to_string(Resampler::kHighestRate) + " Hz it can be converted from");
  if (rate == rate_) return;
  const double here = decoder_ ? get_CurrentPosition() : 0;
  rate_ = rate;
  // The ring holds sound resampled at the old rate: play on from here at the new one.
  if (decoder_) requestSeek(here);
}

void FfmpegGraph::requestSeek(double seconds) {
  const uint32_t generation = state_.requestedGeneration.load() + 1;
  state_.requestedTime.store(seconds);
  state_.requestedGeneration.store(generation, std::memory_order_release);
  decoder_->seek(seconds, rate_, generation);
}

void FfmpegGraph::put_CurrentPosition(double seconds) {
  loaded();
  if (!(seconds >= 0) || std::isinf(seconds))
    throw Error("position " + std::to_string(seconds) + " lies outside the media's time line");
  requestSeek(seconds);
}

double FfmpegGraph::get_CurrentPosition() {
  loaded();
  // Until the mixer plays the sound of the last seek, the position is the one asked for.
  if (state_.playingGeneration.load(std::memory_order_acquire) != state_.requestedGeneration.load())
    return state_.requestedTime.load();
  if (state_.ended.load()) return std::max(stopTime_, state_.position.load());
  const double position = state_.position.load();
  return stopTime_ > 0 ? std::min(position, stopTime_) : position;
}

double FfmpegGraph::get_StopTime() { return loaded().duration(); }

void FfmpegGraph::put_WindowStyle(int32_t style) {
  needVideo();
  placement_.style = style;
}
void FfmpegGraph::put_Left(int32_t left) {
  needVideo();
  placement_.left = left;
}
void FfmpegGraph::put_Top(int32_t top) {
  needVideo();
  placement_.top = top;
}
void FfmpegGraph::put_Width(int32_t width) {
  needVideo();
  if (width < 0) throw Error("a video window cannot be " + std::to_string(width) + " pixels wide");
  placement_.width = width;
  decoder_->setPictureSize(placement_.width, placement_.height);
}
void FfmpegGraph::put_Height(int32_t height) {
  needVideo();
  if (height < 0) throw Error("a video window cannot be " + std::to_string(height) + " pixels high");
  placement_.height = height;
  decoder_->setPictureSize(placement_.width, placement_.height);
}
void FfmpegGraph::put_Owner(uint32_t window) {
  needVideo();
  placement_.owner = window;
}

const Image* FfmpegGraph::currentPicture() {
  if (!hasVideo() || !hasRun_) return nullptr;
  return decoder_->pictureAt(state_.position.load());
}

// The mixer's thread: never blocks, never allocates.
void FfmpegGraph::mixInto(float* out, size_t frames) {
  SeekRecord& seek = state_.seek;
  const uint32_t sequence = seek.sequence.load(std::memory_order_acquire);
  if ((sequence & 1) == 0 && seek.generation.load(std::memory_order_relaxed) != generation_) {
    const uint32_t generation = seek.generation.load(std::memory_order_relaxed);
    const uint64_t index = seek.ringIndex.load(std::memory_order_relaxed);
    const double time = seek.time.load(std::memory_order_relaxed), rate = seek.rate.load(std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_acquire);
    if (seek.sequence.load(std::memory_order_relaxed) == sequence) {
      ring_.dropTo(index);
      generation_ = generation;
      base_ = time;
      playRate_ = rate;
      consumed_ = 0;
    }
  }
  if (generation_ != state_.requestedGeneration.load(std::memory_order_acquire)) return;  // a seek on its way

  size_t used = 0;
  if (state_.running.load(std::memory_order_relaxed)) {
    if (hasAudio_)
      used = ring_.mixInto(out, frames, state_.gainLeft.load(std::memory_order_relaxed),
                           state_.gainRight.load(std::memory_order_relaxed));
    else if (!state_.ended.load(std::memory_order_relaxed))
      used = frames;  // pictures alone: the clock runs all the same
  }
  consumed_ += used;
  if (hasAudio_) askForSound();
  const double position = base_ + double(consumed_) * playRate_ / mixer::kOutputRate;
  const bool allDecoded = state_.endOfFileGeneration.load(std::memory_order_acquire) == generation_;
  const bool atEnd = allDecoded && (hasAudio_ ? ring_.readable() == 0 : position >= state_.videoEnd.load());
  state_.position.store(position);
  state_.ended.store(atEnd);
  state_.playingGeneration.store(generation_, std::memory_order_release);
}

// The decoder's side of this handshake is in MediaDecoder::waitForWork.
void FfmpegGraph::askForSound() {
  std::atomic_thread_fence(std::memory_order_seq_cst);
  if (state_.wantsRoom.load(std::memory_order_relaxed) && ring_.readable() <= MediaDecoder::kRingLowWater &&
      state_.wantsRoom.exchange(false))
    state_.decoderWake.raise();
}

}  // namespace platform::ffmpeg
