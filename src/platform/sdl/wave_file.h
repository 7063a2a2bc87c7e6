#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace platform::sdl {

// A wave file's sound, converted once, at load, to the mixer's format.
struct WaveSound {
  std::vector<float> samples;   // interleaved stereo at 44100 Hz
  uint32_t fileBytes = 0;       // length of the sample data in the file's own format
  uint32_t fileBlockAlign = 0;  // bytes per frame in the file's own format
  int fileRate = 0;
  size_t frames() const { return samples.size() / 2; }
  // The output frame where a byte offset into the file's data falls.
  size_t frameAtByte(uint32_t bytes) const;
};

// Reads a RIFF WAVE file (PCM 8 or 16 bits and what else SDL reads: float, ADPCM, a-law,
// mu-law; any channel count and rate). Throws platform::Error naming the file and the reason
// when it is missing, malformed or holds no samples.
WaveSound loadWave(const std::filesystem::path& file);

}  // namespace platform::sdl
