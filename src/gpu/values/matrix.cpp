/*
 * Identity and product of 4 x 4 float matrices, for row-vector transforms.
 */
#include "gpu/values/matrix.h"

namespace gpu {

Matrix* MatrixIdentity(Matrix* out) {
  *out = Matrix{};
  for (int i = 0; i < 4; ++i) out->m[i][i] = 1.0f;
  return out;
}

Matrix* MatrixMultiply(Matrix* out, const Matrix* a, const Matrix* b) {
  // Built in r and copied out last, so out may be the same matrix as a or b.
  Matrix r{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r.m[i][j] = a->m[i][0] * b->m[0][j] + a->m[i][1] * b->m[1][j] + a->m[i][2] * b->m[2][j] + a->m[i][3] * b->m[3][j];
  *out = r;
  return out;
}

}  // namespace gpu
