#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "bitmap.h"
#include "colour.h"
#include "vec.h"

namespace assetgen {

// A filled outline with its own paint, given a point in model units inside the outline.
struct Shape {
  std::vector<Point> outline;
  std::function<Rgb(Point)> paint;
};

// Which model-space rectangle a sprite shows, and how the artwork sits in it.
struct SpriteFrame {
  double halfWidth, halfHeight;  // of the quad the game stretches the texture over
  double angleDegrees = 0;       // artwork turned about `pivot`, positive = nose up
  Point pivot;                   // model point that lands on the quad's centre
  double scale = 1;              // artwork scaled about `pivot`
};

// Draws the shapes (later ones on top) into a size x size sprite on pure black. Each pixel
// is 4 x 4 supersampled; it is opaque when at least half of it is covered and then takes the
// mean colour of the covered samples, so edges are smooth without darkening towards black.
Bitmap renderSprite(const std::vector<Shape>& shapes, const SpriteFrame& frame, int size);

// Red, green, blue, alpha bytes, row 0 at the top; alpha is coverage, colour not premultiplied.
struct RgbaPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> bytes;
};

// As renderSprite, but a pixel's coverage becomes its alpha and the background stays clear:
// smooth edges over any backdrop, for pictures shown outside the game.
RgbaPicture renderWithCoverage(const std::vector<Shape>& shapes, const SpriteFrame& frame, int size);

// Outline between two profiles over [x0, x1]: along `top` forwards, back along `bottom`.
std::vector<Point> profileOutline(double x0, double x1, const std::function<double(double)>& top,
                                  const std::function<double(double)>& bottom, int steps = 64);

}  // namespace assetgen
