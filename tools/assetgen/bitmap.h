#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "colour.h"

namespace assetgen {

using Pixel = std::array<uint8_t, 3>;  // red, green, blue

// An 8-bit RGB picture, row 0 at the top, as the game reads it.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;

  Bitmap(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h), Pixel{0, 0, 0}) {}
  Pixel& at(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  const Pixel& at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Pure black is the game's transparent colour, so opaque content is lifted to at least
// `floor` in every channel.
Pixel toPixel(Rgb colour, int floor);

// Writes a 24-bit BMP through SDL; throws std::runtime_error on failure.
void saveBmp(const Bitmap& bitmap, const std::filesystem::path& path);

}  // namespace assetgen
