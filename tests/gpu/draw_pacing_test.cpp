// Who draws a frame's tiles: the calling thread alone for cheap frames at the display's pace,
// the helpers too for the rest; and the workers' two ways of running the tiles.
#include "gpu/pipeline/draw_pacing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "gpu/pipeline/tile_workers.h"

namespace {

using namespace std::chrono_literals;

// Times as the game at 60 Hz and the benchmarks show them (bench/play-cost, zephra-bench).
TEST(DrawPacing, CheapFramesAtTheDisplaysPaceAloneTheRestWithTheHelpers) {
  struct Case {
    const char* what;
    bool alone, paced;
    gpu::PresentTiming last;
    bool expected;
  } cases[] = {
      {"still camera at 60 Hz", false, true, {16667us, 15400us, 2300us}, true},
      {"turning at 60 Hz", false, true, {16667us, 15000us, 2900us}, true},
      {"drawn alone at 60 Hz", true, true, {16667us, 14000us, 2000us}, true},
      {"a swap effect that does not wait", false, false, {16667us, 15400us, 2300us}, false},
      {"unpaced benchmark: the window never holds the thread", false, true, {1300us, 50us, 1800us}, false},
      {"the first frame: nothing before it", false, true, {100000s, 15000us, 2000us}, false},
      {"costly drawing with the helpers", false, true, {16667us, 9000us, 7000us}, false},
      {"other work leaves under half the period", false, true, {16667us, 8000us, 400us}, false},
      // Between the two thresholds the frame stays as it was drawn.
      {"going alone would leave too little spare", false, true, {16667us, 12000us, 2000us}, false},
      {"staying alone with half to spare", true, true, {16667us, 8400us, 7000us}, true},
      {"alone with under half to spare", true, true, {16667us, 8200us, 7000us}, false},
      // A frame drawn alone that missed its retrace waits a whole period for the next one.
      {"alone and late", true, true, {35000us, 16667us, 9000us}, false},
      {"a swap effect that does not wait, drawn alone", true, false, {16667us, 14000us, 2000us}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(gpu::drawAloneNext(c.alone, c.paced, c.last), c.expected) << c.what;
}

struct Ran {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<unsigned> workers;
  std::set<std::thread::id> threads;
};

// The first job waits a moment for a second one to start beside it: with helpers awake one
// does at once; on the caller alone none can, and the wait runs out.
void job(void* context, unsigned worker, int index) {
  auto* ran = static_cast<Ran*>(context);
  std::unique_lock lock(ran->mutex);
  ran->workers.push_back(worker);
  ran->threads.insert(std::this_thread::get_id());
  ran->changed.notify_all();
  if (index == 0) ran->changed.wait_for(lock, 500ms, [&] { return ran->workers.size() > 1; });
}

TEST(TileWorkers, RunOnCallerDrawsEveryTileOnTheCallingThread) {
  gpu::TileWorkers workers(3);
  Ran ran;
  gpu::TileWorkers::runOnCaller(8, job, &ran);
  EXPECT_EQ(ran.workers, std::vector<unsigned>(8, 0u));
  EXPECT_EQ(ran.threads, std::set<std::thread::id>{std::this_thread::get_id()});
}

TEST(TileWorkers, RunSharesTheTilesWithTheHelpers) {
  gpu::TileWorkers workers(3);
  // A first run leaves the helpers asleep, waiting to be woken by the next.
  workers.run(
      3, [](void*, unsigned, int) {}, nullptr);
  Ran ran;
  workers.run(8, job, &ran);
  EXPECT_EQ(ran.workers.size(), 8u);
  EXPECT_GT(ran.threads.size(), 1u);
}

}  // namespace
