#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gpu/device/device.h"
#include "gpu/device/types.h"
#include "platform/files.h"

// The utility library beside the device: texture loading, fonts and text, saving surfaces,
// and small memory buffers. The matrix functions are in d3dx_math.h.
namespace gpu {

// A GDI-style logical font: a negative height asks for that em height in pixels.
struct LogFont {
  std::string face;
  int32_t height = 0;
};

// The OLE standard font object: a face name and a size in points that yield a font handle.
class StdFont {
 public:
  std::string Name;
  float Size = 0;
  // The handle at 96 dots per inch: height = -round(Size * 96 / 72).
  LogFont hFont() const;
};

// A font made for a device; it draws into that device's picture.
class Font;

// A block of memory with set and get operations.
class Buffer {
 public:
  explicit Buffer(uint32_t size) : bytes_(size) {}
  void SetData(const void* source, uint32_t size);
  void GetData(void* dest, uint32_t size) const;

 private:
  std::vector<uint8_t> bytes_;
};

struct D3DXCaches;

class D3DX {
 public:
  // Files are named as the game names them and found through files.
  explicit D3DX(const platform::FileSystem& files);
  // Loads a BMP file as an A8R8G8B8 texture of the given size (point-resized), texels equal
  // to colorKey made transparent black. Throws platform::Error for a missing or bad file.
  std::shared_ptr<Texture> CreateTextureFromFileEx(Device& device, const std::string& path, uint32_t width,
                                                   uint32_t height, uint32_t mipLevels, uint32_t usage, uint32_t format,
                                                   uint32_t pool, uint32_t filter, uint32_t mipFilter,
                                                   uint32_t colorKey);
  // The same font object comes back while the device, face and height are the same.
  std::shared_ptr<Font> CreateFont(Device& device, const LogFont& font);
  // Draws text into rect (format 0: top-left, clipped); returns the height drawn.
  int32_t DrawText(Font& font, uint32_t color, const std::string& text, Rect& rect, uint32_t format);
  // Writes the rectangle of the surface as a BMP file.
  void SaveSurfaceToFile(const std::string& path, uint32_t fileFormat, Surface& surface, const PaletteEntry* palette,
                         const Rect* rect);
  std::shared_ptr<Buffer> CreateBuffer(uint32_t size);

 private:
  const platform::FileSystem& files_;
  std::shared_ptr<D3DXCaches> caches_;  // loaded texture pictures and font faces
};

}  // namespace gpu
