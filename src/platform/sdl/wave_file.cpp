#include "platform/sdl/wave_file.h"

#include <SDL.h>

#include <fstream>
#include <memory>
#include <string>

#include "platform/error.h"
#include "platform/ffmpeg/resampler.h"
#include "platform/mixer/mixer.h"

namespace platform::sdl {

namespace {

AVSampleFormat sampleFormat(SDL_AudioFormat format) {
  switch (format) {
    case AUDIO_U8:
      return AV_SAMPLE_FMT_U8;
    case AUDIO_S16SYS:
      return AV_SAMPLE_FMT_S16;
    case AUDIO_S32SYS:
      return AV_SAMPLE_FMT_S32;
    case AUDIO_F32SYS:
      return AV_SAMPLE_FMT_FLT;
    default:
      return AV_SAMPLE_FMT_NONE;
  }
}

// A sound buffer's longest sound: 2^24 frames of stereo floats, 128 MiB, over six minutes.
constexpr uint64_t kMaxFrames = uint64_t(1) << 24;
// Frames the conversion may add beyond the exact length (its filter's delay, rounding).
constexpr uint64_t kFilterSlack = 64;

// SDL allocates what a chunk it reads claims before reading it, so a few bytes that claim a
// gigabyte of samples would take a gigabyte: refuse a chunk that claims more than the file holds.
void checkChunkSizes(const std::filesystem::path& file, const std::string& name) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return;  // SDL reports a file it cannot open
  const uint64_t length = uint64_t(in.tellg());
  char magic[4] = {};
  in.seekg(0).read(magic, 4);
  // The chunks follow "RIFF", the file's size and "WAVE"; SDL also reads a file that lacks the
  // RIFF header and starts at "WAVE".
  uint64_t at = std::string(magic, 4) == "WAVE" ? 4 : 12;
  in.clear();
  uint8_t header[8];
  while (at + 8 <= length && in.seekg(std::streamoff(at)) && in.read(reinterpret_cast<char*>(header), 8)) {
    const std::string id(reinterpret_cast<const char*>(header), 4);
    const uint64_t size = header[4] | header[5] << 8 | header[6] << 16 | uint64_t(header[7]) << 24;
    if ((id == "fmt " || id == "fact" || id == "data") && size > length - at - 8)
      throw Error(name + " has a '" + id + "' chunk of " + std::to_string(size) + " bytes in a file of " +
                  std::to_string(length));
    at += 8 + size + (size & 1);  // chunks start at even offsets
  }
}

struct WavFree {
  void operator()(Uint8* data) const { SDL_FreeWAV(data); }
};

}  // namespace

size_t WaveSound::frameAtByte(uint32_t bytes) const {
  const uint64_t fileFrame = bytes / fileBlockAlign;
  return size_t(fileFrame * uint64_t(44100) / uint64_t(fileRate));
}

WaveSound loadWave(const std::filesystem::path& file) {
  const std::string name = "the sound file '" + file.string() + "'";
  SDL_AudioSpec audioFormat{};
  Uint8* raw = nullptr;
  Uint32 length = 0;
  // A data chunk that claims more than the file holds is a damaged file, not a short sound.
  SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
  checkChunkSizes(file, name);
  if (!SDL_LoadWAV(file.c_str(), &audioFormat, &raw, &length))
    throw Error("cannot load " + name + ": " + SDL_GetError());
  const std::unique_ptr<Uint8, WavFree> data(raw);
  const AVSampleFormat format = sampleFormat(audioFormat.format);
  if (format == AV_SAMPLE_FMT_NONE) throw Error(name + " has a sample format the mixer cannot take");
  const uint32_t blockAlign = uint32_t(SDL_AUDIO_BITSIZE(audioFormat.format) / 8) * audioFormat.channels;
  // DirectSound refuses a buffer smaller than one frame; so do we.
  if (audioFormat.channels == 0 || audioFormat.freq <= 0 || length < blockAlign)
    throw Error(name + " holds no samples");

  if (!ffmpeg::Resampler::convertible(audioFormat.freq))
    throw Error(name + " declares " + std::to_string(audioFormat.freq) + " samples per second, outside the " +
                std::to_string(ffmpeg::Resampler::kLowestRate) + " to " +
                std::to_string(ffmpeg::Resampler::kHighestRate) + " Hz a sound buffer can play");
  // The converted length is known before converting: a slow rate stretches a small file far.
  const uint64_t fileFrames = length / blockAlign;
  const uint64_t frames = fileFrames * mixer::kOutputRate / uint64_t(audioFormat.freq) + kFilterSlack;
  if (frames > kMaxFrames)
    throw Error(name + " would play for " + std::to_string(frames / mixer::kOutputRate) + " s, longer than the " +
                std::to_string(kMaxFrames / mixer::kOutputRate) + " s a sound buffer holds");

  WaveSound sound;
  sound.fileBytes = length;
  sound.fileBlockAlign = blockAlign;
  sound.fileRate = audioFormat.freq;
  sound.samples.reserve(size_t(frames) * mixer::kOutputChannels);
  AVChannelLayout layout;
  av_channel_layout_default(&layout, audioFormat.channels);
  ffmpeg::Resampler resampler(format, layout, audioFormat.freq);
  const uint8_t* planes[1] = {data.get()};
  resampler.convert(planes, int(fileFrames), sound.samples);
  resampler.flush(sound.samples);
  if (sound.samples.empty()) throw Error(name + " holds no samples");
  return sound;
}

}  // namespace platform::sdl
