/*
 * Builds the 256 × 256 tiling water texture. A height field from five sine swells plus fractal
 * ripples is computed once. Each pixel is then shaded from the field's local slope, with diffuse
 * light, a narrow glint and brighter crests. Neighbours wrap at the edges, so the tile repeats
 * without a seam.
 */
#include "water.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "bitmap.h"
#include "noise.h"

namespace assetgen {
namespace {

constexpr int kSize = 256;
constexpr double kTau = 2 * std::numbers::pi;

// Whole numbers of wave lengths across the tile, so the pattern wraps without a join.
struct Swell {
  int kx, ky;
  double amplitude, phase;
};
constexpr std::array<Swell, 5> kSwells{
    {{3, 1, 0.30, 0.4}, {-2, 3, 0.22, 1.9}, {5, -2, 0.14, 4.1}, {1, 6, 0.10, 2.7}, {-7, -4, 0.06, 5.3}}};

double height(int x, int y) {
  double h = 0;
  // Integer kx and ky make the sine argument advance by whole turns across kSize, so x = 256
  // repeats x = 0.
  for (const Swell& s : kSwells) h += s.amplitude * std::sin(kTau * (s.kx * x + s.ky * y) / kSize + s.phase);
  double ripples = fractalNoise(x / 32.0, y / 32.0, 0.5, 5, 4242, {kSize / 32, kSize / 32, 0});
  return h + (ripples - 0.5) * 1.1;
}

std::vector<double> heightField() {
  std::vector<double> field(size_t(kSize) * kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) field[size_t(y) * kSize + size_t(x)] = height(x, y);
  return field;
}

double sampleWrapped(const std::vector<double>& field, int x, int y) {
  // Adding kSize first turns an index of -1 into 255.
  x = (x + kSize) % kSize, y = (y + kSize) % kSize;
  return field[size_t(y) * kSize + size_t(x)];
}

Rgb shadeWater(const std::vector<double>& field, int x, int y) {
  double h = sampleWrapped(field, x, y);
  double dx = sampleWrapped(field, x + 1, y) - sampleWrapped(field, x - 1, y);
  double dy = sampleWrapped(field, x, y + 1) - sampleWrapped(field, x, y - 1);
  // Slopes come from central differences and are scaled by 4 to deepen the relief.
  Vec3 normal = normalize({-dx * 4.0, 1.0, -dy * 4.0});
  Vec3 light = normalize({-0.4, 0.5, -0.75});
  Vec3 halfway = normalize(light + Vec3{0, 1, 0});
  double diffuse = std::max(0.0, dot(normal, light));
  // A Blinn–Phong highlight for a viewer straight above, where the exponent of 180 keeps it a
  // small glint.
  double glint = std::pow(std::max(0.0, dot(normal, halfway)), 180);
  double crest = smoothstep(0.55, 0.95, h);
  Rgb deep{0.03, 0.11, 0.15}, shallow{0.09, 0.30, 0.32};
  // A height of 0 blends halfway from the deep colour to the shallow one.
  Rgb water = mix(deep, shallow, clamp01(0.5 + h * 0.45)) * (0.7 + 0.5 * diffuse);
  return water + Rgb{0.20, 0.26, 0.26} * (crest * 0.5) + Rgb{0.55, 0.62, 0.58} * glint;
}

}  // namespace

void writeWaterTexture(const std::filesystem::path& graphics) {
  std::vector<double> field = heightField();
  Bitmap bitmap(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) bitmap.at(x, y) = toPixel(shadeWater(field, x, y), 1);
  saveBmp(bitmap, graphics / "Water Texture.bmp");
}

}  // namespace assetgen
