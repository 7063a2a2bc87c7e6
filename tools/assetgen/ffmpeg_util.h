#pragma once
#include <memory>
#include <string>

extern "C" {
#include <libavformat/avformat.h>
}

namespace assetgen {

// Throws std::runtime_error naming `what` and FFmpeg's reason when `code` is an error.
int checkAv(int code, const std::string& what);

struct OutputCloser {
  void operator()(AVFormatContext* context) const;
};
using OutputContext = std::unique_ptr<AVFormatContext, OutputCloser>;

// An output file of the given muxer, bit-exact, with its file already opened.
OutputContext openOutput(const char* muxer, const std::string& path);

// Audio stream of `channels` at `rate` samples per second, stamped in samples.
AVStream* addAudioStream(AVFormatContext* context, int channels, int rate);

struct PacketFree {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
using Packet = std::unique_ptr<AVPacket, PacketFree>;

}  // namespace assetgen
