/*
 * Writes small seed inputs for fuzzers into bmp, wav, media and script subfolders. It saves BMPs
 * both through saveBmp and from raw SDL surfaces, a WAV and an MP3 of sine tones, and a replay
 * script. The crafted files are written into a temporary crafted folder, then moved into the
 * folder of their kind, and that folder is removed. The kind folders must exist before the move.
 */
#include "fuzz_seeds.h"

#include <SDL.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio_file.h"
#include "bitmap.h"
#include "crafted.h"

namespace assetgen {

namespace {

namespace fs = std::filesystem;

// Lets the unique_ptr free the surface even when saving throws.
struct SurfaceFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

// A few pixels in a format SDL writes with its own header variant: an indexed surface gets a
// palette, one with alpha a header with bit masks.
void saveSurface(SDL_PixelFormatEnum format, int side, const fs::path& path) {
  const std::unique_ptr<SDL_Surface, SurfaceFree> surface(
      SDL_CreateRGBSurfaceWithFormat(0, side, side, SDL_BITSPERPIXEL(format), format));
  if (!surface) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
  // Only indexed formats carry a palette; here its first four entries are set.
  if (surface->format->palette) {
    SDL_Color colours[4] = {{0, 0, 0, 255}, {200, 40, 40, 255}, {40, 200, 40, 255}, {40, 40, 200, 255}};
    SDL_SetPaletteColors(surface->format->palette, colours, 0, 4);
  }
  // x counts bytes across the row, so x / bytes is the pixel column. Every byte of a pixel gets
  // the same value, cycling 0, 60, 120, 180 along the diagonals; for example, pixel (1, 0) gets 60
  // in each byte.
  const int bytes = surface->format->BytesPerPixel;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side * bytes; ++x)
      static_cast<uint8_t*>(surface->pixels)[y * surface->pitch + x] = uint8_t((x / bytes + y) % 4 * 60);
  if (SDL_SaveBMP(surface.get(), path.c_str()) != 0)
    throw std::runtime_error("cannot write " + path.string() + ": " + SDL_GetError());
}

std::vector<float> tone(double seconds, double hertz) {
  std::vector<float> samples(size_t(seconds * kSampleRate));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = float(0.5 * std::sin(2 * M_PI * hertz * double(i) / kSampleRate));
  return samples;
}

}  // namespace

void writeFuzzSeeds(const fs::path& folder) {
  for (const char* kind : {"bmp", "wav", "media", "script"}) fs::create_directories(folder / kind);

  Bitmap sprite(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) sprite.at(x, y) = (x + y) % 3 ? Pixel{uint8_t(x * 30), uint8_t(y * 30), 90} : Pixel{};
  saveBmp(sprite, folder / "bmp" / "sprite.bmp");
  saveSurface(SDL_PIXELFORMAT_INDEX8, 6, folder / "bmp" / "paletted.bmp");
  saveSurface(SDL_PIXELFORMAT_ARGB8888, 4, folder / "bmp" / "alpha.bmp");

  // 0.01 s at 44100 Hz is 441 samples.
  writeWav(folder / "wav" / "effect.wav", tone(0.01, 880));
  // A stereo MP3 with 440 Hz on one channel and 660 Hz on the other, 4410 samples each.
  writeMp3(folder / "media" / "music.mp3", {tone(0.1, 440), tone(0.1, 660)});

  // The files that once broke the loaders, each with the seeds of its kind.
  writeCraftedFiles(folder / "crafted");
  for (const auto& entry : fs::directory_iterator(folder / "crafted")) {
    const fs::path& file = entry.path();
    // .mp3 files go to media; any other file goes to its extension without the dot, so .wav goes
    // to wav and .bmp to bmp.
    const std::string kind = file.extension() == ".mp3" ? "media" : file.extension().string().substr(1);
    fs::rename(file, folder / kind / file.filename());
  }
  // fs::remove deletes only an empty directory, and the moves above have emptied it.
  fs::remove(folder / "crafted");

  // One line per script command, including a trailing comment after # and several keys held at
  // once.
  std::ofstream(folder / "script" / "every-command.txt")
      << "answer no\ntick 16\nhold 2 UP A\nmouse 5 -3\nhold 1 SPACE NUMPAD8 # fire\nfocus-lost\ntick 250\n"
         "hold 1 F12\nclose\n";
}

}  // namespace assetgen
