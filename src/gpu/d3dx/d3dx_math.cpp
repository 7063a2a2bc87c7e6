/*
 * Builds matrices for row vectors, left-handed: each starts from identity, or zero for the
 * projection, and writes only its own entries, with translation in the fourth row. The vector
 * helpers write through out and return it, so calls can nest as LookAt's do.
 */
#include "gpu/d3dx/d3dx_math.h"

#include <cmath>

namespace gpu {

Matrix* MatrixScaling(Matrix* out, float x, float y, float z) {
  MatrixIdentity(out);
  out->m[0][0] = x;
  out->m[1][1] = y;
  out->m[2][2] = z;
  return out;
}

Matrix* MatrixTranslation(Matrix* out, float x, float y, float z) {
  MatrixIdentity(out);
  out->m[3][0] = x;
  out->m[3][1] = y;
  out->m[3][2] = z;
  return out;
}

// For a row vector, r = pi/2 turns (0, 1, 0) into (0, 0, 1).
Matrix* MatrixRotationX(Matrix* out, float r) {
  const float c = std::cos(r), s = std::sin(r);
  MatrixIdentity(out);
  out->m[1][1] = c;
  out->m[1][2] = s;
  out->m[2][1] = -s;
  out->m[2][2] = c;
  return out;
}

Matrix* MatrixRotationY(Matrix* out, float r) {
  const float c = std::cos(r), s = std::sin(r);
  MatrixIdentity(out);
  out->m[0][0] = c;
  out->m[0][2] = -s;
  out->m[2][0] = s;
  out->m[2][2] = c;
  return out;
}

Matrix* MatrixRotationZ(Matrix* out, float r) {
  const float c = std::cos(r), s = std::sin(r);
  MatrixIdentity(out);
  out->m[0][0] = c;
  out->m[0][1] = s;
  out->m[1][0] = -s;
  out->m[1][1] = c;
  return out;
}

Matrix* MatrixLookAtLH(Matrix* out, const Vector3* eye, const Vector3* at, const Vector3* up) {
  Vector3 x, y, z, t;
  // z runs from eye to at, x is up cross z and y is z cross x, so up need not be perpendicular to
  // the view; an up along the view gives x = 0.
  Vec3Normalize(&z, Vec3Subtract(&t, at, eye));
  Vec3Normalize(&x, Vec3Cross(&t, up, &z));
  Vec3Cross(&y, &z, &x);
  MatrixIdentity(out);
  out->m[0][0] = x.x, out->m[0][1] = y.x, out->m[0][2] = z.x;
  out->m[1][0] = x.y, out->m[1][1] = y.y, out->m[1][2] = z.y;
  out->m[2][0] = x.z, out->m[2][1] = y.z, out->m[2][2] = z.z;
  // These move the eye to the origin of view space.
  out->m[3][0] = -Vec3Dot(&x, eye);
  out->m[3][1] = -Vec3Dot(&y, eye);
  out->m[3][2] = -Vec3Dot(&z, eye);
  return out;
}

// Depth z maps to q(z - zNear)/z: with zNear 1 and zFar 100, z = 1 gives 0 and z = 100 gives 1.
Matrix* MatrixPerspectiveFovLH(Matrix* out, float fovY, float aspect, float zNear, float zFar) {
  const float h = 1.0f / std::tan(fovY / 2.0f);
  const float q = zFar / (zFar - zNear);
  *out = Matrix{};
  out->m[0][0] = h / aspect;
  out->m[1][1] = h;
  out->m[2][2] = q;
  out->m[2][3] = 1.0f;
  out->m[3][2] = -q * zNear;
  return out;
}

Vector3* Vec3Subtract(Vector3* out, const Vector3* a, const Vector3* b) {
  *out = {a->x - b->x, a->y - b->y, a->z - b->z};
  return out;
}

Vector3* Vec3Cross(Vector3* out, const Vector3* a, const Vector3* b) {
  *out = {a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z, a->x * b->y - a->y * b->x};
  return out;
}

float Vec3Dot(const Vector3* a, const Vector3* b) { return a->x * b->x + a->y * b->y + a->z * b->z; }

Vector3* Vec3Normalize(Vector3* out, const Vector3* v) {
  const float length = std::sqrt(Vec3Dot(v, v));
  if (length == 0.0f) {
    *out = {0.0f, 0.0f, 0.0f};
    return out;
  }
  *out = {v->x / length, v->y / length, v->z / length};
  return out;
}

}  // namespace gpu
