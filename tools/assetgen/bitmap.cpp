/*
 * Turns colours into 8-bit pixels and writes Bitmap pictures as 24-bit BMP files. Each picture is
 * copied row by row into a temporary SDL RGB24 surface, which SDL_SaveBMP then writes.
 */
#include "bitmap.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace assetgen {

// Each channel is clamped to [0, 1], scaled to 0..255 and rounded, then raised to floor; for
// example, 0.001 rounds to 0 and with a floor of 8 becomes 8.
Pixel toPixel(Rgb colour, int floor) {
  auto channel = [floor](double v) {
    int level = int(std::lround(clamp01(v) * 255.0));
    return uint8_t(std::max(level, floor));
  };
  return {channel(colour.r), channel(colour.g), channel(colour.b)};
}

void saveBmp(const Bitmap& bitmap, const std::filesystem::path& path) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, bitmap.width, bitmap.height, 24, SDL_PIXELFORMAT_RGB24);
  if (!surface) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
  for (int y = 0; y < bitmap.height; ++y) {
    // Rows are copied one at a time because the surface's pitch can be wider than 3 × width bytes.
    auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < bitmap.width; ++x) std::copy_n(bitmap.at(x, y).data(), 3, row + 3 * x);
  }
  int result = SDL_SaveBMP(surface, path.c_str());
  // The surface is freed before the result is checked, so a failed save does not keep it alive.
  SDL_FreeSurface(surface);
  if (result != 0) throw std::runtime_error("cannot write " + path.string() + ": " + SDL_GetError());
}

}  // namespace assetgen
