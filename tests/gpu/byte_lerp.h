#pragma once
#include <cstdint>

// The filter's byte-multiply lerps on each instruction set that has them, for one weight: for
// every t below 65536, with p = t >> 8 and q = t & 255 and the weight in the low 8 bits of
// position, row[t] is the lerp along x and column[t] the lerp along y. Callers check that the
// processor has the instruction set.
void avx2ByteLerps(int32_t position, uint16_t* row, uint16_t* column);
void avx512ByteLerps(int32_t position, uint16_t* row, uint16_t* column);
