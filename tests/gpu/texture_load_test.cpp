// Loading textures from bitmap files: the variants SDL reads, point resizing, the colour key,
// sharing of identical loads, and clean failures on bad files.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gpu/d3dx/d3dx.h"
#include "gpu/pipeline/limits.h"
#include "gpu_support.h"
#include "platform/bmp/bmp_files.h"
#include "platform/error.h"
#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

// Loads pass this as the colour key, so only texels exactly equal to opaque black become 0; the
// one-step-off 0xFF000001 in the picture stays as it is.
constexpr uint32_t kKey = 0xFF000000;
// The 4 x 2 picture every variant encodes (top row first); black is the colour key.
const std::vector<uint32_t> kPicture{0xFF000000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
                                     0xFFFFFFFF, 0xFF000001, 0xFF808080, 0xFFFFFF00};

// The directory is named by process id, so two test processes never write the same files; it is
// created on demand, but the file inside is not.
fs::path scratch(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("zephra-gpu-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir / name;
}

// Little-endian, low byte first; at + 1 must lie inside b.
void put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}
// Two halves, low half first, so 40 is written as 28 00 00 00.
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  put16(b, at, v);
  put16(b, at + 2, v >> 16);
}

// A bitmap file with a 40-byte info header around the given palette and pixel bytes.
std::vector<uint8_t> bitmap(int bits, uint32_t compression, int32_t height, const std::vector<uint32_t>& palette,
                            const std::vector<uint8_t>& data) {
  // A 14-byte file header, then the 40-byte info header, then 4 bytes per palette entry; eight
  // entries put the pixels at 86.
  const uint32_t offset = 14 + 40 + uint32_t(palette.size()) * 4;
  // Zero-filled, so every field not written below (resolutions, important colours) reads as 0.
  std::vector<uint8_t> b(offset);
  b[0] = 'B';
  b[1] = 'M';
  put32(b, 2, offset + uint32_t(data.size()));
  put32(b, 10, offset);
  put32(b, 14, 40);
  // The width is always 4 here; the oversized-claim test overwrites it afterwards.
  put32(b, 18, 4);
  // A negative height such as -2 marks rows stored top first; the cast keeps its two's-complement
  // bits.
  put32(b, 22, uint32_t(height));
  put16(b, 26, 1);
  put16(b, 28, uint32_t(bits));
  // 0 is uncompressed and 1 is 8-bit run-length, as the variants use.
  put32(b, 30, compression);
  put32(b, 34, uint32_t(data.size()));
  put32(b, 46, uint32_t(palette.size()));
  // Masking off alpha and writing little-endian gives blue, green, red, then a zero reserved byte
  // per entry.
  for (size_t i = 0; i < palette.size(); ++i) put32(b, 54 + 4 * i, palette[i] & 0xFFFFFF);
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

// The temporary stream is closed at the end of the statement, so the file is complete before
// anything reads it.
void writeFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Saves the picture with SDL in the given surface format.
void saveWithSdl(const fs::path& path, uint32_t format) {
  // Wraps kPicture in place as a 4 x 2 surface with a 16-byte pitch; the conversion below only
  // reads it.
  SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(kPicture.data()), 4, 2, 32, 16,
                                                         SDL_PIXELFORMAT_ARGB8888);
  // Converting first makes SDL_SaveBMP write that format's variant, for example 24-bit for
  // SDL_PIXELFORMAT_RGB24.
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(argb, format, 0);
  ASSERT_EQ(SDL_SaveBMP(converted, path.string().c_str()), 0) << SDL_GetError();
  SDL_FreeSurface(converted);
  SDL_FreeSurface(argb);
}

// The palette is the picture itself, so index i stands for kPicture[i].
const std::vector<uint32_t> kPalette(kPicture.begin(), kPicture.end());
// Palette indices of the picture's rows, bottom row first.
const std::vector<uint8_t> kBottomUpIndices{4, 5, 6, 7, 0, 1, 2, 3};

struct Variant {
  std::string name;
  std::vector<uint8_t> file;  // empty: saved by SDL in sdlFormat
  // Read only when file is empty; the hand-built variants leave it 0.
  uint32_t sdlFormat;
};

std::vector<Variant> variants() {
  // Two indices per byte, high nibble first, each row padded to 4 bytes, bottom row first: 0x45
  // 0x67 gives 4 5 6 7.
  std::vector<uint8_t> rows4{0x45, 0x67, 0, 0, 0x01, 0x23, 0, 0};
  // The bottom row as an absolute run, the top row as runs of one, then the end of the bitmap.
  std::vector<uint8_t> rle8{0, 4, 4, 5, 6, 7, 0, 0, 1, 0, 1, 1, 1, 2, 1, 3, 0, 1};
  // The rows go top first because this variant's height is -2; a row of 12 bytes needs no padding.
  std::vector<uint8_t> topDown24;
  for (int row : {0, 1})
    for (int x = 0; x < 4; ++x) {
      const uint32_t p = kPicture[size_t(row * 4 + x)];
      // The bytes are stored blue, green, red: uint8_t(p) is blue and p >> 16 is red.
      topDown24.insert(topDown24.end(), {uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16)});
    }
  return {
      {"Sdl24", {}, SDL_PIXELFORMAT_RGB24},
      {"Sdl32", {}, SDL_PIXELFORMAT_ARGB8888},
      {"Palette8", bitmap(8, 0, 2, kPalette, kBottomUpIndices), 0},
      {"Palette4", bitmap(4, 0, 2, kPalette, rows4), 0},
      {"Rle8", bitmap(8, 1, 2, kPalette, rle8), 0},
      {"TopDown24", bitmap(24, 0, -2, {}, topDown24), 0},
  };
}

class BitmapVariant : public testing::TestWithParam<Variant> {};

TEST_P(BitmapVariant, LoadsAsArgbWithBlackKeyed) {
  const Variant& v = GetParam();
  const fs::path path = scratch(v.name + ".bmp");
  if (v.file.empty())
    saveWithSdl(path, v.sdlFormat);
  else
    writeFile(path, v.file);
  gpu_test::InstalledPlatform installed;
  gpu::D3DX d3dx{installed.files()};
  gpu::Device device(8, 8, gpu::PresentParameters{});
  // A width and height of 0 keep the file's own 4 x 2 size, as the asserts check.
  auto texture =
      d3dx.CreateTextureFromFileEx(device, path.string(), 0, 0, 0, 0, gpu::D3DFMT_A8R8G8B8, gpu::D3DPOOL_MANAGED,
                                   gpu::D3DX_FILTER_POINT, gpu::D3DX_FILTER_POINT, kKey);
  const gpu::TextureTexels& image = texture->level0();
  ASSERT_EQ(image.width(), 4);
  ASSERT_EQ(image.height(), 2);
  // Entry i lies at x = i % 4, y = i / 4, top row first.
  for (int i = 0; i < int(kPicture.size()); ++i)
    EXPECT_EQ(image.at(i % 4, i / 4), kPicture[size_t(i)] == kKey ? 0u : kPicture[size_t(i)]) << "texel " << i;
}

INSTANTIATE_TEST_SUITE_P(Table, BitmapVariant, testing::ValuesIn(variants()),
                         [](const testing::TestParamInfo<Variant>& info) { return info.param.name; });

class Loading : public testing::Test {
 protected:
  std::shared_ptr<gpu::Texture> load(const fs::path& path, uint32_t width, uint32_t height, uint32_t mips = 0) {
    return d3dx.CreateTextureFromFileEx(device, path.string(), width, height, mips, 0, gpu::D3DFMT_A8R8G8B8,
                                        gpu::D3DPOOL_MANAGED, gpu::D3DX_FILTER_POINT, gpu::D3DX_FILTER_POINT, kKey);
  }
  fs::path picture() {
    const fs::path path = scratch("picture.bmp");
    saveWithSdl(path, SDL_PIXELFORMAT_RGB24);
    return path;
  }
  gpu_test::InstalledPlatform installed;
  gpu::D3DX d3dx{installed.files()};
  gpu::Device device{8, 8, gpu::PresentParameters{}};
};

// Each texel samples source (x * 4 / w, y * 2 / h) with integer division; at 8 x 4, texel (5, 3)
// reads source (2, 1), which is kPicture[6].
TEST_F(Loading, PointResizePicksFloorOfTheScaledPosition) {
  const fs::path path = picture();
  for (auto [w, h] : {std::pair{8, 4}, std::pair{3, 1}, std::pair{16, 16}}) {
    const auto texture = load(path, uint32_t(w), uint32_t(h));
    const gpu::TextureTexels& image = texture->level0();
    ASSERT_EQ(image.width(), w);
    ASSERT_EQ(image.height(), h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint32_t source = kPicture[size_t((y * 2 / h) * 4 + x * 4 / w)];
        EXPECT_EQ(image.at(x, y), source == kKey ? 0u : source) << w << "x" << h << " at " << x << "," << y;
      }
  }
}

TEST_F(Loading, CountsTheFullMipChainWithoutBuildingIt) {
  const fs::path path = picture();
  // The expected counts are log2 of the size plus one, down to 1 x 1; an explicit mips of 3 caps
  // the count.
  EXPECT_EQ(load(path, 512, 512)->levels(), 10u);
  EXPECT_EQ(load(path, 256, 256)->levels(), 9u);
  EXPECT_EQ(load(path, 128, 128)->levels(), 8u);
  EXPECT_EQ(load(path, 128, 128, 3)->levels(), 3u);
}

TEST_F(Loading, IdenticalLoadsShareTheirPixelsUntilTheFileChanges) {
  const fs::path path = picture();
  // Separate texture objects whose level 0 is one shared image; a load at 16 x 16 is expected to
  // get its own.
  auto first = load(path, 8, 8), second = load(path, 8, 8);
  EXPECT_NE(first, second);
  EXPECT_EQ(&first->level0(), &second->level0());
  EXPECT_NE(&load(path, 16, 16)->level0(), &first->level0());
  // Eight bytes of index 6 select kPalette[6], 0xFF808080, for every pixel.
  writeFile(path, bitmap(8, 0, 2, kPalette, std::vector<uint8_t>(8, 6)));  // all grey now
  const auto changed = load(path, 8, 8);
  EXPECT_EQ(changed->level0().at(0, 0), 0xFF808080u);
  // In an 8-wide load, x = 2 samples source x = 2 * 4 / 8 = 1, the red texel of the top row.
  EXPECT_EQ(first->level0().at(2, 0), 0xFFFF0000u);  // the earlier texture keeps its picture
}

struct BadFile {
  std::string name;
  std::vector<uint8_t> bytes;
  // With create false, nothing is written and the path stays absent.
  bool create;
};

class MalformedBitmap : public testing::TestWithParam<BadFile> {};

TEST_P(MalformedBitmap, ThrowsAnErrorNamingThePath) {
  const BadFile& bad = GetParam();
  const fs::path path = scratch(bad.name + ".bmp");
  // Clears any file an earlier run left, so the Missing case really finds none.
  fs::remove(path);
  if (bad.create) writeFile(path, bad.bytes);
  gpu_test::InstalledPlatform installed;
  gpu::D3DX d3dx{installed.files()};
  gpu::Device device(8, 8, gpu::PresentParameters{});
  try {
    d3dx.CreateTextureFromFileEx(device, path.string(), 64, 64, 0, 0, gpu::D3DFMT_A8R8G8B8, gpu::D3DPOOL_MANAGED,
                                 gpu::D3DX_FILTER_POINT, gpu::D3DX_FILTER_POINT, kKey);
    // Reached only if loading returned instead of throwing platform::Error.
    FAIL() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
  }
}

std::vector<BadFile> badFiles() {
  // Each bad file starts from a valid 8-bit palette bitmap and changes one thing: the magic, the
  // size fields, the length or the bit count.
  const std::vector<uint8_t> good = bitmap(8, 0, 2, kPalette, kBottomUpIndices);
  std::vector<uint8_t> badMagic = good, huge = bitmap(24, 0, 2, {}, std::vector<uint8_t>(24, 0x40)), zeroWidth = good,
                       truncated(good.begin(), good.end() - 5), badBits = good;
  badMagic[0] = 'X';
  put32(huge, 18, 1000000);
  put32(huge, 22, 1000000);
  put32(zeroWidth, 18, 0);
  put16(badBits, 28, 7);
  return {{"Missing", {}, false},           {"Empty", {}, true},
          {"Truncated", truncated, true},   {"BadMagic", badMagic, true},
          {"HugeDimensions", huge, true},   {"ZeroWidth", zeroWidth, true},
          {"SevenBitPixels", badBits, true}};
}

INSTANTIATE_TEST_SUITE_P(Table, MalformedBitmap, testing::ValuesIn(badFiles()),
                         [](const testing::TestParamInfo<BadFile>& info) { return info.param.name; });

// A header claiming more than the file or a texture can hold is refused for its claim, before
// any room is made for its pixels.
struct Claim {
  std::string name;
  int bits;
  uint32_t compression;
  int32_t width, height;
  size_t fileBytes;
  std::string refusal;
};
// gtest prints the parameter through this, showing the case name only.
void PrintTo(const Claim& c, std::ostream* out) { *out << c.name; }

class OversizedClaim : public testing::TestWithParam<Claim> {};

TEST_P(OversizedClaim, IsRefusedBeforeDecoding) {
  const Claim& c = GetParam();
  // An empty palette and no data give a bare 54-byte header; the width is overwritten next because
  // bitmap always writes 4.
  std::vector<uint8_t> bytes = bitmap(c.bits, c.compression, c.height, {}, {});
  put32(bytes, 18, uint32_t(c.width));
  // Pads the file out to fileBytes with 0x40 bytes; every case asks for more than the 54 header
  // bytes.
  bytes.resize(c.fileBytes, 0x40);
  // The size field is rewritten to the real length, so only the dimensions make the claim too
  // large.
  put32(bytes, 2, uint32_t(bytes.size()));
  const fs::path path = scratch(c.name + ".bmp");
  writeFile(path, bytes);
  try {
    // The loader is called directly with kMaxTextureSize as its limit, and the message must
    // contain refusal.
    platform::bmp::BmpFiles().loadBmp(path.string(), gpu::kMaxTextureSize);
    FAIL() << "loaded";
  } catch (const platform::Error& e) {
    EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
  }
}

// OneByteShort leaves 74 - 54 = 20 pixel bytes, while a first row padded to 12 bytes plus a last
// row of 9 bytes needs 21.
INSTANTIATE_TEST_SUITE_P(
    Table, OversizedClaim,
    testing::Values(Claim{"SeventyBytesFor16384Squared", 32, 0, 16384, 16384, 70, "claims 16384x16384 pixels"},
                    Claim{"TopDown16384Squared", 32, 0, 16384, -16384, 70, "claims 16384x-16384 pixels"},
                    Claim{"WiderThanATexture", 8, 1, 4097, 1, 70, "claims 4097x1 pixels"},
                    Claim{"RowsPastTheEnd", 32, 0, 4096, 4096, 70, "claims 4096x4096 pixels in a file of 70 bytes"},
                    Claim{"OneByteShort", 24, 0, 3, 2, 54 + 12 + 8, "claims 3x2 pixels in a file of 74 bytes"}),
    [](const testing::TestParamInfo<Claim>& info) { return info.param.name; });

}  // namespace
