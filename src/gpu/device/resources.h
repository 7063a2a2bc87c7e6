#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "gpu/pipeline/texture_texels.h"
#include "platform/image.h"

namespace gpu {

// A vertex buffer: raw bytes of 32-byte records in the buffer's vertex format.
class VertexBuffer {
 public:
  VertexBuffer(uint32_t length, uint32_t fvf) : bytes_(length), fvf_(fvf) {}
  // Copies bytes into the buffer at offset; throws when they do not fit.
  void SetData(uint32_t offset, uint32_t size, uint32_t flags, const void* source);
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  uint32_t fvf() const { return fvf_; }

 private:
  std::vector<uint8_t> bytes_;
  uint32_t fvf_;
};

// A buffer of 16-bit indices.
class IndexBuffer {
 public:
  explicit IndexBuffer(uint32_t length) : indices_(length / 2) {}
  void SetData(uint32_t offset, uint32_t size, uint32_t flags, const void* source);
  const std::vector<uint16_t>& indices() const { return indices_; }

 private:
  std::vector<uint16_t> indices_;
};

// An A8R8G8B8 texture. Only level 0 is ever sampled; the rest of the chain is counted.
class Texture {
 public:
  Texture(platform::Image level0, uint32_t levels)
      : Texture(std::make_shared<const TextureTexels>(std::move(level0)), levels) {}
  // level0: shared with other textures of the same picture.
  Texture(std::shared_ptr<const TextureTexels> level0, uint32_t levels) : level0_(std::move(level0)), levels_(levels) {}
  const TextureTexels& level0() const { return *level0_; }
  uint32_t levels() const { return levels_; }

 private:
  std::shared_ptr<const TextureTexels> level0_;
  uint32_t levels_;
};

// An image surface in system memory (A8R8G8B8).
class Surface {
 public:
  Surface(int width, int height) : image(width, height) {}
  platform::Image image;
};

}  // namespace gpu
