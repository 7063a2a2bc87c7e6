#include <array>

#include "bitmap.h"
#include "sky.h"

namespace assetgen {
namespace {

constexpr int kFaceSize = 512;

// Corners of a face at (tu, tv) = (0,0), (1,0), (1,1), (0,1), as the game's cube places them.
struct Face {
  const char* file;
  std::array<Vec3, 4> corners;
};

const std::array<Face, 6> kFaces{{
    {"back.bmp", {{{1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}}}},
    {"front.bmp", {{{-1, 1, 1}, {1, 1, 1}, {1, -1, 1}, {-1, -1, 1}}}},
    {"bottom.bmp", {{{-1, -1, 1}, {1, -1, 1}, {1, -1, -1}, {-1, -1, -1}}}},
    {"top.bmp", {{{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}}}},
    {"left.bmp", {{{1, 1, 1}, {1, 1, -1}, {1, -1, -1}, {1, -1, 1}}}},
    {"right.bmp", {{{-1, 1, -1}, {-1, 1, 1}, {-1, -1, 1}, {-1, -1, -1}}}},
}};

Vec3 directionAt(const Face& face, double tu, double tv) {
  const auto& c = face.corners;
  return c[0] * ((1 - tu) * (1 - tv)) + c[1] * (tu * (1 - tv)) + c[2] * (tu * tv) + c[3] * ((1 - tu) * tv);
}

Bitmap renderFace(const Face& face) {
  Bitmap bitmap(kFaceSize, kFaceSize);
  for (int j = 0; j < kFaceSize; ++j) {
    for (int i = 0; i < kFaceSize; ++i) {
      double tu = (i + 0.5) / kFaceSize, tv = (j + 0.5) / kFaceSize;
      bitmap.at(i, j) = toPixel(skyColour(directionAt(face, tu, tv)), 1);
    }
  }
  return bitmap;
}

}  // namespace

void writeSkyFaces(const std::filesystem::path& graphics) {
  for (const Face& face : kFaces) saveBmp(renderFace(face), graphics / face.file);
}

}  // namespace assetgen
