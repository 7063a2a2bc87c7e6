/*
 * Small value types and scalar helpers: 3-vector arithmetic for shading normals, a 2D point,
 * clamping, smoothstep and linear mixing.
 */
#pragma once
#include <cmath>

namespace assetgen {

struct Vec3 {
  double x = 0, y = 0, z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 normalize(Vec3 a) { return a * (1.0 / std::sqrt(dot(a, a))); }

struct Point {
  double x = 0, y = 0;
};

inline double clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

inline double smoothstep(double edge0, double edge1, double v) {
  double t = clamp01((v - edge0) / (edge1 - edge0));
  // Eases from 0 to 1 with zero slope at both edges, and gives 0.5 halfway between them.
  return t * t * (3 - 2 * t);
}

inline double mix(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace assetgen
