/*
 * Builds the ship's side-view artwork as filled outlines, each paired with a painter that colours
 * any point inside it. The hull and canopy outlines come from profile functions of x. Their
 * painters reuse the same profiles to find how far up the surface a point lies, and that fraction
 * drives the rounded lighting; the flame uses the same trick along its length.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "ship.h"

namespace assetgen {
namespace {

constexpr double kTail = -15.2, kNose = 16.5, kTipY = -0.35;
const Rgb kAccent{0.95, 0.42, 0.10};
const Rgb kWhite{1, 1, 1};

double bodyTop(double x) {
  // Rises from 1.3 at the tail to 1.8 at x = -8 and stays flat to x = 3, then falls to kTipY at
  // the nose. bodyBottom also ends at kTipY, so the two profiles meet in a point there.
  if (x < -8) return mix(1.3, 1.8, (x - kTail) / (-8 - kTail));
  if (x < 3) return 1.8;
  double t = (x - 3) / (kNose - 3);
  return kTipY + (1.8 - kTipY) * (1 - std::pow(t, 1.6));
}

double bodyBottom(double x) {
  if (x < -10) return mix(-1.6, -2.1, (x - kTail) / (-10 - kTail));
  if (x < 0) return -2.1;
  double t = x / kNose;
  return kTipY + (-2.1 - kTipY) * (1 - std::pow(t, 1.4));
}

// Lights a surface whose normal turns from down (s = 0) through facing us to up (s = 1),
// as across a rounded hull: key light from above, a glossy highlight, sea bounce below.
Rgb lightRounded(Rgb base, double s) {
  // At s = 0.5 the normal faces the viewer: ny = 0 and nz = 1, giving diffuse 0.66 and a highlight
  // of only about 0.91^40 ≈ 0.02.
  double ny = 2 * s - 1, nz = std::sqrt(std::max(0.0, 1 - ny * ny));
  double diffuse = std::max(0.0, ny * 0.75 + nz * 0.66);
  double specular = std::pow(std::max(0.0, ny * 0.41 + nz * 0.91), 40);
  Rgb bounce = Rgb{0.05, 0.13, 0.20} * smoothstep(0.25, 0.0, s);
  return base * (0.32 + 0.8 * diffuse) + kWhite * (specular * 0.65) + bounce;
}

Rgb paintHull(Point p) {
  // s runs from 0 on the belly to 1 on the back at this x.
  double s = (p.y - bodyBottom(p.x)) / (bodyTop(p.x) - bodyBottom(p.x));
  Rgb base{0.66, 0.71, 0.78};
  // An accent stripe between 42% and 56% of the height, stopping short of both ends of the hull.
  if (s > 0.42 && s < 0.56 && p.x > -13.5 && p.x < 11.5) base = kAccent;
  for (double seam : {-10.5, -4.5, 9.0})
    if (std::abs(p.x - seam) < 0.09) base = base * 0.7;
  return lightRounded(base, s);
}

double canopyTop(double x) {
  double centre = 3.8, half = x < centre ? 3.6 : 6.7;
  double t = (x - centre) / half;
  // The bulge is 1.45 high at x = 3.8 and falls to zero at 3.8 - 3.6 = 0.2 and at 3.8 + 6.7 =
  // 10.5, the ends given to profileOutline for the canopy.
  return bodyTop(x) + 1.45 * std::pow(std::max(0.0, 1 - t * t), 0.7);
}

// Starting 0.3 below the hull top makes the canopy overlap the hull, so no gap shows between them.
double canopyBase(double x) { return bodyTop(x) - 0.3; }

Rgb paintCanopy(Point p) {
  double w = (p.y - canopyBase(p.x)) / std::max(0.05, canopyTop(p.x) - canopyBase(p.x));
  if (w < 0.14) return Rgb{0.30, 0.33, 0.38};  // the frame the glass sits in
  Rgb glass = mix(Rgb{0.04, 0.14, 0.24}, Rgb{0.32, 0.64, 0.84}, clamp01(w));
  // The glint is a slanted band through x = 4.6 at w = 0.55, leaning 2.4 units per unit of w.
  double streak = std::abs((p.x - 4.6) - 2.4 * (w - 0.55));
  return glass + Rgb{0.65, 0.72, 0.72} * smoothstep(0.45, 0.15, streak);
}

Rgb paintPlate(Point p, Rgb base, double yLow, double yHigh) {
  double s = clamp01((p.y - yLow) / (yHigh - yLow));
  // Brightness rises linearly from 0.72 at yLow to 1.07 at yHigh and is clamped outside that
  // range.
  return base * (0.72 + 0.35 * s);
}

Rgb paintFin(Point p) {
  if (p.y > 4.4) return kAccent * 0.95;
  return paintPlate(p, {0.60, 0.65, 0.72}, 1.2, 5.0);
}

Rgb paintWing(Point p) {
  if (p.x < -10.0 && p.y < -2.7) return kAccent * 0.9;
  return paintPlate(p, {0.50, 0.55, 0.63}, -3.4, -0.8);
}

Rgb paintNozzle(Point p) {
  Rgb metal = paintPlate(p, {0.30, 0.32, 0.36}, -1.6, 1.1);
  return std::abs(p.x + 15.7) < 0.12 ? metal * 1.5 : metal;
}

constexpr double kFlameStart = -16.3, kFlameEnd = -19.0, kFlameY = -0.25;

double flameHalfHeight(double x) {
  // Height is 1.1 at the nozzle and zero at the tip; the 0.6 power keeps the flame full for most
  // of its length.
  return 1.1 * std::pow(std::max(0.0, (x - kFlameEnd) / (kFlameStart - kFlameEnd)), 0.6);
}

// White-hot at the nozzle, orange further out, ending in a dim red rather than black so
// the edge pixels still read as flame.
Rgb paintFlame(Point p) {
  double t = clamp01((kFlameStart - p.x) / (kFlameStart - kFlameEnd));
  double r = std::abs(p.y - kFlameY) / std::max(0.05, flameHalfHeight(p.x));
  // Turns orange with distance from the nozzle or towards the edge, whichever is further along.
  Rgb hot = mix(Rgb{1.0, 0.98, 0.85}, Rgb{1.0, 0.58, 0.16}, clamp01(std::max(t * 1.3, r * r)));
  return mix(hot, Rgb{0.62, 0.14, 0.05}, std::pow(t, 1.5));
}

std::vector<Point> flameOutline() {
  return profileOutline(
      kFlameEnd, kFlameStart, [](double x) { return kFlameY + flameHalfHeight(x); },
      [](double x) { return kFlameY - flameHalfHeight(x); }, 24);
}

std::vector<Point> circle(Point centre, double radius) {
  std::vector<Point> outline;
  for (int i = 0; i < 16; ++i) {
    double a = i * 3.14159265358979 / 8;
    outline.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
  }
  return outline;
}

}  // namespace

std::vector<Shape> shipShapes() {
  Rgb intake{0.12, 0.14, 0.17};
  return {
      {{{-8.6, 1.4}, {-13.4, 5.0}, {-15.8, 5.0}, {-15.1, 1.2}}, paintFin},
      {{{-11.0, -1.7}, {-13.6, -3.0}, {-15.1, -3.0}, {-14.7, -1.5}},
       [](Point p) {
         return paintPlate(p, {0.42, 0.46, 0.53}, -3.0, -1.5);
       }},
      {profileOutline(kTail, kNose, bodyTop, bodyBottom), paintHull},
      {{{7.0, -0.55}, {3.6, -0.55}, {3.6, -1.6}, {6.0, -1.6}},
       [intake](Point p) { return paintPlate(p, intake, -1.6, -0.55); }},
      {{{3.5, -0.7}, {-8.5, -3.4}, {-11.5, -3.4}, {-11.0, -1.0}}, paintWing},
      {circle({-10.6, -3.1}, 0.32),
       [](Point) {
         return Rgb{1.0, 0.30, 0.25};
       }},
      {profileOutline(0.2, 10.5, canopyTop, canopyBase), paintCanopy},
      {{{-15.0, 1.25}, {-16.3, 1.05}, {-16.3, -1.45}, {-15.0, -1.7}}, paintNozzle},
      {flameOutline(), paintFlame},
  };
}

}  // namespace assetgen
