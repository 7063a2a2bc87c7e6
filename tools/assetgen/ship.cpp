#include "ship.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace assetgen {
namespace {

constexpr int kSpriteSize = 128;
constexpr double kQuadHalfWidth = 18;

// The game stretches every sprite over 36 units across but 16, 18 or 20 units tall, so each
// frame is drawn for its own quad: the ship keeps its true proportions on screen.
struct ShipPose {
  const char* file;
  double quadHalfHeight;
  double angleDegrees;
};

constexpr std::array<ShipPose, 5> kPoses{{
    {"Ship - Straight.bmp", 8, 0},
    {"Ship - Up 1.bmp", 9, 10},
    {"Ship - Up 2.bmp", 10, 20},
    {"Ship - Down 1.bmp", 8, -10},
    {"Ship - Down 2.bmp", 9, -20},
}};

struct Box {
  double x0 = std::numeric_limits<double>::max(), y0 = x0;
  double x1 = std::numeric_limits<double>::lowest(), y1 = x1;
  void add(Point p) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
};

Point rotate(Point p, double degrees) {
  double a = degrees * std::numbers::pi / 180;
  return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
}

Box turnedBounds(const std::vector<Shape>& shapes, double degrees) {
  Box box;
  for (const Shape& shape : shapes)
    for (Point p : shape.outline) box.add(rotate(p, degrees));
  return box;
}

double fittingScale(const Box& box, double quadHalfHeight) {
  double across = 0.97 * 2 * kQuadHalfWidth / (box.x1 - box.x0);
  double tall = 0.94 * 2 * quadHalfHeight / (box.y1 - box.y0);
  return std::min(across, tall);
}

// One scale for all frames, so the ship does not swell or shrink while it animates.
double commonScale(const std::vector<Shape>& shapes) {
  double scale = std::numeric_limits<double>::max();
  for (const ShipPose& pose : kPoses)
    scale = std::min(scale, fittingScale(turnedBounds(shapes, pose.angleDegrees), pose.quadHalfHeight));
  return scale;
}

SpriteFrame frameFor(const std::vector<Shape>& shapes, const ShipPose& pose, double scale) {
  Box box = turnedBounds(shapes, pose.angleDegrees);
  Point centre = rotate({(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2}, -pose.angleDegrees);
  return {kQuadHalfWidth, pose.quadHalfHeight, pose.angleDegrees, centre, scale};
}

}  // namespace

void writeShipSprites(const std::filesystem::path& graphics) {
  std::vector<Shape> shapes = shipShapes();
  double scale = commonScale(shapes);
  for (const ShipPose& pose : kPoses)
    saveBmp(renderSprite(shapes, frameFor(shapes, pose, scale), kSpriteSize), graphics / pose.file);
}

}  // namespace assetgen
