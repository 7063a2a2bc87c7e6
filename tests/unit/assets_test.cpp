// Checks the data files that tools/assetgen writes into the application folder: sizes and
// formats the game relies on, transparency where sprites need it, and the joins that must
// not show (sky cube edges, water tile wrap).
#include <SDL.h>
#include <gtest/gtest.h>

extern "C" {
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "scene/sky_cube.h"

namespace {

// The folder the game runs from, fixed when the tests are built; every loader below puts its
// subfolder and file name after it.
const std::string kApp = ZEPHRA_APP_DIR;

// Deleter that lets Surface free each SDL surface on every way out of load, including the throw on
// a failed load.
struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Loads a BMP as 8-bit RGB rows, whatever depth it was saved with.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::array<int, 3>> pixels;
  const std::array<int, 3>& at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  bool black(int x, int y) const { return at(x, y) == std::array<int, 3>{0, 0, 0}; }
};

// Converting to RGB24 makes 8-, 24- and 32-bit BMPs alike give three bytes per pixel, so one read
// loop serves every file.
Picture load(const std::string& name) {
  Surface raw(SDL_LoadBMP((kApp + "/Graphics/" + name).c_str()));
  if (!raw) throw std::runtime_error("cannot load " + name + ": " + SDL_GetError());
  Surface rgb(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGB24, 0));
  Picture picture{rgb->w, rgb->h, {}};
  for (int y = 0; y < rgb->h; ++y) {
    // Rows are found through pitch, not 3 * width, because SDL may pad each row of a surface.
    const auto* row = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch;
    for (int x = 0; x < rgb->w; ++x) picture.pixels.push_back({row[3 * x], row[3 * x + 1], row[3 * x + 2]});
  }
  return picture;
}

// Mean absolute difference of the three channels, from 0 to 255: (10,20,30) against (13,20,24)
// gives (3 + 0 + 6) / 3 = 3.
double difference(const std::array<int, 3>& a, const std::array<int, 3>& b) {
  return (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2])) / 3.0;
}

// Counts the pure (0,0,0) texels, which these tests take as the transparent ones.
int countBlack(const Picture& p) {
  int n = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) n += p.black(x, y);
  return n;
}

struct Expected {
  const char* name;
  int size;
};

// Each bitmap is square, so one size is checked against both width and height.
const std::array<Expected, 13> kBitmaps{{
    {"back.bmp", 512},
    {"front.bmp", 512},
    {"bottom.bmp", 512},
    {"top.bmp", 512},
    {"left.bmp", 512},
    {"right.bmp", 512},
    {"Water Texture.bmp", 256},
    {"Ship - Straight.bmp", 128},
    {"Ship - Up 1.bmp", 128},
    {"Ship - Up 2.bmp", 128},
    {"Ship - Down 1.bmp", 128},
    {"Ship - Down 2.bmp", 128},
    {"Shot.bmp", 256},
}};

TEST(Assets, EveryBitmapLoadsAtItsSize) {
  for (const Expected& e : kBitmaps) {
    Picture p = load(e.name);
    EXPECT_EQ(p.width, e.size) << e.name;
    EXPECT_EQ(p.height, e.size) << e.name;
  }
}

TEST(Assets, SpritesHaveTransparentCornersAndABody) {
  for (const char* name : {"Ship - Straight.bmp", "Ship - Up 1.bmp", "Ship - Up 2.bmp", "Ship - Down 1.bmp",
                           "Ship - Down 2.bmp", "Shot.bmp"}) {
    Picture p = load(name);
    int last = p.width - 1;
    EXPECT_TRUE(p.black(0, 0) && p.black(last, 0) && p.black(0, last) && p.black(last, last)) << name;
    // For a 128-pixel sprite, 16384 texels: more than 1638 and fewer than 14745 of them must be
    // non-black.
    int opaque = p.width * p.height - countBlack(p);
    EXPECT_GT(opaque, p.width * p.height / 10) << name;
    EXPECT_LT(opaque, p.width * p.height * 9 / 10) << name;
  }
}

TEST(Assets, ShipFillsMostOfItsWidth) {
  Picture p = load("Ship - Straight.bmp");
  // Starting left past the last column and right before the first means an all-black sprite gives
  // a span of -128 and fails.
  int left = p.width, right = -1;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (!p.black(x, y)) left = std::min(left, x), right = std::max(right, x);
  // For 128 pixels the drawn span must exceed 96 columns.
  EXPECT_GT(right - left + 1, p.width * 3 / 4);
}

TEST(Assets, SkyAndWaterHaveNoTransparentTexels) {
  for (const char* name :
       {"back.bmp", "front.bmp", "bottom.bmp", "top.bmp", "left.bmp", "right.bmp", "Water Texture.bmp"})
    EXPECT_EQ(countBlack(load(name)), 0) << name;
}

// Averages the blue channel over every pixel, 0 to 255.
double meanBlue(const Picture& p) {
  double sum = 0;
  for (const auto& px : p.pixels) sum += px[2];
  return sum / double(p.pixels.size());
}

// The top face must be bluer than the bottom one by more than 40 levels on average.
TEST(Assets, SkyIsBrightAboveAndDarkBelow) { EXPECT_GT(meanBlue(load("top.bmp")), meanBlue(load("bottom.bmp")) + 40); }

// The cube as the game builds it.
using Corner = Game_Engine::SkyCubeCorner;
using Face = Game_Engine::SkyCubeFace;
using Game_Engine::kSkyCornerUv;
using Game_Engine::kSkyCube;

// Position 0 to 3 of a corner in the face's list, or -1 when the face lacks it.
int cornerIndex(const Face& f, const Corner& c) {
  for (int k = 0; k < 4; ++k)
    if (f.corners[size_t(k)] == c) return k;
  return -1;
}

// The texel of a face nearest to the point at fraction s along the edge from corner a to b.
const std::array<int, 3>& edgeTexel(const Picture& p, int a, int b, double s) {
  // Interpolates each UV coordinate between corners a and b, then scales to texels; the clamp
  // keeps uv 1.0 on a 512 face at texel 511, not 512.
  auto coord = [&](int axis) {
    double uv = kSkyCornerUv[size_t(a)][size_t(axis)] * (1 - s) + kSkyCornerUv[size_t(b)][size_t(axis)] * s;
    return std::clamp(int(uv * p.width), 0, p.width - 1);
  };
  return p.at(coord(0), coord(1));
}

// Mean colour difference across the edge two faces share, texel by texel along it.
double seamDifference(const Face& fa, const Face& fb, const Picture& a, const Picture& b) {
  // Two faces that share exactly two corners share an edge; any other count returns -1, which the
  // caller skips.
  std::vector<Corner> shared;
  for (const Corner& c : fa.corners)
    if (cornerIndex(fb, c) >= 0) shared.push_back(c);
  if (shared.size() != 2) return -1;
  double sum = 0;
  const int samples = a.width;
  for (int i = 0; i < samples; ++i) {
    // Both faces walk from shared[0] to shared[1] with the same s, so each pair of texels lies at
    // the same point on the edge; s sits at sample centres, never at 0 or 1.
    double s = (i + 0.5) / samples;
    sum += difference(edgeTexel(a, cornerIndex(fa, shared[0]), cornerIndex(fa, shared[1]), s),
                      edgeTexel(b, cornerIndex(fb, shared[0]), cornerIndex(fb, shared[1]), s));
  }
  return sum / samples;
}

TEST(Assets, SkyFacesMeetWithoutSeams) {
  std::vector<Picture> faces;
  for (const Face& f : kSkyCube) faces.push_back(load(f.file));
  int edges = 0;
  for (size_t i = 0; i < kSkyCube.size(); ++i) {
    for (size_t j = i + 1; j < kSkyCube.size(); ++j) {
      double seam = seamDifference(kSkyCube[i], kSkyCube[j], faces[i], faces[j]);
      if (seam < 0) continue;  // opposite faces share no edge
      ++edges;
      EXPECT_LT(seam, 4.0) << kSkyCube[i].file << " / " << kSkyCube[j].file;
    }
  }
  // Counting each pair once, with j above i, must find a cube's twelve edges.
  EXPECT_EQ(edges, 12);
}

TEST(Assets, WaterTextureTiles) {
  Picture p = load("Water Texture.bmp");
  int n = p.width;
  double inside = 0, wrapX = 0, wrapY = 0;
  for (int k = 0; k < n; ++k) {
    // The change between the two middle columns gives the baseline that the wrap joins are
    // measured against.
    inside += difference(p.at(n / 2, k), p.at(n / 2 + 1, k));
    wrapX += difference(p.at(n - 1, k), p.at(0, k));
    wrapY += difference(p.at(k, n - 1), p.at(k, 0));
  }
  // Across the wrap the picture should change no more than between two neighbours inside.
  EXPECT_LT(wrapX, inside * 1.5 + n);
  // The added n allows one level of average difference per row, so a flat texture, whose inside
  // sum is 0, can still pass.
  EXPECT_LT(wrapY, inside * 1.5 + n);
}

struct Wav {
  SDL_AudioSpec audioFormat{};
  std::vector<int16_t> samples;
};

// The samples are read as 16-bit values whatever the file holds; expectEffect checks the format
// afterwards, and they are copied out before SDL_FreeWAV releases the buffer.
Wav loadWav(const std::string& name) {
  Wav wav;
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV((kApp + "/Sounds/" + name).c_str(), &wav.audioFormat, &data, &bytes))
    throw std::runtime_error("cannot load " + name + ": " + SDL_GetError());
  wav.samples.assign(reinterpret_cast<int16_t*>(data), reinterpret_cast<int16_t*>(data) + bytes / 2);
  SDL_FreeWAV(data);
  return wav;
}

void expectEffect(const char* name, double shortest, double longest) {
  Wav wav = loadWav(name);
  EXPECT_EQ(wav.audioFormat.format, AUDIO_S16LSB) << name;
  EXPECT_EQ(wav.audioFormat.channels, 1) << name;
  EXPECT_EQ(wav.audioFormat.freq, 44100) << name;
  // Dividing the sample count by the rate gives seconds only because the test also requires a
  // single channel.
  double seconds = double(wav.samples.size()) / 44100.0;
  EXPECT_GE(seconds, shortest) << name;
  EXPECT_LE(seconds, longest) << name;
  int peak = 0;
  for (int16_t s : wav.samples) peak = std::max(peak, std::abs(int(s)));
  // More than 10000 out of 32767 is roughly a third of full scale.
  EXPECT_GT(peak, 10000) << name << " is nearly silent";
}

TEST(Assets, LaserIsAShortMono16BitWave) { expectEffect("laser.wav", 0.25, 0.4); }

TEST(Assets, SplashIsAboutASecondOfMono16BitWave) { expectEffect("water splashes.wav", 0.8, 1.2); }

TEST(Assets, MusicIsATwoToThreeMinuteMp3) {
  AVFormatContext* raw = nullptr;
  std::string path = kApp + "/Music/Dusklane - Skulk.mp3";
  ASSERT_EQ(avformat_open_input(&raw, path.c_str(), nullptr, nullptr), 0);
  // avformat_close_input takes a pointer to the pointer, so the deleter passes the address of its
  // own copy.
  std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> input(
      raw, [](AVFormatContext* c) { avformat_close_input(&c); });
  ASSERT_GE(avformat_find_stream_info(input.get(), nullptr), 0);
  int index = av_find_best_stream(input.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  ASSERT_GE(index, 0);
  const AVCodecParameters* par = input->streams[index]->codecpar;
  EXPECT_EQ(par->codec_id, AV_CODEC_ID_MP3);
  EXPECT_EQ(par->sample_rate, 44100);
  EXPECT_EQ(par->ch_layout.nb_channels, 2);
  // The container reports its duration in AV_TIME_BASE units.
  double seconds = double(input->duration) / AV_TIME_BASE;
  EXPECT_GE(seconds, 120.0);
  EXPECT_LE(seconds, 200.0);
}

}  // namespace
