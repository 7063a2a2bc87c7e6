#include "icon.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "png_file.h"
#include "ship.h"

namespace assetgen {
namespace {

constexpr double kClimbDegrees = 20;
constexpr int kDiscPoints = 180;

Point shipCentre(const std::vector<Shape>& shapes) {
  double x0 = std::numeric_limits<double>::max(), x1 = std::numeric_limits<double>::lowest(), y0 = x0, y1 = x1;
  for (const Shape& shape : shapes)
    for (Point p : shape.outline)
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  return {(x0 + x1) / 2, (y0 + y1) / 2};
}

// Sky above, sea below, lighter towards the middle: the backdrop keeps the ship readable on
// light and dark desktops alike. It depends on the distance from the centre only, so turning
// the picture to make the ship climb leaves it as it is.
Shape disc(Point centre, double radius) {
  std::vector<Point> outline;
  for (int i = 0; i < kDiscPoints; ++i) {
    double a = 2 * std::numbers::pi * i / kDiscPoints;
    outline.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
  }
  auto paint = [centre, radius](Point p) {
    double d = std::hypot(p.x - centre.x, p.y - centre.y) / radius;
    return mix(Rgb{0.83, 0.88, 0.92}, Rgb{0.09, 0.25, 0.58}, smoothstep(0.2, 1.0, d));
  };
  return {outline, paint};
}

}  // namespace

void writeIcons(const std::filesystem::path& theme, const std::vector<int>& sizes) {
  std::vector<Shape> shapes = shipShapes();
  const Point centre = shipCentre(shapes);
  constexpr double kHalf = 20;  // the icon shows 40 model units across: the ship's length, turned
  shapes.insert(shapes.begin(), disc(centre, kHalf * 0.86));
  const SpriteFrame frame{kHalf, kHalf, kClimbDegrees, centre, 1};
  for (int size : sizes) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path folder = theme / name / "apps";
    std::filesystem::create_directories(folder);
    savePng(renderWithCoverage(shapes, frame, size), folder / "zephra.png");
  }
}

}  // namespace assetgen
