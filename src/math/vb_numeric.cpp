/*
 * Integer conversion and remainder with the game's numeric rules, raising errors where a plain C++
 * cast or % would be undefined.
 */
#include "math/vb_numeric.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace vb {

int32_t CLng(double value) {
  // For example, 2.5 becomes 2 and 3.5 becomes 4.
  const double rounded = std::nearbyint(value);  // the default rounding mode: half to even
  if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0))
    throw std::overflow_error("overflow: " + std::to_string(value) + " does not fit a 32-bit integer");
  return int32_t(rounded);
}

int32_t Mod(int32_t a, int32_t b) {
  if (b == 0) throw std::domain_error("division by zero");
  // INT32_MIN % -1 overflows in C++, so a divisor of -1 returns 0 directly.
  if (b == -1) return 0;
  return a % b;
}

}  // namespace vb
