#pragma once
#include <vector>

namespace assetgen {

struct Stereo {
  std::vector<float> left, right;
};

// Adds a mono bus at constant-power pan (-1 left .. +1 right).
void addPanned(Stereo& mix, const std::vector<float>& bus, double pan, double gain);

// Adds a mono bus plus echoes that bounce between the sides, each one darker than the last.
void addPingPong(Stereo& mix, const std::vector<float>& bus, double delaySeconds, double feedback, double wet);

// Adds a mono bus spread wide by two slowly wavering short delays, one per side.
void addChorus(Stereo& mix, const std::vector<float>& bus, double gain);

// Gentle saturation of peaks, a fade-out over the last `fadeSeconds`, then a peak level.
void master(Stereo& mix, double fadeSeconds, double peak);

}  // namespace assetgen
