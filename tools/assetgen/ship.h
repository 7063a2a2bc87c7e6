#pragma once
#include <filesystem>
#include <vector>

#include "vector_art.h"

namespace assetgen {

// The fighter in side view, nose towards +x, in model units (about 35 long, 9 tall).
std::vector<Shape> shipShapes();

// Writes the five ship sprites (straight, up 1/2, down 1/2) into `graphics`.
void writeShipSprites(const std::filesystem::path& graphics);

}  // namespace assetgen
