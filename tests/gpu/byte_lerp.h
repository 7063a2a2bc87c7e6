#pragma once
#include <cstdint>

// The filter's byte-multiply lerp on each instruction set that has one, for one weight: out[t] is
// the lerp of p = t >> 8 and q = t & 255 with the weight in the low 8 bits of position, for every
// t below 65536. Callers check that the processor has the instruction set.
void avx2ByteLerps(int32_t position, uint16_t* out);
void avx512ByteLerps(int32_t position, uint16_t* out);
