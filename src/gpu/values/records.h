#pragma once

// The plain values the device and its pipeline share, laid out as the Direct3D 8 records
// the game fills: a 4 x 4 matrix of row vectors, a vector, a colour, a material.
namespace gpu {

struct Matrix {
  float m[4][4];
};

struct Vector3 {
  float x, y, z;
};

struct ColorValue {
  float r, g, b, a;
};

struct Material {
  ColorValue Diffuse, Ambient, Specular, Emissive;
  float Power;
};

}  // namespace gpu
