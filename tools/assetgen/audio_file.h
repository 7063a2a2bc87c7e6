#pragma once
#include <filesystem>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 44100;

// Samples are floats in [-1, 1]; both writers go through FFmpeg with bit-exact flags, so the
// files carry no encoder version strings and come out the same on every run.

// A RIFF WAVE file, 16-bit PCM, mono, 44100 Hz.
void writeWav(const std::filesystem::path& path, const std::vector<float>& samples);

// An MP3 of one or two channels of equal length at 64 kbit/s a channel (LAME when FFmpeg has it).
void writeMp3(const std::filesystem::path& path, const std::vector<std::vector<float>>& channels,
              int rate = kSampleRate);

}  // namespace assetgen
