/*
 * Loads bitmap files as shared level-0 texels. load keys a cache by path, requested size, colour
 * key, and the file's write time and byte size. An identical request for an unchanged file returns
 * the same TextureTexels while any holder keeps it alive. A miss reads the bitmap, point-resizes
 * it, applies the colour key and stores a weak reference. The mutex is held for the whole load, so
 * concurrent identical requests read the file once.
 */
#include "gpu/d3dx/texture_loader.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "gpu/pipeline/limits.h"
#include "platform/error.h"
#include "platform/platform.h"

namespace gpu {

platform::Image pointResize(platform::Image source, int width, int height) {
  if (source.width == width && source.height == height) return source;
  platform::Image out(width, height);
  for (int y = 0; y < height; ++y) {
    // 64-bit products keep large sizes from overflowing; e.g. Hs 64, H 128 maps y 5 to row
    // 5*64/128 = 2.
    const int sy = int(int64_t(y) * source.height / height);
    for (int x = 0; x < width; ++x) out.at(x, y) = source.at(int(int64_t(x) * source.width / width), sy);
  }
  return out;
}

void applyColourKey(platform::Image& image, uint32_t key) {
  if (key == 0) return;
  std::replace(image.pixels.begin(), image.pixels.end(), key, 0u);
}

uint32_t mipLevelCount(uint32_t requested, int width, int height) {
  uint32_t full = 1;
  // Counts halvings of the longer side: 256 gives 9 levels (256 down to 1), and 5 gives 3 (5, 2,
  // 1).
  for (int size = std::max(width, height); size > 1; size /= 2) ++full;
  return requested == 0 ? full : std::min(requested, full);
}

std::shared_ptr<const TextureTexels> TextureLoader::load(const std::string& path, int width, int height, uint32_t key) {
  std::error_code error;
  const auto time = std::filesystem::last_write_time(path, error);
  // file_size is skipped once last_write_time has failed, so error still describes the first
  // failure.
  const uintmax_t bytes = error ? 0 : std::filesystem::file_size(path, error);
  if (error) throw platform::Error("cannot read the bitmap " + path + ": " + error.message());
  const Key id{path, width, height, key, time, bytes};
  std::lock_guard lock(mutex_);
  // operator[] inserts an empty weak_ptr on a first miss, and lock() on it yields null; that entry
  // is the one filled below, and the erase spares it.
  if (auto shared = loaded_[id].lock()) return shared;
  // Forget the pictures nobody holds any more, or every changed file would leave an entry behind.
  std::erase_if(loaded_, [&](const auto& entry) { return entry.first != id && entry.second.expired(); });
  platform::Image file = platform::current().images().loadBmp(path, kMaxTextureSize);
  const int w = width ? width : file.width, h = height ? height : file.height;
  platform::Image image = pointResize(std::move(file), w, h);
  applyColourKey(image, key);
  auto texels = std::make_shared<const TextureTexels>(std::move(image));
  loaded_[id] = texels;
  return texels;
}

}  // namespace gpu
