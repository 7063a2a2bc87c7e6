#pragma once
#include <cstdint>

// The numeric rules the game's arithmetic follows: flags are -1/0 16-bit integers, fractional
// values become integers by rounding half to even, and a remainder takes the dividend's sign.
namespace vb {

using Flag = int16_t;
inline constexpr Flag True = -1;
inline constexpr Flag False = 0;

// Rounds to the nearest 32-bit integer, halves to the even neighbour; throws std::overflow_error
// when the result does not fit.
int32_t CLng(double value);

// The remainder of a / b with the sign of a; throws std::domain_error when b is 0.
int32_t Mod(int32_t a, int32_t b);

}  // namespace vb
