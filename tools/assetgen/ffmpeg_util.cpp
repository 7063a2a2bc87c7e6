/*
 * Thin helpers over libavformat for writing audio files. checkAv turns negative FFmpeg codes into
 * exceptions, OutputContext owns an output context and closes its file, and addAudioStream sets up
 * a sample-stamped stream. An output is opened with openOutput before streams are added to it.
 */
#include "ffmpeg_util.h"

#include <stdexcept>

#include "audio_file.h"

namespace assetgen {

// Non-negative codes are returned unchanged so callers can use the value. Negative ones throw with
// FFmpeg's text for the reason.
int checkAv(int code, const std::string& what) {
  if (code >= 0) return code;
  char reason[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, reason, sizeof reason);
  throw std::runtime_error(what + ": " + reason);
}

void OutputCloser::operator()(AVFormatContext* context) const {
  // pb is set only once avio_open has succeeded; avio_closep closes it and clears the pointer.
  if (context->pb) avio_closep(&context->pb);
  avformat_free_context(context);
}

OutputContext openOutput(const char* muxer, const std::string& path) {
  AVFormatContext* raw = nullptr;
  checkAv(avformat_alloc_output_context2(&raw, nullptr, muxer, path.c_str()), "cannot set up " + path);
  // The context is owned before avio_open, so if opening the file throws, the context is still
  // freed.
  OutputContext context(raw);
  context->flags |= AVFMT_FLAG_BITEXACT;
  checkAv(avio_open(&context->pb, path.c_str(), AVIO_FLAG_WRITE), "cannot open " + path);
  return context;
}

AVStream* addAudioStream(AVFormatContext* context, int channels, int rate) {
  AVStream* stream = avformat_new_stream(context, nullptr);
  if (!stream) throw std::runtime_error("cannot add an audio stream");
  // A time base of 1/rate makes each timestamp a sample count.
  stream->time_base = {1, rate};
  AVCodecParameters* par = stream->codecpar;
  par->codec_type = AVMEDIA_TYPE_AUDIO;
  par->sample_rate = rate;
  av_channel_layout_default(&par->ch_layout, channels);
  return stream;
}

}  // namespace assetgen
