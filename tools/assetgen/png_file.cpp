/*
 * Encodes an RgbaPicture to a PNG file with FFmpeg's PNG encoder. frameOf copies the picture into
 * an FFmpeg frame. savePng then opens the encoder for that size, sends the frame, flushes, and
 * writes the one packet it gets back straight to disk. Each step throws on failure.
 */
#include "png_file.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "ffmpeg_util.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
}

namespace assetgen {
namespace {

struct CodecFree {
  // Takes the pointer by value so its address can be handed to avcodec_free_context.
  void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFree {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};

std::unique_ptr<AVFrame, FrameFree> frameOf(const RgbaPicture& picture) {
  std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
  if (!frame) throw std::runtime_error("cannot make a picture frame");
  frame->format = AV_PIX_FMT_RGBA;
  frame->width = picture.width;
  frame->height = picture.height;
  checkAv(av_frame_get_buffer(frame.get(), 0), "cannot make a picture buffer");
  // Rows are copied one by one because the frame's linesize may be padded past width × 4 bytes; a
  // 3-pixel-wide picture has 12-byte rows.
  const size_t row = size_t(picture.width) * 4;
  for (int y = 0; y < picture.height; ++y)
    std::copy_n(&picture.bytes[size_t(y) * row], row, frame->data[0] + y * frame->linesize[0]);
  return frame;
}

}  // namespace

void savePng(const RgbaPicture& picture, const std::filesystem::path& path) {
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_PNG);
  if (!codec) throw std::runtime_error("FFmpeg has no PNG encoder");
  std::unique_ptr<AVCodecContext, CodecFree> context(avcodec_alloc_context3(codec));
  if (!context) throw std::runtime_error("cannot set up the PNG encoder");
  context->width = picture.width;
  context->height = picture.height;
  context->pix_fmt = AV_PIX_FMT_RGBA;
  // The encoder needs a time base to open; one tick per second serves a lone picture.
  context->time_base = {1, 1};
  // Bit-exact mode keeps the encoded bytes identical between runs.
  context->flags |= AV_CODEC_FLAG_BITEXACT;
  checkAv(avcodec_open2(context.get(), codec, nullptr), "cannot open the PNG encoder");
  // One picture in, the whole PNG file out as one packet.
  checkAv(avcodec_send_frame(context.get(), frameOf(picture).get()), "cannot encode " + path.string());
  // Flushing right after the only frame lets the receive call below get the packet.
  checkAv(avcodec_send_frame(context.get(), nullptr), "cannot finish " + path.string());
  Packet packet(av_packet_alloc());
  if (!packet) throw std::runtime_error("cannot make a packet");
  checkAv(avcodec_receive_packet(context.get(), packet.get()), "cannot encode " + path.string());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(packet->data), packet->size);
  out.close();
  // Checking the stream after close catches write errors that only appear when the file is
  // flushed.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace assetgen
