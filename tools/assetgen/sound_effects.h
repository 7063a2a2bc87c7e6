#pragma once
#include <filesystem>
#include <vector>

namespace assetgen {

std::vector<float> laserSound();   // a bright "pew", about 0.32 s
std::vector<float> splashSound();  // a water splash with droplets, about 1.0 s

// Writes laser.wav and "water splashes.wav" into `sounds`.
void writeSoundEffects(const std::filesystem::path& sounds);

}  // namespace assetgen
