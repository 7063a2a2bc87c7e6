/*
 * Writes mono float samples as a 16-bit PCM WAV file through libavformat. It writes the header,
 * then packets of at most 4096 samples built by hand, then the trailer.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "audio_file.h"
#include "ffmpeg_util.h"

namespace assetgen {
namespace {

constexpr int kSamplesPerPacket = 4096;

// Samples are clamped to ±1, so 1.0 gives 32767 and 0.5 gives 16384.
int16_t toPcm(float v) { return int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); }

void writePacket(AVFormatContext* context, const std::vector<float>& samples, size_t first, size_t count) {
  Packet packet(av_packet_alloc());
  checkAv(av_new_packet(packet.get(), int(count * 2)), "cannot allocate a packet");
  for (size_t i = 0; i < count; ++i) {
    int16_t pcm = toPcm(samples[first + i]);
    // The low byte comes first, as PCM_S16LE requires.
    packet->data[2 * i] = uint8_t(pcm & 0xFF);
    packet->data[2 * i + 1] = uint8_t((pcm >> 8) & 0xFF);
  }
  // Timestamps count samples from the start of the sound.
  packet->pts = packet->dts = int64_t(first);
  packet->duration = int64_t(count);
  packet->stream_index = 0;
  checkAv(av_write_frame(context, packet.get()), "cannot write sound data");
}

}  // namespace

void writeWav(const std::filesystem::path& path, const std::vector<float>& samples) {
  OutputContext context = openOutput("wav", path.string());
  AVCodecParameters* par = addAudioStream(context.get(), 1, kSampleRate)->codecpar;
  par->codec_id = AV_CODEC_ID_PCM_S16LE;
  par->format = AV_SAMPLE_FMT_S16;
  par->bits_per_coded_sample = 16;
  // One channel of two bytes per sample.
  par->block_align = 2;
  par->bit_rate = int64_t(kSampleRate) * 16;
  checkAv(avformat_write_header(context.get(), nullptr), "cannot start " + path.string());
  // 10000 samples go out as packets of 4096, 4096 and 1808, and an empty buffer writes only the
  // header and trailer.
  for (size_t first = 0; first < samples.size(); first += kSamplesPerPacket)
    writePacket(context.get(), samples, first, std::min<size_t>(kSamplesPerPacket, samples.size() - first));
  checkAv(av_write_trailer(context.get()), "cannot finish " + path.string());
}

}  // namespace assetgen
