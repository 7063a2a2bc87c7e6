#pragma once
#include <filesystem>

namespace assetgen {

// Writes the 256 x 256 energy bolt sprite into `graphics`.
void writeShotSprite(const std::filesystem::path& graphics);

}  // namespace assetgen
