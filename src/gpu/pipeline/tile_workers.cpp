#include "gpu/pipeline/tile_workers.h"

#include <emmintrin.h>

#include <algorithm>
#include <chrono>

namespace gpu {

namespace {
// Spins until done() or for the spin time; true when done.
template <typename Done>
bool spinFor(Done done) {
  constexpr auto kSpin = std::chrono::microseconds(200);
  const auto end = std::chrono::steady_clock::now() + kSpin;
  for (;;) {
    for (int k = 0; k < 64; ++k) {
      if (done()) return true;
      _mm_pause();
    }
    if (std::chrono::steady_clock::now() >= end) return done();
  }
}
}  // namespace

unsigned defaultHelperCount() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores > 1 ? std::min(cores, 16u) - 1 : 0;
}

TileWorkers::TileWorkers(unsigned helpers) {
  threads_.reserve(helpers);
  for (unsigned i = 0; i < helpers; ++i) threads_.emplace_back([this] { loop(); });
}

TileWorkers::~TileWorkers() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void TileWorkers::drain() {
  for (int i = next_.fetch_add(1); i < count_; i = next_.fetch_add(1)) job_(context_, i);
}

void TileWorkers::run(int count, Job job, void* context) {
  if (count <= 0) return;
  {
    std::lock_guard lock(mutex_);
    count_ = count;
    job_ = job;
    context_ = context;
    next_.store(0);
    working_ = unsigned(threads_.size());
    ++generation_;
  }
  wake_.notify_all();
  drain();
  if (spinFor([this] { return working_ == 0; })) return;
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [this] { return working_ == 0; });
}

bool TileWorkers::awaitRun(uint64_t& seen) {
  const auto ready = [&] { return stopping_ || generation_ != seen; };
  if (!spinFor(ready)) {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, ready);
  }
  if (stopping_) return false;
  seen = generation_;
  return true;
}

void TileWorkers::loop() {
  uint64_t seen = 0;
  while (awaitRun(seen)) {
    drain();
    if (--working_ == 0) {
      std::lock_guard lock(mutex_);
      finished_.notify_one();
    }
  }
}

}  // namespace gpu
