#pragma once
#include <filesystem>

namespace assetgen {

// Writes the 256 x 256 tileable water texture into `graphics`.
void writeWaterTexture(const std::filesystem::path& graphics);

}  // namespace assetgen
