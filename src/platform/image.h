#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A picture in 32-bit 0xAARRGGBB pixels, rows top to bottom, no padding.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  Image() = default;
  Image(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}
  uint32_t& at(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Pictures in Windows bitmap files, read and written by path.
class ImageFiles {
 public:
  virtual ~ImageFiles() = default;
  // The picture as 0xAARRGGBB, alpha 255 (the file's fourth byte is ignored). A side longer than
  // maxSide is refused before any room is made for the pixels. Throws Error naming the path for
  // a missing, truncated or malformed file.
  virtual Image loadBmp(const std::string& path, int maxSide) = 0;
  // Writes the rectangle [x, x + width) x [y, y + height) of the picture as an uncompressed
  // 24-bit bitmap (40-byte info header, bottom-up rows). Throws Error when it cannot.
  virtual void saveBmp(const std::string& path, const Image& image, int x, int y, int width, int height) = 0;
};

// A desktop of the given size in black with the frame at origin (opaque): what the screen
// shows when there is no real desktop to read.
inline Image frameOnBlackDesktop(const Image& frame, int desktopWidth, int desktopHeight, int originX, int originY) {
  Image screen(desktopWidth > 0 ? desktopWidth : 1, desktopHeight > 0 ? desktopHeight : 1, 0xFF000000u);
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) {
      const int sx = originX + x, sy = originY + y;
      if (sx >= 0 && sy >= 0 && sx < screen.width && sy < screen.height)
        screen.at(sx, sy) = frame.at(x, y) | 0xFF000000u;
    }
  return screen;
}

}  // namespace platform
