#pragma once
#include "gpu/values/matrix.h"
#include "gpu/values/records.h"

// The utility library's matrix and vector functions: row vectors (v' = v M), left-handed,
// computed in 32-bit floats. MatrixIdentity and MatrixMultiply, which the pipeline uses too, live
// beside the matrix record (values/matrix.h).
namespace gpu {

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
