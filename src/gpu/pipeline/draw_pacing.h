#pragma once
#include <chrono>

// Whether a frame's tiles are drawn by the calling thread alone, decided from the frame before.
// At the display's pace a cheap frame leaves the thread asleep for most of the period: waking
// the helpers for it costs more processor time (and wake-ups) than it saves, and the picture
// reaches the same retrace either way. A frame drawn as fast as it can be (a benchmark), or one
// that leaves the display little to wait for, keeps the helpers.
namespace gpu {

struct PresentTiming {
  std::chrono::nanoseconds interval;  // from the end of the Present before to the end of this one
  std::chrono::nanoseconds held;      // how long showing the picture held the thread
  std::chrono::nanoseconds drawing;   // processor time of the frame's tiles, every worker's together
};

// alone: how the frame was drawn; paced: its Present waits for the display's retrace.
bool drawAloneNext(bool alone, bool paced, const PresentTiming& last);

}  // namespace gpu
