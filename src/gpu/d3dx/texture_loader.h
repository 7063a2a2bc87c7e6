#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>

#include "gpu/pipeline/texture_texels.h"
#include "platform/image.h"

// Level 0 of textures loaded from files, shared between identical loads of an unchanged file
// (the scene loads one sprite dozens of times). The file's picture is not kept beside it.
namespace gpu {

// The picture resized to width x height by point sampling (source = floor(x * Ws / W)); at its
// own size, the picture itself.
platform::Image pointResize(platform::Image source, int width, int height);

// Texels equal to key become transparent black; key 0 keys nothing.
void applyColourKey(platform::Image& image, uint32_t key);

// The number of levels of a chain for this size: 0 asks for the full chain down to 1x1.
uint32_t mipLevelCount(uint32_t requested, int width, int height);

class TextureLoader {
 public:
  // width/height 0 take the file's size. Throws platform::Error for a bad file.
  std::shared_ptr<const TextureTexels> load(const std::string& path, int width, int height, uint32_t key);

 private:
  using Key = std::tuple<std::string, int, int, uint32_t, std::filesystem::file_time_type, uintmax_t>;
  std::mutex mutex_;
  std::map<Key, std::weak_ptr<const TextureTexels>> loaded_;
};

}  // namespace gpu
