/*
 * Renders each face in the game's kSkyCube table by sampling skyColour through every pixel centre.
 * Each face is saved under its own file name.
 */
#include <array>

#include "bitmap.h"
#include "scene/sky_cube.h"
#include "sky.h"

namespace assetgen {
namespace {

constexpr int kFaceSize = 512;

using Game_Engine::SkyCubeFace;

Vec3 corner(const SkyCubeFace& face, int k) {
  const auto& c = face.corners[size_t(k)];
  return {double(c[0]), double(c[1]), double(c[2])};
}

Vec3 directionAt(const SkyCubeFace& face, double tu, double tv) {
  // Bilinear blend of corners 0 at (0,0), 1 at (1,0), 2 at (1,1) and 3 at (0,1); the direction
  // need not be unit length, since skyColour normalizes it.
  return corner(face, 0) * ((1 - tu) * (1 - tv)) + corner(face, 1) * (tu * (1 - tv)) + corner(face, 2) * (tu * tv) +
         corner(face, 3) * ((1 - tu) * tv);
}

Bitmap renderFace(const SkyCubeFace& face) {
  Bitmap bitmap(kFaceSize, kFaceSize);
  for (int j = 0; j < kFaceSize; ++j) {
    for (int i = 0; i < kFaceSize; ++i) {
      // Samples pixel centres, so pixel 0 sits at 0.5/512.
      double tu = (i + 0.5) / kFaceSize, tv = (j + 0.5) / kFaceSize;
      bitmap.at(i, j) = toPixel(skyColour(directionAt(face, tu, tv)), 1);
    }
  }
  return bitmap;
}

}  // namespace

void writeSkyFaces(const std::filesystem::path& graphics) {
  for (const SkyCubeFace& face : Game_Engine::kSkyCube) saveBmp(renderFace(face), graphics / face.file);
}

}  // namespace assetgen
