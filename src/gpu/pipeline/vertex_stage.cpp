/*
 * Transforms model vertices into clip space and, with lighting on, lights them in view space.
 * prepare must run first: it combines world, view and projection and derives the normal matrix
 * from world-view. process then reads these for every vertex, along with the stored lighting
 * pointer.
 */
#include "gpu/pipeline/vertex_stage.h"

#include <cmath>

#include "gpu/values/matrix.h"

namespace gpu {

namespace {
// The inverse transpose of the upper 3x3 of m, for carrying normals; zero when singular.
void inverseTranspose3(const Matrix& m, float out[3][3]) {
  const auto& a = m.m;
  const float c00 = a[1][1] * a[2][2] - a[1][2] * a[2][1];
  const float c01 = a[1][2] * a[2][0] - a[1][0] * a[2][2];
  const float c02 = a[1][0] * a[2][1] - a[1][1] * a[2][0];
  const float det = a[0][0] * c00 + a[0][1] * c01 + a[0][2] * c02;
  // An exactly singular matrix gives zero normals instead of a division by zero.
  if (det == 0.0f) {
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) out[i][j] = 0;
    return;
  }
  const float k = 1.0f / det;
  // Rows of the cofactor matrix divided by det give the inverse transpose directly.
  out[0][0] = c00 * k;
  out[0][1] = c01 * k;
  out[0][2] = c02 * k;
  out[1][0] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * k;
  out[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * k;
  out[1][2] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * k;
  out[2][0] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * k;
  out[2][1] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * k;
  out[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * k;
}
}  // namespace

float quantiseChannel(float x) {
  // Written as !(x > 0) so that NaN, like negatives, becomes 0.
  if (!(x > 0.0f)) return 0.0f;
  if (x >= 1.0f) return 1.0f;
  // Rounds to the nearest of 255 steps: 0.5 gives 127.5, which round-to-nearest-even (the default
  // mode) takes to 128, so the result is 128 / 255.
  return std::nearbyint(x * 255.0f) / 255.0f;
}

void VertexStage::prepare(const Matrix& world, const Matrix& view, const Matrix& projection, const Lighting* lighting) {
  MatrixMultiply(&worldView_, &world, &view);
  MatrixMultiply(&worldViewProjection_, &worldView_, &projection);
  inverseTranspose3(worldView_, normalMatrix_);
  lighting_ = lighting;
}

ClipVertex VertexStage::process(const ModelVertex& in) const {
  const auto& m = worldViewProjection_.m;
  ClipVertex out;
  // The row vector (x, y, z, 1) times the matrix: row 3 holds the translation.
  out.x = in.x * m[0][0] + in.y * m[1][0] + in.z * m[2][0] + m[3][0];
  out.y = in.x * m[0][1] + in.y * m[1][1] + in.z * m[2][1] + m[3][1];
  out.z = in.x * m[0][2] + in.y * m[1][2] + in.z * m[2][2] + m[3][2];
  out.w = in.x * m[0][3] + in.y * m[1][3] + in.z * m[2][3] + m[3][3];
  out.u = in.u;
  out.v = in.v;
  if (!lighting_) {
    out.r = out.g = out.b = out.a = 1.0f;  // lighting off and no vertex colour: opaque white
    return out;
  }
  const auto& w = worldView_.m;
  const Vec3f p{in.x * w[0][0] + in.y * w[1][0] + in.z * w[2][0] + w[3][0],
                in.x * w[0][1] + in.y * w[1][1] + in.z * w[2][1] + w[3][1],
                in.x * w[0][2] + in.y * w[1][2] + in.z * w[2][2] + w[3][2]};
  // Not renormalised: a scaled world scales the lighting (the device's NORMALIZENORMALS is off).
  const auto& q = normalMatrix_;
  // The row-vector normal times the inverse transpose, with no translation row, so normals stay
  // perpendicular to surfaces under non-uniform scale.
  const Vec3f n{in.nx * q[0][0] + in.ny * q[1][0] + in.nz * q[2][0],
                in.nx * q[0][1] + in.ny * q[1][1] + in.nz * q[2][1],
                in.nx * q[0][2] + in.ny * q[1][2] + in.nz * q[2][2]};
  // Lighting works on the view-space position and normal.
  const ColorValue c = lighting_->shade(p, n);
  out.r = quantiseChannel(c.r);
  out.g = quantiseChannel(c.g);
  out.b = quantiseChannel(c.b);
  out.a = quantiseChannel(c.a);
  return out;
}

}  // namespace gpu
