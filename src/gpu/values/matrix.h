#pragma once
#include "gpu/values/records.h"

// The two matrix operations the pipeline needs, as the utility library offers them: row vectors
// (v' = v M), computed in 32-bit floats. MatrixMultiply(out, a, b) = a b: a is applied first.
namespace gpu {

Matrix* MatrixIdentity(Matrix* out);
Matrix* MatrixMultiply(Matrix* out, const Matrix* a, const Matrix* b);

}  // namespace gpu
