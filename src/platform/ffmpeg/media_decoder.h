#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ffmpeg/resampler.h"
#include "platform/image.h"
#include "platform/mixer/audio_ring.h"
#include "platform/mixer/wake_signal.h"

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace platform::ffmpeg {

// What the decoder publishes after a seek (a new "generation" of the stream): where in the
// ring the new sound starts, its media time and the rate it was resampled at. Written by the
// decoder, read by the mixer's thread as a seqlock: an odd sequence means a write is under way.
struct SeekRecord {
  std::atomic<uint32_t> sequence{0};
  std::atomic<uint32_t> generation{0};
  std::atomic<uint64_t> ringIndex{0};
  std::atomic<double> time{0};
  std::atomic<double> rate{1};
};

// The state the game's thread, the decoder and the mixer's thread share; atomics only, and the
// decoder's wake-up, which the other two raise when they have work for it.
struct StreamState {
  mixer::WakeSignal decoderWake;
  // Game thread.
  std::atomic<bool> running{false};
  std::atomic<float> gainLeft{1}, gainRight{1};
  std::atomic<uint32_t> requestedGeneration{0};  // bumped by every seek
  std::atomic<double> requestedTime{0};
  // Decoder.
  SeekRecord seek;
  std::atomic<uint32_t> endOfFileGeneration{UINT32_MAX};  // all of this generation is in the ring
  std::atomic<double> videoEnd{0};                        // media time where the last picture ends
  std::atomic<bool> wantsRoom{false};                     // to be woken when the ring falls to its low-water mark
  // Mixer's thread.
  std::atomic<uint32_t> playingGeneration{0};
  std::atomic<double> position{0};
  std::atomic<bool> ended{false};
};

// One media file opened with FFmpeg: demuxes and decodes on its own thread, feeds the audio
// (resampled to the mixer's format at the declared rate) into a ring, and keeps a few
// pictures ahead, scaled to BGRA at the asked size.
class MediaDecoder {
 public:
  static constexpr size_t kRingFrames = 1 << 16;  // about 1.5 s at 44100 Hz
  // A full ring is left alone until it has played down to this: refilled about once a second,
  // with a third of a second to spare.
  static constexpr size_t kRingLowWater = kRingFrames / 4;
  static constexpr size_t kQueuedPictures = 8;
  static constexpr size_t kQueuedPackets = 1024;  // compressed pictures waiting to be decoded

  // Opens the file and decodes its first sound or picture; throws platform::Error when the
  // file cannot be opened or nothing in it decodes.
  MediaDecoder(const std::string& file, StreamState& state, mixer::AudioRing& ring);
  ~MediaDecoder();
  MediaDecoder(const MediaDecoder&) = delete;
  MediaDecoder& operator=(const MediaDecoder&) = delete;

  bool hasAudio() const { return audio_.context != nullptr; }
  bool hasVideo() const { return video_.context != nullptr; }
  double duration() const { return duration_; }
  int videoWidth() const { return nativeWidth_; }
  int videoHeight() const { return nativeHeight_; }
  int audioRate() const;  // the sound's sample rate as the file declares it (0 without sound)

  void start();
  // Asks for the sound and pictures from time on, at rate; the newest request wins.
  void seek(double time, double rate, uint32_t generation);
  // The size pictures are scaled to from now on.
  void setPictureSize(int width, int height);
  // Moves to the latest picture due at the clock and returns it (nullptr before the first).
  // The presenting thread alone calls it; the picture stays valid and unchanged until its
  // next call.
  const Image* pictureAt(double clock);

 private:
  struct Stream {
    int index = -1;
    AVCodecContext* context = nullptr;
    double timeBase = 0;
  };
  struct Picture {
    double time = 0;
    Image image;
  };

  void release();
  void openStream(Stream& stream, int index);
  void run();
  bool step();  // false when the thread is to quit
  void waitForWork(bool finished);
  void endStream(const char* why);
  bool demuxOne();                           // false at the end of the file
  void decodeVideoPacket(AVPacket* packet);  // nullptr drains the decoder
  void drainVideo();
  void receiveFrames(Stream& stream);
  void takeAudio(AVFrame* frame);
  void takePicture(AVFrame* frame);
  bool writePending();  // true when everything converted is in the ring
  bool pictureQueueFull();
  void advancePictures(double clock);  // with pictureMutex_ held
  void applySeek(double time, double rate, uint32_t generation);
  void publishSeek(double time, double rate, uint32_t generation);

  StreamState& state_;
  mixer::AudioRing& ring_;
  AVFormatContext* format_ = nullptr;
  Stream audio_, video_;
  AVPacket* packet_ = nullptr;
  AVFrame* frame_ = nullptr;
  SwsContext* scaler_ = nullptr;
  std::unique_ptr<Resampler> resampler_;
  double start_ = 0, duration_ = 0;
  int nativeWidth_ = 0, nativeHeight_ = 0;

  // Decoder thread only.
  double rate_ = 1;
  uint32_t generation_ = 0;
  double discardUntil_ = 0;   // audio before this media time is dropped (exact seeks)
  double nextAudioTime_ = 0;  // for frames without a time stamp
  double nextPictureTime_ = 0;
  double pictureDuration_ = 0.04;
  bool endOfFile_ = false;
  bool videoDrained_ = false;
  std::deque<AVPacket*> videoPackets_;
  bool decodedAnything_ = false;
  std::vector<float> pending_;  // converted, not yet in the ring
  size_t pendingDone_ = 0;

  // Commands from the game's thread, which raises state_.decoderWake after each.
  std::mutex commandMutex_;
  bool quit_ = false;
  bool seekAsked_ = false;
  double seekTime_ = 0, seekRate_ = 1;
  uint32_t seekGeneration_ = 0;
  std::atomic<int> pictureWidth_{0}, pictureHeight_{0};

  // Pictures, shared with the game's thread.
  std::mutex pictureMutex_;
  std::deque<Picture> pictures_;
  std::vector<Image> spare_;
  Picture shown_;
  bool anyShown_ = false;

  std::thread thread_;
};

}  // namespace platform::ffmpeg
