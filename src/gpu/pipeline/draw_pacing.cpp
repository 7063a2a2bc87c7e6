#include "gpu/pipeline/draw_pacing.h"

namespace gpu {

// A frame that kept the display's pace with half the period to spare was held at least half the
// interval. A late frame never is: the display then holds it a period at most, after more than a
// period of work. Going alone asks for more: the frame must still have over five eighths of the
// interval to spare with all its drawing moved onto the thread (the helpers' share is only part
// of that), so that a frame drawn alone does not fall back at once to the helpers and flip.
bool drawAloneNext(bool alone, bool paced, const PresentTiming& last) {
  if (!paced) return false;
  if (alone) return last.held * 2 >= last.interval;
  return (last.held - last.drawing) * 8 >= last.interval * 5;
}

}  // namespace gpu
