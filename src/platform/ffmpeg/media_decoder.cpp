#include "platform/ffmpeg/media_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/error.h"
#include "platform/mixer/mixer.h"

namespace platform::ffmpeg {

namespace {

std::string describe(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

}  // namespace

MediaDecoder::MediaDecoder(const std::string& file, StreamState& state, mixer::AudioRing& ring)
    : state_(state), ring_(ring) {
  const std::string name = "the media file '" + file + "'";
  try {
    if (const int e = avformat_open_input(&format_, file.c_str(), nullptr, nullptr); e < 0)
      throw Error("cannot open " + name + ": " + describe(e));
    if (const int e = avformat_find_stream_info(format_, nullptr); e < 0)
      throw Error("cannot read " + name + ": " + describe(e));
    const int audio = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (audio >= 0) openStream(audio_, audio);
    const int video = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    // An MP3's cover picture is not a video.
    if (video >= 0 && !(format_->streams[video]->disposition & AV_DISPOSITION_ATTACHED_PIC)) openStream(video_, video);
    if (!hasAudio() && !hasVideo()) throw Error(name + " holds no sound or picture that can be decoded");
    if (hasVideo()) {
      const AVRational fps = format_->streams[video_.index]->avg_frame_rate;
      pictureDuration_ = fps.num > 0 && fps.den > 0 ? av_q2d(av_inv_q(fps)) : 0.04;
      nativeWidth_ = video_.context->width;
      nativeHeight_ = video_.context->height;
    }
    start_ = format_->start_time != AV_NOPTS_VALUE ? double(format_->start_time) / AV_TIME_BASE : 0.0;
    duration_ = format_->duration != AV_NOPTS_VALUE ? double(format_->duration) / AV_TIME_BASE : 0.0;
    packet_ = av_packet_alloc();
    frame_ = av_frame_alloc();
    if (!packet_ || !frame_) throw Error("out of memory opening " + name);
    // The chain is proven only once something decodes: read until the first sound or picture.
    publishSeek(0, 1, 0);
    while (!decodedAnything_ && demuxOne()) {
      while (!videoPackets_.empty() && !decodedAnything_) {
        decodeVideoPacket(videoPackets_.front());
        av_packet_free(&videoPackets_.front());
        videoPackets_.pop_front();
      }
    }
    if (!decodedAnything_) throw Error(name + " holds nothing that decodes");
  } catch (...) {
    release();
    throw;
  }
}

MediaDecoder::~MediaDecoder() {
  {
    std::lock_guard lock(commandMutex_);
    quit_ = true;
  }
  state_.decoderWake.raise();
  if (thread_.joinable()) thread_.join();
  release();
}

void MediaDecoder::release() {
  resampler_.reset();
  for (AVPacket*& packet : videoPackets_) av_packet_free(&packet);
  videoPackets_.clear();
  sws_freeContext(scaler_);
  scaler_ = nullptr;
  av_frame_free(&frame_);
  av_packet_free(&packet_);
  avcodec_free_context(&audio_.context);
  avcodec_free_context(&video_.context);
  avformat_close_input(&format_);
}

void MediaDecoder::openStream(Stream& stream, int index) {
  const AVStream* s = format_->streams[index];
  const AVCodec* codec = avcodec_find_decoder(s->codecpar->codec_id);
  if (!codec) return;  // no decoder: as if the stream were absent
  AVCodecContext* context = avcodec_alloc_context3(codec);
  if (!context) throw Error("out of memory opening a decoder");
  if (avcodec_parameters_to_context(context, s->codecpar) < 0 || avcodec_open2(context, codec, nullptr) < 0) {
    avcodec_free_context(&context);
    return;
  }
  stream.index = index;
  stream.context = context;
  stream.timeBase = av_q2d(s->time_base);
}

int MediaDecoder::audioRate() const { return audio_.context ? audio_.context->sample_rate : 0; }

void MediaDecoder::start() {
  thread_ = std::thread([this] { run(); });
}

void MediaDecoder::seek(double time, double rate, uint32_t generation) {
  {
    std::lock_guard lock(commandMutex_);
    seekAsked_ = true;
    seekTime_ = time;
    seekRate_ = rate;
    seekGeneration_ = generation;
  }
  state_.decoderWake.raise();
}

void MediaDecoder::setPictureSize(int width, int height) {
  pictureWidth_.store(width);
  pictureHeight_.store(height);
}

// The decoder runs ahead of the mixer as far as the ring and the picture queue allow, then
// sleeps until there is work for it again (waitForWork()).
// Video packets wait compressed in their own queue, so that a file whose sound lies far behind
// its pictures in the stream still feeds the ring while the picture queue is full.
void MediaDecoder::run() {
  pthread_setname_np(pthread_self(), "zephra-media");  // for whoever counts the program's threads
  for (;;) {
    try {
      if (!step()) return;
    } catch (const std::exception& failure) {
      endStream(failure.what());
    }
  }
}

bool MediaDecoder::step() {
  {
    std::unique_lock lock(commandMutex_);
    if (quit_) return false;
    if (seekAsked_) {
      seekAsked_ = false;
      const double time = seekTime_, rate = seekRate_;
      const uint32_t generation = seekGeneration_;
      lock.unlock();
      applySeek(time, rate, generation);
      return true;
    }
  }
  const bool soundRoom = writePending();
  bool busy = false;
  while (!videoPackets_.empty() && !pictureQueueFull()) {
    decodeVideoPacket(videoPackets_.front());
    av_packet_free(&videoPackets_.front());
    videoPackets_.pop_front();
    busy = true;
  }
  if (endOfFile_ && videoPackets_.empty() && !videoDrained_) drainVideo();
  const bool finished = endOfFile_ && videoPackets_.empty() && pending_.empty();
  if (finished && state_.endOfFileGeneration.load() != generation_)
    state_.endOfFileGeneration.store(generation_, std::memory_order_release);
  const bool picturesWanted = videoPackets_.empty() && hasVideo() && !pictureQueueFull();
  const bool demux = !endOfFile_ && videoPackets_.size() < kQueuedPackets && (hasAudio() ? soundRoom : picturesWanted);
  if (demux) {
    demuxOne();
    return true;
  }
  if (!busy) waitForWork(finished);
  return true;
}

// A command raises the wake-up whenever it comes, so one given since step() looked ends the
// sleep at once. Sound is asked back by the mixer's thread once the ring has played down to its
// low-water mark: the flag, then a look at the ring, each side behind a full fence, so that
// either the mixer sees the flag or the decoder sees the ring low. Pictures fall due by the
// clock, so a video looks again after a picture's time.
void MediaDecoder::waitForWork(bool finished) {
  if (finished) return state_.decoderWake.wait();
  if (hasVideo()) {
    state_.decoderWake.waitFor(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(pictureDuration_)));
    return;
  }
  state_.wantsRoom.store(true);
  std::atomic_thread_fence(std::memory_order_seq_cst);
  if (ring_.readable() > kRingLowWater) state_.decoderWake.wait();
  state_.wantsRoom.store(false);
}

// Nothing on this thread may end the program: a failure ends the stream where it happened, as
// the end of a damaged file would, and is reported. A later seek tries again.
void MediaDecoder::endStream(const char* why) {
  std::fprintf(stderr, "zephra: the media stream stops early: %s\n", why);
  resampler_.reset();
  endOfFile_ = true;
  for (AVPacket*& packet : videoPackets_) av_packet_free(&packet);
  videoPackets_.clear();
  videoDrained_ = true;
  std::lock_guard lock(pictureMutex_);
  state_.videoEnd.store(nextPictureTime_);
}

bool MediaDecoder::demuxOne() {
  if (endOfFile_) return false;
  const int got = av_read_frame(format_, packet_);
  if (got < 0) {
    // The end (or an unreadable rest): drain the sound decoder and the resampler; the
    // pictures follow once their queued packets are decoded.
    if (audio_.context) {
      avcodec_send_packet(audio_.context, nullptr);
      receiveFrames(audio_);
    }
    if (resampler_) resampler_->flush(pending_);
    endOfFile_ = true;
    return false;
  }
  if (packet_->stream_index == video_.index && video_.context) {
    videoPackets_.push_back(av_packet_clone(packet_));
    if (!videoPackets_.back()) videoPackets_.pop_back();
  } else if (packet_->stream_index == audio_.index && audio_.context) {
    // A damaged packet is skipped, as a player would; the file as a whole fails only if
    // nothing in it decodes.
    if (avcodec_send_packet(audio_.context, packet_) >= 0) receiveFrames(audio_);
  }
  av_packet_unref(packet_);
  return true;
}

void MediaDecoder::decodeVideoPacket(AVPacket* packet) {
  if (avcodec_send_packet(video_.context, packet) >= 0) receiveFrames(video_);
}

void MediaDecoder::drainVideo() {
  videoDrained_ = true;
  if (!video_.context) return;
  decodeVideoPacket(nullptr);
  std::lock_guard lock(pictureMutex_);
  state_.videoEnd.store(nextPictureTime_);
}

void MediaDecoder::receiveFrames(Stream& stream) {
  while (avcodec_receive_frame(stream.context, frame_) >= 0) {
    if (&stream == &audio_)
      takeAudio(frame_);
    else
      takePicture(frame_);
    av_frame_unref(frame_);
  }
}

void MediaDecoder::takeAudio(AVFrame* f) {
  const double rate = f->sample_rate;
  if (rate <= 0 || f->nb_samples <= 0) return;
  const double time = f->best_effort_timestamp != AV_NOPTS_VALUE
                          ? double(f->best_effort_timestamp) * audio_.timeBase - start_
                          : nextAudioTime_;
  nextAudioTime_ = time + f->nb_samples / rate;
  // After a seek, the frames before its time are dropped; a far seek drops whole frames, so the
  // count is formed in floating point and only rounded once it is known to lie in the frame.
  int64_t skip = 0;
  if (discardUntil_ > time) {
    skip = std::llround(std::min((discardUntil_ - time) * rate, double(f->nb_samples)));
    if (skip >= f->nb_samples) return;
  }
  discardUntil_ = -std::numeric_limits<double>::infinity();
  const AVSampleFormat format = AVSampleFormat(f->format);
  const int declaredRate = int(std::lround(std::min(rate * rate_, double(INT_MAX))));
  // Joined files change their channels or rate between frames: the conversion follows, after
  // the old one has given up what it still holds.
  if (resampler_ && !resampler_->takes(format, f->ch_layout, declaredRate)) {
    resampler_->flush(pending_);
    resampler_.reset();
  }
  if (!resampler_) resampler_ = std::make_unique<Resampler>(format, f->ch_layout, declaredRate);
  const int bytes = av_get_bytes_per_sample(format);
  const bool planar = av_sample_fmt_is_planar(format);
  const int channels = f->ch_layout.nb_channels;
  std::vector<const uint8_t*> planes(size_t(planar ? channels : 1));
  for (size_t c = 0; c < planes.size(); ++c)
    planes[c] = f->extended_data[c] + size_t(skip) * size_t(bytes) * size_t(planar ? 1 : channels);
  resampler_->convert(planes.data(), f->nb_samples - int(skip), pending_);
  decodedAnything_ = true;
}

void MediaDecoder::takePicture(AVFrame* f) {
  const int width = pictureWidth_.load() > 0 ? pictureWidth_.load() : f->width;
  const int height = pictureHeight_.load() > 0 ? pictureHeight_.load() : f->height;
  scaler_ = sws_getCachedContext(scaler_, f->width, f->height, AVPixelFormat(f->format), width, height, AV_PIX_FMT_BGRA,
                                 SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!scaler_) return;
  Picture picture;
  {
    std::lock_guard lock(pictureMutex_);
    if (!spare_.empty()) {
      picture.image = std::move(spare_.back());
      spare_.pop_back();
    }
  }
  if (picture.image.width != width || picture.image.height != height) picture.image = Image(width, height);
  uint8_t* target[4] = {reinterpret_cast<uint8_t*>(picture.image.pixels.data()), nullptr, nullptr, nullptr};
  const int stride[4] = {width * 4, 0, 0, 0};
  sws_scale(scaler_, f->data, f->linesize, 0, f->height, target, stride);
  // A picture without a time stamp follows the one before it.
  picture.time = f->best_effort_timestamp != AV_NOPTS_VALUE
                     ? double(f->best_effort_timestamp) * video_.timeBase - start_
                     : nextPictureTime_;
  nextPictureTime_ = picture.time + pictureDuration_;
  std::lock_guard lock(pictureMutex_);
  pictures_.push_back(std::move(picture));
  decodedAnything_ = true;
}

bool MediaDecoder::writePending() {
  if (pending_.empty()) return true;
  const size_t frames = pending_.size() / mixer::kOutputChannels;
  pendingDone_ += ring_.write(pending_.data() + pendingDone_ * mixer::kOutputChannels, frames - pendingDone_);
  if (pendingDone_ < frames) return false;
  pending_.clear();
  pendingDone_ = 0;
  return true;
}

void MediaDecoder::advancePictures(double clock) {
  while (!pictures_.empty() && (pictures_.front().time <= clock || !anyShown_)) {
    if (anyShown_) spare_.push_back(std::move(shown_.image));
    shown_ = std::move(pictures_.front());
    pictures_.pop_front();
    anyShown_ = true;
  }
}

// The shown picture belongs to the presenting side, which reads it outside the lock; here only
// queued pictures that a later one due at the clock has made stale are dropped, so that the
// decoder goes on while nothing presents. The picture due now (the first one, before any is
// shown) is as good as shown: the queue counts the pictures beyond it.
bool MediaDecoder::pictureQueueFull() {
  std::lock_guard lock(pictureMutex_);
  const double clock = state_.position.load();
  while (pictures_.size() > 1 && pictures_[1].time <= clock) {
    spare_.push_back(std::move(pictures_.front().image));
    pictures_.pop_front();
  }
  const bool frontDue = !pictures_.empty() && (pictures_.front().time <= clock || !anyShown_);
  return pictures_.size() - (frontDue ? 1 : 0) >= kQueuedPictures;
}

const Image* MediaDecoder::pictureAt(double clock) {
  std::lock_guard lock(pictureMutex_);
  advancePictures(clock);
  return anyShown_ ? &shown_.image : nullptr;
}

void MediaDecoder::applySeek(double time, double rate, uint32_t generation) {
  // Clamped, so that a time beyond any file still makes a valid (unreachable) target.
  const int64_t target = std::llround(std::min((time + start_) * AV_TIME_BASE, 0x1p62));
  const bool landed = av_seek_frame(format_, -1, target, AVSEEK_FLAG_BACKWARD) >= 0;
  for (Stream* s : {&audio_, &video_})
    if (s->context) avcodec_flush_buffers(s->context);
  resampler_.reset();
  rate_ = rate;
  pending_.clear();
  pendingDone_ = 0;
  discardUntil_ = time;
  nextAudioTime_ = time;
  nextPictureTime_ = time;
  endOfFile_ = !landed;  // a time the file cannot reach: nothing more to play
  videoDrained_ = false;
  for (AVPacket*& packet : videoPackets_) av_packet_free(&packet);
  videoPackets_.clear();
  {
    std::lock_guard lock(pictureMutex_);
    for (Picture& p : pictures_) spare_.push_back(std::move(p.image));
    pictures_.clear();
    anyShown_ = false;  // the first picture after the seek shows at once
  }
  publishSeek(time, rate, generation);
}

void MediaDecoder::publishSeek(double time, double rate, uint32_t generation) {
  generation_ = generation;
  SeekRecord& r = state_.seek;
  const uint32_t sequence = r.sequence.load(std::memory_order_relaxed);
  r.sequence.store(sequence + 1, std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_release);
  r.generation.store(generation, std::memory_order_relaxed);
  r.ringIndex.store(ring_.writeIndex(), std::memory_order_relaxed);
  r.time.store(time, std::memory_order_relaxed);
  r.rate.store(rate, std::memory_order_relaxed);
  r.sequence.store(sequence + 2, std::memory_order_release);
}

}  // namespace platform::ffmpeg
