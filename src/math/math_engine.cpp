/*
 * Builds whole-degree cosine and sine tables and looks angles up in them. CosDeg and SinDeg round
 * the angle half to even and wrap it into 0..359, so InitTrigTables must run first; until then the
 * zero-initialised tables return 0. WrapValue folds an integer into a range using the signed
 * remainder.
 */
#include "math/math_engine.h"

#include <cmath>
#include <cstdlib>

#include "math/vb_numeric.h"

namespace Math_Engine {

float CosTable[361];
float SinTable[361];

void InitTrigTables() {
  for (int i = 0; i <= 360; ++i) {
    const float r = float(i * 3.14159265358979 / 180.0);
    CosTable[i] = float(std::cos(double(r)));
    SinTable[i] = float(std::sin(double(r)));
  }
}

namespace {
int tableIndex(float angle) {
  int32_t k = Mod(CLng(angle), 360);
  // The remainder keeps the angle's sign, so -90 gives -90 and is moved to 270.
  if (k < 0) k += 360;
  return k;
}
}  // namespace

float CosDeg(float angle) { return CosTable[tableIndex(angle)]; }
float SinDeg(float angle) { return SinTable[tableIndex(angle)]; }

int32_t WrapValue(int32_t v, int32_t& lo, int32_t& hi) {
  if (hi < lo) SwapValues(lo, hi);
  int32_t result = 0;
  if (lo < v && v < hi) result = v;
  if (v == hi) result = hi;
  if (v == lo) result = lo;
  // Above the range: v=370, lo=0, hi=360 gives 10. Below it: v=-30 gives m=-30 and a result of
  // 330.
  if (v > hi) result = Mod(v, hi);
  if (v < lo) {
    const int32_t m = Mod(v, hi);
    result = std::abs(int64_t(hi) + m) == hi ? 0 : hi + m;
  }
  return result;
}

}  // namespace Math_Engine
