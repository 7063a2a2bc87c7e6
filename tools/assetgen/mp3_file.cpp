/*
 * Encodes planar float channels to an MP3 file through FFmpeg. writeMp3 opens the output and a
 * stream, then opens an encoder matched to them. It feeds fixed-size frames built by fillPlane,
 * and drain passes every packet the encoder returns to the muxer. The header must be written
 * before any packet, and the trailer only after the encoder has been flushed with a null frame.
 */
#include <algorithm>
#include <stdexcept>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include "audio_file.h"
#include "ffmpeg_util.h"

namespace assetgen {
namespace {

struct CodecFree {
  // The deleter takes the pointer by value so it can hand its address to avcodec_free_context,
  // which wants a pointer to a pointer.
  void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
};
struct FrameFree {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
using Encoder = std::unique_ptr<AVCodecContext, CodecFree>;
using Frame = std::unique_ptr<AVFrame, FrameFree>;

const AVCodec* findMp3Encoder() {
  const AVCodec* codec = avcodec_find_encoder_by_name("libmp3lame");
  if (!codec) codec = avcodec_find_encoder(AV_CODEC_ID_MP3);
  if (!codec) throw std::runtime_error("this FFmpeg has no MP3 encoder");
  return codec;
}

// Planar float is what our mix already is; planar 16-bit is the other format MP3 encoders take.
AVSampleFormat pickFormat(const AVCodec* codec) {
  // An encoder that lists no formats leaves the loop at once and gets planar 16-bit.
  for (const AVSampleFormat* f = codec->sample_fmts; f && *f != AV_SAMPLE_FMT_NONE; ++f)
    if (*f == AV_SAMPLE_FMT_FLTP) return *f;
  return AV_SAMPLE_FMT_S16P;
}

Encoder openEncoder(const AVFormatContext* context, int channels, int rate) {
  const AVCodec* codec = findMp3Encoder();
  Encoder encoder(avcodec_alloc_context3(codec));
  // 64 kbit/s per channel, so a stereo song is encoded at 128 kbit/s.
  encoder->bit_rate = channels * 64000;
  encoder->sample_rate = rate;
  encoder->sample_fmt = pickFormat(codec);
  encoder->time_base = {1, rate};
  // Bit-exact mode makes repeated runs write the same bytes.
  encoder->flags |= AV_CODEC_FLAG_BITEXACT;
  av_channel_layout_default(&encoder->ch_layout, channels);
  // Muxers that want codec headers up front need the encoder to put them in its extradata rather
  // than in the stream.
  if (context->oformat->flags & AVFMT_GLOBALHEADER) encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  checkAv(avcodec_open2(encoder.get(), codec, nullptr), "cannot open the MP3 encoder");
  return encoder;
}

void fillPlane(AVFrame* frame, int channel, const std::vector<float>& source, size_t first) {
  for (int i = 0; i < frame->nb_samples; ++i) {
    // Samples past the end of a source channel are written as zero, and values are clamped to [-1,
    // 1]; in 16-bit mode 1.0 becomes 32767.
    float v = first + size_t(i) < source.size() ? std::clamp(source[first + size_t(i)], -1.0f, 1.0f) : 0.0f;
    if (frame->format == AV_SAMPLE_FMT_FLTP)
      reinterpret_cast<float*>(frame->data[channel])[i] = v;
    else
      reinterpret_cast<int16_t*>(frame->data[channel])[i] = int16_t(v * 32767.0f);
  }
}

void drain(AVCodecContext* encoder, AVFormatContext* context, AVStream* stream) {
  Packet packet(av_packet_alloc());
  for (;;) {
    int got = avcodec_receive_packet(encoder, packet.get());
    // EAGAIN means the encoder needs more input and EOF that a flush is complete; either way there
    // is nothing more to write now.
    if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return;
    checkAv(got, "MP3 encoding failed");
    // Packet times count samples in the encoder's 1/rate base and are converted to the base the
    // muxer chose for the stream.
    av_packet_rescale_ts(packet.get(), encoder->time_base, stream->time_base);
    packet->stream_index = stream->index;
    checkAv(av_interleaved_write_frame(context, packet.get()), "cannot write MP3 data");
  }
}

}  // namespace

void writeMp3(const std::filesystem::path& path, const std::vector<std::vector<float>>& channels, int rate) {
  OutputContext context = openOutput("mp3", path.string());
  const int count = int(channels.size());
  AVStream* stream = addAudioStream(context.get(), count, rate);
  Encoder encoder = openEncoder(context.get(), count, rate);
  // Done after avcodec_open2 so the stream records settings the encoder filled in while opening.
  checkAv(avcodec_parameters_from_context(stream->codecpar, encoder.get()), "cannot describe the MP3 stream");
  checkAv(avformat_write_header(context.get(), nullptr), "cannot start " + path.string());

  Frame frame(av_frame_alloc());
  frame->nb_samples = encoder->frame_size;
  frame->format = encoder->sample_fmt;
  checkAv(av_channel_layout_copy(&frame->ch_layout, &encoder->ch_layout), "cannot set the channel layout");
  checkAv(av_frame_get_buffer(frame.get(), 0), "cannot allocate an audio frame");
  // The last frame is padded with silence: every MP3 encoder accepts whole frames.
  for (size_t first = 0; first < channels[0].size(); first += size_t(encoder->frame_size)) {
    checkAv(av_frame_make_writable(frame.get()), "cannot reuse an audio frame");
    // Channel 0's length sets how many frames are sent: a shorter channel is padded with zeros, a
    // longer one is cut there. With a frame size of 1152, 3000 samples make frames at 0, 1152 and
    // 2304, the last holding 696 samples and 456 zeros.
    for (int c = 0; c < count; ++c) fillPlane(frame.get(), c, channels[size_t(c)], first);
    // pts is the index of the frame's first sample, matching the 1/rate time base.
    frame->pts = int64_t(first);
    checkAv(avcodec_send_frame(encoder.get(), frame.get()), "MP3 encoding failed");
    drain(encoder.get(), context.get(), stream);
  }
  // A null frame puts the encoder into flush mode so it gives up the packets it still holds.
  checkAv(avcodec_send_frame(encoder.get(), nullptr), "MP3 encoding failed");
  drain(encoder.get(), context.get(), stream);
  checkAv(av_write_trailer(context.get()), "cannot finish " + path.string());
}

}  // namespace assetgen
