#pragma once
#include <filesystem>

#include "vector_art.h"

namespace assetgen {

// Writes an RGBA PNG through FFmpeg's encoder; throws std::runtime_error on failure.
void savePng(const RgbaPicture& picture, const std::filesystem::path& path);

}  // namespace assetgen
