#pragma once
#include <cstdint>

#include "gpu/pipeline/lighting.h"
#include "gpu/values/records.h"

// The vertex stage of untransformed vertices (XYZ|NORMAL|TEX1): world-view-projection into
// clip space and, when lighting is on, the lit diffuse colour.
namespace gpu {

// A vertex in homogeneous clip space with its colour and texture coordinates.
struct ClipVertex {
  float x, y, z, w;
  float r, g, b, a;
  float u, v;
};

// The 32-byte record of the untransformed format: position, normal, texture coordinates.
struct ModelVertex {
  float x, y, z, nx, ny, nz, u, v;
};

// The 32-byte record of the pre-transformed format.
struct ScreenRecord {
  float sx, sy, sz, rhw;
  uint32_t diffuse, specular;
  float u, v;
};

// An 8-bit colour channel as the runtime stores a lit colour between stages.
float quantiseChannel(float x);

class VertexStage {
 public:
  // Takes the transforms current at the draw; lighting may be null when it is off.
  void prepare(const Matrix& world, const Matrix& view, const Matrix& projection, const Lighting* lighting);
  ClipVertex process(const ModelVertex& in) const;

 private:
  Matrix worldView_{}, worldViewProjection_{};
  float normalMatrix_[3][3]{};  // inverse transpose of worldView's 3x3
  const Lighting* lighting_ = nullptr;
};

}  // namespace gpu
