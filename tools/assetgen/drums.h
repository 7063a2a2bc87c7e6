#pragma once
#include <vector>

namespace assetgen {

// One hit each, made once and reused for every beat.
std::vector<float> kickDrum();
std::vector<float> snareDrum();  // soft, half rim-shot, fits a quiet groove
std::vector<float> hiHat(bool open);
std::vector<float> shaker();

}  // namespace assetgen
