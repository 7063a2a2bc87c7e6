#include "gpu/pipeline/tile_workers.h"

#include <pthread.h>

#include <algorithm>

namespace gpu {

unsigned defaultHelperCount() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores > 1 ? std::min(cores, 16u) - 1 : 0;
}

TileWorkers::TileWorkers(unsigned helpers) {
  threads_.reserve(helpers);
  for (unsigned i = 0; i < helpers; ++i) threads_.emplace_back([this, i] { loop(i + 1); });
}

TileWorkers::~TileWorkers() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

// count_, job_ and context_ stay fixed while a run lasts: they are written under the lock before
// the helpers are woken, and the next run waits until every helper has reported back.
void TileWorkers::drain(unsigned worker) {
  for (int i = next_.fetch_add(1); i < count_; i = next_.fetch_add(1)) job_(context_, worker, i);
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
  drain(0);
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [this] { return working_ == 0; });
}

void TileWorkers::runOnCaller(int count, Job job, void* context) {
  for (int i = 0; i < count; ++i) job(context, 0, i);
}

void TileWorkers::loop(unsigned worker) {
  // Named for whoever counts the program's threads (top -H, perf, /proc).
  pthread_setname_np(pthread_self(), "zephra-tiles");
  uint64_t seen = 0;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
    if (stopping_) return;
    seen = generation_;
    lock.unlock();
    drain(worker);
    lock.lock();
    if (--working_ == 0) finished_.notify_one();
  }
}

}  // namespace gpu
