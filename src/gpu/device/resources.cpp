/*
 * Copies caller bytes into a vertex or index buffer at a byte offset after a range check; the
 * flags argument is ignored.
 */
#include "gpu/device/resources.h"

#include <cstring>
#include <string>

#include "platform/error.h"

namespace gpu {

namespace {
// The sum is formed in 64 bits so it cannot wrap. Offset 0xFFFFFFF0 with size 0x20 gives 2^32 + 16
// and throws, instead of wrapping to 16 and passing. A zero size at offset == capacity passes.
void checkRange(uint32_t offset, uint32_t size, size_t capacity, const char* what) {
  if (uint64_t(offset) + size > capacity)
    throw platform::Error(std::string(what) + ": " + std::to_string(size) + " bytes at offset " +
                              std::to_string(offset) + " exceed the buffer of " + std::to_string(capacity) + " bytes",
                          platform::D3DERR_INVALIDCALL);
}
}  // namespace

void VertexBuffer::SetData(uint32_t offset, uint32_t size, uint32_t, const void* source) {
  checkRange(offset, size, bytes_.size(), "vertex buffer SetData");
  std::memcpy(bytes_.data() + offset, source, size);
}

void IndexBuffer::SetData(uint32_t offset, uint32_t size, uint32_t, const void* source) {
  // Capacity is counted in bytes, as two per stored index. A buffer made with length 7 holds 3
  // indices, so 6 bytes. The offset is in bytes, so a write may cover half an index.
  checkRange(offset, size, indices_.size() * 2, "index buffer SetData");
  std::memcpy(reinterpret_cast<uint8_t*>(indices_.data()) + offset, source, size);
}

}  // namespace gpu
