#pragma once
#include "gpu/device/types.h"

// The utility library's matrix and vector functions: row vectors (v' = v M), left-handed,
// computed in 32-bit floats. MatrixMultiply(out, a, b) = a b: a is applied first.
namespace gpu {

Matrix* MatrixIdentity(Matrix* out);
Matrix* MatrixMultiply(Matrix* out, const Matrix* a, const Matrix* b);
Matrix* MatrixScaling(Matrix* out, float x, float y, float z);
Matrix* MatrixTranslation(Matrix* out, float x, float y, float z);
Matrix* MatrixRotationX(Matrix* out, float radians);
Matrix* MatrixRotationY(Matrix* out, float radians);
Matrix* MatrixRotationZ(Matrix* out, float radians);
Matrix* MatrixLookAtLH(Matrix* out, const Vector3* eye, const Vector3* at, const Vector3* up);
Matrix* MatrixPerspectiveFovLH(Matrix* out, float fovY, float aspect, float zNear, float zFar);
Vector3* Vec3Subtract(Vector3* out, const Vector3* a, const Vector3* b);
Vector3* Vec3Cross(Vector3* out, const Vector3* a, const Vector3* b);
// A zero vector stays zero.
Vector3* Vec3Normalize(Vector3* out, const Vector3* v);
float Vec3Dot(const Vector3* a, const Vector3* b);

}  // namespace gpu
