#pragma once
#include <cstdint>

#include "math/vb_numeric.h"

namespace Math_Engine {

using namespace vb;

extern float CosTable[361];
extern float SinTable[361];

void InitTrigTables();
// Sine and cosine of an angle rounded to whole degrees, from the tables.
float CosDeg(float angle);
float SinDeg(float angle);

template <typename T>
void SwapValues(T& a, T& b) {
  T t = a;
  a = b;
  b = t;
}

// Wraps v into lo..hi (bounds exchanged first, in the caller's variables too, when hi < lo).
int32_t WrapValue(int32_t v, int32_t& lo, int32_t& hi);

}  // namespace Math_Engine
