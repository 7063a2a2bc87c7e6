#include "platform/bmp/bmp_files.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

#include "platform/error.h"

namespace platform::bmp {

namespace {
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

[[noreturn]] void fail(const std::string& what, const std::string& path) {
  throw Error(what + " " + path + ": " + SDL_GetError());
}

int64_t little(const uint8_t* p, int bytes) {
  uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
  return bytes == 2 ? int16_t(v) : int32_t(v);
}

// Refuses a header whose picture could not be in the file before SDL allocates room for it:
// sides longer than maxSide, or uncompressed rows that would run past the file's end.
// Run-length coded pictures may be far smaller than their pixels; maxSide bounds them.
void checkDimensions(const std::string& path, int maxSide) {
  uint8_t h[34] = {};
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  const std::streamoff length = file.tellg();
  file.seekg(0);
  // A header cut short is read as SDL reads it: what is missing counts as zero.
  file.read(reinterpret_cast<char*>(h), sizeof h);
  const bool core = little(h + 14, 4) == 12;  // the old 12-byte header has 16-bit sizes
  const int64_t width = core ? little(h + 18, 2) : little(h + 18, 4);
  const int64_t height = core ? little(h + 20, 2) : little(h + 22, 4);
  const auto claim = [&] {
    return path + " claims " + std::to_string(width) + "x" + std::to_string(height) + " pixels";
  };
  if (std::llabs(width) > maxSide || std::llabs(height) > maxSide)
    throw Error("the bitmap " + claim() + ", more than the " + std::to_string(maxSide) + " a texture can have");
  const int64_t bits = core ? little(h + 24, 2) : little(h + 28, 2);
  const int64_t compression = core ? 0 : little(h + 30, 4);
  const bool rowsAsStored = compression == 0 || compression == 3 || compression == 6;  // plain or bit fields
  if (!rowsAsStored || bits <= 0 || width == 0 || height == 0) return;                 // SDL judges the rest
  const int64_t offset = little(h + 10, 4) & 0xFFFFFFFF;
  const int64_t stride = (std::llabs(width) * bits + 31) / 32 * 4;
  const int64_t lastRow = (std::llabs(width) * bits + 7) / 8;  // its padding may be left out
  if (offset + stride * (std::llabs(height) - 1) + lastRow > length)
    throw Error("the bitmap " + claim() + " in a file of " + std::to_string(length) + " bytes");
}
}  // namespace

Image BmpFiles::loadBmp(const std::string& path, int maxSide) {
  checkDimensions(path, maxSide);
  SurfacePtr file(SDL_LoadBMP(path.c_str()));
  if (!file) fail("cannot read the bitmap", path);
  SurfacePtr argb(SDL_ConvertSurfaceFormat(file.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!argb) fail("cannot convert the bitmap", path);
  if (argb->w <= 0 || argb->h <= 0) throw Error("the bitmap " + path + " has no pixels");
  Image image(argb->w, argb->h);
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x) image.at(x, y) = row[x] | 0xFF000000u;
  }
  return image;
}

void BmpFiles::saveBmp(const std::string& path, const Image& image, int x, int y, int width, int height) {
  // An XRGB surface has no alpha mask, so SDL writes plain 24-bit rows with the classic header.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
  if (!surface) fail("cannot make a surface for", path);
  for (int row = 0; row < height; ++row)
    std::memcpy(static_cast<uint8_t*>(surface->pixels) + row * surface->pitch,
                image.pixels.data() + size_t(y + row) * size_t(image.width) + size_t(x), size_t(width) * 4);
  if (SDL_SaveBMP(surface.get(), path.c_str()) != 0) fail("cannot write the bitmap", path);
}

}  // namespace platform::bmp
