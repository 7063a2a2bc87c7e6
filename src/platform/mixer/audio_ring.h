#pragma once
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::mixer {

// A single-producer, single-consumer ring of stereo float frames: the media decoder writes,
// the mixer reads. Lock-free; the indices only grow (64 bits never wrap in practice).
class AudioRing {
 public:
  // capacity: frames, rounded up to a power of two.
  explicit AudioRing(size_t capacity) {
    size_t frames = 1;
    while (frames < capacity) frames <<= 1;
    samples_.assign(frames * 2, 0.0f);
    mask_ = frames - 1;
  }
  size_t capacity() const { return mask_ + 1; }

  // Producer side.
  uint64_t writeIndex() const { return write_.load(std::memory_order_relaxed); }
  size_t writable() const {
    return capacity() - size_t(write_.load(std::memory_order_relaxed) - read_.load(std::memory_order_acquire));
  }
  // Writes as many of count frames as fit; returns how many.
  size_t write(const float* frames, size_t count) {
    const uint64_t w = write_.load(std::memory_order_relaxed);
    const size_t n = std::min(count, writable());
    for (size_t i = 0; i < n; ++i) {
      const size_t slot = size_t((w + i) & mask_) * 2;
      samples_[slot] = frames[2 * i];
      samples_[slot + 1] = frames[2 * i + 1];
    }
    write_.store(w + n, std::memory_order_release);
    return n;
  }

  // Consumer side.
  size_t readable() const {
    return size_t(write_.load(std::memory_order_acquire) - read_.load(std::memory_order_relaxed));
  }
  // Adds up to count frames into out, each side times its gain; returns the frames taken.
  size_t mixInto(float* out, size_t count, float gainLeft, float gainRight) {
    const uint64_t r = read_.load(std::memory_order_relaxed);
    const size_t n = std::min(count, readable());
    for (size_t i = 0; i < n; ++i) {
      const size_t slot = size_t((r + i) & mask_) * 2;
      out[2 * i] += samples_[slot] * gainLeft;
      out[2 * i + 1] += samples_[slot + 1] * gainRight;
    }
    read_.store(r + n, std::memory_order_release);
    return n;
  }
  // Forgets everything before index (a write index the producer published; never ahead).
  void dropTo(uint64_t index) {
    if (index > read_.load(std::memory_order_relaxed)) read_.store(index, std::memory_order_release);
  }

 private:
  std::vector<float> samples_;
  size_t mask_ = 0;
  alignas(64) std::atomic<uint64_t> write_{0};
  alignas(64) std::atomic<uint64_t> read_{0};
};

}  // namespace platform::mixer
