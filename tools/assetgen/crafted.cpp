/*
 * Builds unusual media files for loader tests: MP3 files joined end to end, and a WAV and a BMP
 * assembled byte by byte with put. writeCraftedFiles creates the folder and writes all four files
 * into it.
 */
#include "crafted.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "audio_file.h"

namespace assetgen {
namespace {

namespace fs = std::filesystem;

// Appends value lowest byte first (little-endian), as WAV and BMP headers need; for example,
// 0x1234 in 2 bytes gives 0x34 then 0x12. Higher bytes beyond `bytes` are dropped.
void put(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xFF);
}

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void writeAll(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

struct Part {
  double seconds;
  int channels;
  int rate;
};

// Each part is a file of its own, joined byte for byte as a careless download tool would.
void writeJoinedMp3(const fs::path& path, const std::vector<Part>& parts) {
  std::string joined;
  for (const Part& part : parts) {
    // The sample count is truncated; for example, 0.5 s at 22050 Hz gives 11025 samples.
    std::vector<float> tone(size_t(part.seconds * part.rate));
    for (size_t i = 0; i < tone.size(); ++i)
      tone[i] = 0.5f * float(std::sin(2 * std::numbers::pi * 440.0 * double(i) / part.rate));
    // writeMp3 writes only to a path, so each piece goes through a temporary file beside the
    // output that is read back and then removed.
    const fs::path piece = path.string() + ".part";
    writeMp3(piece, std::vector<std::vector<float>>(size_t(part.channels), tone), part.rate);
    joined += readAll(piece);
    fs::remove(piece);
  }
  writeAll(path, joined);
}

// The 16-byte fmt chunk gives a 44-byte header in all. The RIFF size is 8 + 4 + 16 + 8 + 20000 =
// 20036.
std::string oneHertzWave() {
  const uint32_t dataBytes = 20000;
  std::string fmt;
  put(fmt, 1, 2);  // PCM
  put(fmt, 1, 2);  // mono
  put(fmt, 1, 4);  // one sample per second
  put(fmt, 2, 4);  // bytes per second
  put(fmt, 2, 2);  // block
  put(fmt, 16, 2);
  std::string body = "WAVEfmt ";
  put(body, uint32_t(fmt.size()), 4);
  body += fmt + "data";
  put(body, dataBytes, 4);
  // The 10000 samples step by 97 modulo 65536, so the data is not flat.
  for (uint32_t i = 0; i < dataBytes / 2; ++i) put(body, i * 97 % 65536, 2);
  std::string file = "RIFF";
  put(file, uint32_t(body.size()), 4);
  return file + body;
}

// 14 header bytes, then the 40-byte info header, then 16 filler bytes make 70. A 16384 × 16384
// picture at 4 bytes a pixel would need 1073741824 bytes.
std::string claimingBitmap() {
  std::string b = "BM";
  // The file-size field states the true length, 70.
  put(b, 70, 4);
  put(b, 0, 4);
  put(b, 54, 4);     // pixels follow the headers
  put(b, 40, 4);     // info header
  put(b, 16384, 4);  // width
  put(b, 16384, 4);  // height, bottom-up
  put(b, 1, 2);
  put(b, 32, 2);
  put(b, 0, 4);  // uncompressed
  put(b, 0, 4);
  put(b, 2835, 4);
  put(b, 2835, 4);
  put(b, 0, 4);
  put(b, 0, 4);
  b.resize(70, char(0x40));
  return b;
}

}  // namespace

void writeCraftedFiles(const fs::path& folder) {
  fs::create_directories(folder);
  // Three parts whose channel count and rate both change from one part to the next.
  writeJoinedMp3(folder / "joined-formats.mp3", {{0.5, 2, 44100}, {0.5, 1, 22050}, {0.5, 2, 32000}});
  writeJoinedMp3(folder / "joined-rate-rise.mp3", {{0.5, 1, 8000}, {0.5, 2, 44100}});
  writeAll(folder / "one-hertz.wav", oneHertzWave());
  writeAll(folder / "claims-16384-squared.bmp", claimingBitmap());
}

}  // namespace assetgen
