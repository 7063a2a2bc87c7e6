#include <algorithm>
#include <cmath>

#include "noise.h"
#include "sky.h"

namespace assetgen {
namespace {

// A late-afternoon sun low over the far (-z) horizon, a little to the right of centre.
const Vec3 kSun = normalize({-0.42, 0.20, -0.88});
const Rgb kHaze{0.83, 0.85, 0.86};
const Rgb kZenith{0.09, 0.25, 0.58};
const Rgb kWarmHaze{1.00, 0.76, 0.52};
const Rgb kSeaNear{0.16, 0.26, 0.31};
const Rgb kSeaDeep{0.02, 0.07, 0.10};

double sunCloseness(Vec3 d) { return std::max(0.0, dot(d, kSun)); }

// Shared by both hemispheres so the horizon line itself is continuous.
Rgb horizonColour(Vec3 d) { return mix(kHaze, kWarmHaze, std::pow(sunCloseness(d), 5) * 0.65); }

Rgb sunGlow(Vec3 d) {
  double c = sunCloseness(d);
  double glow = std::pow(c, 24) * 0.35 + std::pow(c, 300) * 0.8;
  double disc = smoothstep(0.99955, 0.99975, c);
  return Rgb{1.0, 0.82, 0.58} * glow + Rgb{1.0, 0.97, 0.88} * disc;
}

// Clouds live on a flat layer overhead: projecting the direction onto it makes them shrink
// towards the horizon, and the weight fades to nothing at the horizon line.
// The lattice is turned off the sky's axes so its grid does not line up with the faces.
double cloudDensity(double u, double v) {
  return fractalNoise(0.82 * u - 0.57 * v, 0.57 * u + 0.82 * v + 0.3 * u, 7.31 + 0.4 * v, 5, 1234);
}

Rgb addClouds(Rgb sky, Vec3 d) {
  double e = d.y;
  if (e <= 0) return sky;
  double scale = 1.1 / (e + 0.22);
  double u = d.x * scale, v = d.z * scale;
  double density = cloudDensity(u, v);
  double cover = smoothstep(0.50, 0.72, density) * smoothstep(0.0, 0.16, e);
  // Denser cloud between this point and the sun means this side is in shade.
  double toward = cloudDensity(u + kSun.x * 0.12, v + kSun.z * 0.12);
  double lit = clamp01(0.65 - (toward - density) * 6.0);
  Rgb shade{0.50, 0.54, 0.63}, bright{1.0, 0.96, 0.90};
  Rgb cloud = mix(shade, bright, lit) + Rgb{0.35, 0.22, 0.08} * std::pow(sunCloseness(d), 6);
  return mix(sky, cloud, cover * 0.92);
}

Rgb upperSky(Vec3 d) {
  double height = std::pow(d.y, 0.55);
  Rgb sky = mix(horizonColour(d), kZenith, smoothstep(0.0, 1.0, height));
  return addClouds(sky, d);
}

// The sea below the horizon: darker with depth, ruffled, with the sun's glitter path.
Rgb lowerSky(Vec3 d) {
  double depth = -d.y;
  Rgb sea = mix(kSeaNear, kSeaDeep, smoothstep(0.0, 0.45, depth));
  double ripple = fractalNoise(d.x * 9, d.y * 9, d.z * 9, 4, 99);
  sea = sea * (0.85 + 0.3 * ripple);
  // Wavelets are wide and flat, so the sun's reflection breaks into horizontal streaks.
  double wavelets = fractalNoise(d.x * 40, d.y * 160, d.z * 40, 3, 77);
  Vec3 mirrored{d.x, -d.y, d.z};
  double path = std::pow(std::max(0.0, dot(mirrored, kSun)), 40);
  double glitter = path * (0.25 + 0.75 * smoothstep(0.45, 0.75, wavelets));
  sea = sea + Rgb{1.0, 0.85, 0.6} * (glitter * 0.8);
  return mix(horizonColour(d), sea, smoothstep(0.0, 0.05, depth));
}

}  // namespace

Rgb skyColour(Vec3 direction) {
  Vec3 d = normalize(direction);
  Rgb base = d.y >= 0 ? upperSky(d) : lowerSky(d);
  return base + sunGlow(d);
}

}  // namespace assetgen
