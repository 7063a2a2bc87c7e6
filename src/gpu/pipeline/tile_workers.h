#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

// A fixed set of threads that share out numbered jobs (screen tiles); the calling thread works
// too. Nothing is allocated per run. Between runs, and while the caller waits for the last jobs,
// threads spin a little before they sleep: frames come every few milliseconds, and waking a
// sleeping thread costs about as much as a tile.
namespace gpu {

class TileWorkers {
 public:
  using Job = void (*)(void* context, int index);

  // helpers = threads besides the caller (0: the caller does everything).
  explicit TileWorkers(unsigned helpers);
  ~TileWorkers();
  TileWorkers(const TileWorkers&) = delete;
  TileWorkers& operator=(const TileWorkers&) = delete;

  // Runs job(context, i) for every i in [0, count) and returns when all are done.
  void run(int count, Job job, void* context);

 private:
  void loop();
  void drain();
  // Waits for the next run; false when the workers are stopping.
  bool awaitRun(uint64_t& seen);

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  std::atomic<uint64_t> generation_{0};
  std::atomic<unsigned> working_{0};
  std::atomic<bool> stopping_{false};
  std::atomic<int> next_{0};
  int count_ = 0;
  Job job_ = nullptr;
  void* context_ = nullptr;
};

// One helper per extra core: the caller is the first worker.
unsigned defaultHelperCount();

}  // namespace gpu
