#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

// A fixed set of threads that share out numbered jobs (screen tiles); the calling thread works
// too. Nothing is allocated per run. Threads sleep on a condition between runs, and the caller
// sleeps while the last jobs finish: a game frame comes every 16 ms, and a thread that spins
// through those gaps costs more than waking it does.
namespace gpu {

class TileWorkers {
 public:
  // worker is 0 for the caller and 1.. for the helpers: each may keep scratch of its own.
  using Job = void (*)(void* context, unsigned worker, int index);

  // helpers = threads besides the caller (0: the caller does everything).
  explicit TileWorkers(unsigned helpers);
  ~TileWorkers();
  TileWorkers(const TileWorkers&) = delete;
  TileWorkers& operator=(const TileWorkers&) = delete;

  // Runs job(context, worker, i) for every i in [0, count) and returns when all are done.
  void run(int count, Job job, void* context);
  // The same on the calling thread alone (worker 0); the helpers sleep on.
  static void runOnCaller(int count, Job job, void* context);
  unsigned workerCount() const { return unsigned(threads_.size()) + 1; }

 private:
  void loop(unsigned worker);
  void drain(unsigned worker);

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  // Guarded by mutex_.
  uint64_t generation_ = 0;
  unsigned working_ = 0;
  bool stopping_ = false;
  int count_ = 0;
  Job job_ = nullptr;
  void* context_ = nullptr;
  // Taken without the lock while a run lasts.
  std::atomic<int> next_{0};
};

// One helper per extra core: the caller is the first worker.
unsigned defaultHelperCount();

}  // namespace gpu
