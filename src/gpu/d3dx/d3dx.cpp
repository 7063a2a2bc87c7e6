/*
 * Provides texture loading, surface saving and byte buffers for the utility library; every
 * rejected argument goes through invalid, which throws platform::Error with D3DERR_INVALIDCALL. A
 * texture's top level comes from the texture cache the object shares, at the requested or the
 * file's own size, and is wrapped with its mip level count. A save checks its rectangle before
 * handing it to the platform's BMP writer.
 */
#include "gpu/d3dx/d3dx.h"

#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "gpu/d3dx/d3dx_caches.h"
#include "gpu/d3dx/texture_loader.h"
#include "gpu/pipeline/limits.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace gpu {

namespace {
[[noreturn]] void invalid(const std::string& what) {
  throw platform::Error("D3DX: " + what, platform::D3DERR_INVALIDCALL);
}

constexpr uint32_t kDefaultSize = 0xFFFFFFFF;

// 0 and 0xFFFFFFFF both ask for the file's size; 256 gives 256, and a size above kMaxTextureSize
// is refused.
int requestedSize(uint32_t size) {
  if (size == kDefaultSize || size == 0) return 0;  // the file's own size
  if (size > uint32_t(kMaxTextureSize)) invalid("a texture size of " + std::to_string(size));
  return int(size);
}
}  // namespace

D3DX::D3DX(const platform::FileSystem& files) : files_(files), caches_(std::make_shared<D3DXCaches>()) {}

// Points become pixels at 96 per inch, negated to ask for the em: 14 points give -lround(18.67) =
// -19.
LogFont StdFont::hFont() const { return {Name, -int32_t(std::lround(Size * 96.0 / 72.0))}; }

// Copies from the start of the buffer; a size past its end is refused before any byte moves.
void Buffer::SetData(const void* source, uint32_t size) {
  if (size > bytes_.size())
    invalid("setting " + std::to_string(size) + " bytes of a buffer of " + std::to_string(bytes_.size()));
  std::memcpy(bytes_.data(), source, size);
}

void Buffer::GetData(void* dest, uint32_t size) const {
  if (size > bytes_.size())
    invalid("getting " + std::to_string(size) + " bytes of a buffer of " + std::to_string(bytes_.size()));
  std::memcpy(dest, bytes_.data(), size);
}

std::shared_ptr<Buffer> D3DX::CreateBuffer(uint32_t size) { return std::make_shared<Buffer>(size); }

std::shared_ptr<Texture> D3DX::CreateTextureFromFileEx(Device&, const std::string& path, uint32_t width,
                                                       uint32_t height, uint32_t mipLevels, uint32_t, uint32_t format,
                                                       uint32_t, uint32_t, uint32_t, uint32_t colourKey) {
  if (format != D3DFMT_A8R8G8B8 && format != D3DFMT_UNKNOWN) invalid("texture format " + std::to_string(format));
  auto level0 =
      caches_->textures.load(files_.native(path).string(), requestedSize(width), requestedSize(height), colourKey);
  const uint32_t levels = mipLevelCount(mipLevels, level0->width(), level0->height());
  return std::make_shared<Texture>(std::move(level0), levels);
}

void D3DX::SaveSurfaceToFile(const std::string& path, uint32_t fileFormat, Surface& surface, const PaletteEntry*,
                             const Rect* rect) {
  if (fileFormat != D3DXIFF_BMP) invalid("image file format " + std::to_string(fileFormat));
  const platform::Image& image = surface.image;
  const Rect r = rect ? *rect : Rect{0, 0, image.width, image.height};
  // Right and bottom are exclusive: no rectangle means the whole surface, and an empty or outside
  // one is refused.
  if (r.left < 0 || r.top < 0 || r.right > image.width || r.bottom > image.height || r.left >= r.right ||
      r.top >= r.bottom)
    invalid("a rectangle outside the " + std::to_string(image.width) + "x" + std::to_string(image.height) + " surface");
  platform::current().images().saveBmp(files_.native(path).string(), image, r.left, r.top, r.right - r.left,
                                       r.bottom - r.top);
}

}  // namespace gpu
