#pragma once
#include <filesystem>

#include "colour.h"
#include "vec.h"

namespace assetgen {

// The colour of the sky seen along a unit world direction (y up). Every face is sampled
// from this one function, which is why the cube shows no seams.
Rgb skyColour(Vec3 direction);

// Writes the six 512 x 512 faces (back, front, bottom, top, left, right) into `graphics`.
void writeSkyFaces(const std::filesystem::path& graphics);

}  // namespace assetgen
