#pragma once
#include <vector>

namespace assetgen {

// Each returns one note, `held` seconds from key down to key up, including its release tail.
std::vector<float> padNote(double midi, double held);    // warm detuned saws, slow swell
std::vector<float> bassNote(double midi, double held);   // round, plucky, slightly driven
std::vector<float> pluckNote(double midi, double held);  // bright short pluck for arpeggios
std::vector<float> leadNote(double midi, double held);   // hollow clarinet-like square with vibrato

}  // namespace assetgen
