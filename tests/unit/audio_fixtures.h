#pragma once
// Fixture files for the audio tests: wave files written byte by byte, media files made with
// the ffmpeg command-line tool, in a private folder removed at the end.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace audio_fixtures {

namespace fs = std::filesystem;

class TempFolder {
 public:
  TempFolder() {
    std::random_device random;
    path_ = fs::temp_directory_path() / ("zephra-audio-" + std::to_string(random()) + std::to_string(random()));
    fs::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

inline void put16(std::string& out, uint32_t v) {
  out += char(v & 0xFF);
  out += char((v >> 8) & 0xFF);
}
inline void put32(std::string& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

// The bytes of a RIFF WAVE PCM file; the sizes written in the headers can be overridden to
// make malformed files.
struct WaveBytes {
  uint16_t channels = 1;
  uint32_t rate = 44100;
  uint16_t bits = 16;
  std::string data;       // the sample bytes
  int64_t riffSize = -1;  // -1: the true size
  int64_t dataSize = -1;  // -1: the true size
  std::string magic = "RIFF";

  std::string bytes() const {
    const uint16_t block = uint16_t(channels * bits / 8);
    std::string fmt;
    put16(fmt, 1);  // PCM
    put16(fmt, channels);
    put32(fmt, rate);
    put32(fmt, rate * block);
    put16(fmt, block);
    put16(fmt, bits);
    std::string body = "WAVE";
    body += "fmt ";
    put32(body, uint32_t(fmt.size()));
    body += fmt;
    body += "data";
    put32(body, uint32_t(dataSize >= 0 ? dataSize : int64_t(data.size())));
    body += data;
    std::string file = magic;
    put32(file, uint32_t(riffSize >= 0 ? riffSize : int64_t(body.size())));
    return file + body;
  }
};

inline std::string samples16(const std::vector<int16_t>& values) {
  std::string out;
  for (int16_t v : values) put16(out, uint16_t(v));
  return out;
}

inline void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// Runs the ffmpeg tool (installed by scripts/setup) quietly; fails the test if it fails.
inline void ffmpeg(const std::string& arguments) {
  const std::string command = "ffmpeg -nostdin -hide_banner -loglevel error -y " + arguments;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// A file crafted by assetgen --crafted (tools/assetgen/crafted.h), made in the folder.
inline fs::path crafted(const TempFolder& folder, const std::string& name) {
  const std::string command = std::string(ZEPHRA_ASSETGEN) + " --crafted '" + folder.path().string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return folder / name;
}

}  // namespace audio_fixtures
