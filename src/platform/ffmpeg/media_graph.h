#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ffmpeg/media_decoder.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/media.h"
#include "platform/mixer/audio_ring.h"
#include "platform/mixer/mixer.h"

namespace platform::ffmpeg {

// Where a graph's video window sits: in the client area of the window owner (0: none).
struct VideoPlacement {
  int32_t left = 0, top = 0, width = 0, height = 0;
  int32_t style = 0;
  uint32_t owner = 0;
};

// A media graph on FFmpeg: the decoder thread fills a ring that the mixer drains as one of
// its streams; the mixer's consumption is the graph's clock, for the sound and the pictures.
// A graph whose file failed to render stays empty: it runs and stops in silence.
class FfmpegGraph : public MediaGraph, private mixer::StreamSource {
 public:
  // files finds the media files the game names.
  FfmpegGraph(std::shared_ptr<mixer::MixerHost> host, const FileSystem& files);
  ~FfmpegGraph() override;
  FfmpegGraph(const FfmpegGraph&) = delete;
  FfmpegGraph& operator=(const FfmpegGraph&) = delete;

  void RenderFile(const std::string& path) override;
  void Run() override;
  void Stop() override;
  void put_Volume(int32_t volume) override;    // -10000..0, else refused
  void put_Balance(int32_t balance) override;  // -10000..10000, else refused
  void put_Rate(double rate) override;         // > 0, else refused
  void put_CurrentPosition(double seconds) override;
  double get_CurrentPosition() override;
  double get_StopTime() override;
  // The video window: refused when the file has no picture.
  void put_WindowStyle(int32_t style) override;
  void put_Left(int32_t left) override;
  void put_Top(int32_t top) override;
  void put_Width(int32_t width) override;
  void put_Height(int32_t height) override;
  void put_Owner(uint32_t window) override;

  bool hasVideo() const { return decoder_ && decoder_->hasVideo(); }
  // The picture due now and where it goes; nullptr until the graph has run with a picture.
  const Image* currentPicture();
  const VideoPlacement& placement() const { return placement_; }
  bool running() const { return state_.running.load(); }
  // The end of the media has been played (the graph may still be running, silent).
  bool ended() const { return state_.ended.load(); }
  // Frames decoded and waiting for the mixer (for benchmarks that must not outrun the decoder).
  size_t bufferedFrames() const { return ring_.readable(); }

 private:
  void mixInto(float* out, size_t frames) override;
  void askForSound();  // wakes the decoder when the ring has played down to its low-water mark
  void applyGains();
  void requestSeek(double seconds);
  MediaDecoder& loaded();
  void needVideo();

  std::shared_ptr<mixer::MixerHost> host_;
  const FileSystem& files_;
  StreamState state_;
  mixer::AudioRing ring_{MediaDecoder::kRingFrames};
  std::unique_ptr<MediaDecoder> decoder_;
  bool inMixer_ = false;
  bool hasRun_ = false;
  double rate_ = 1;
  int32_t volume_ = 0, balance_ = 0;
  double stopTime_ = 0;
  VideoPlacement placement_;

  // The mixer's thread only.
  bool hasAudio_ = false;  // fixed before the graph joins the mixer
  uint32_t generation_ = UINT32_MAX;
  uint64_t consumed_ = 0;
  double base_ = 0, playRate_ = 1;
};

}  // namespace platform::ffmpeg
