// The filter's byte-multiply lerp gives lerpTexel's result for every pair of bytes and every
// weight, on each instruction set this processor has.
#include "byte_lerp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

bool hasAvx512() {
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl");
}

// Every (p, q, w), along x and along y; the weight sits in the low 8 bits of positions with
// varied upper bits, some negative, as texelAxis makes them.
void checkEveryLerp(void (*lerps)(int32_t, uint16_t*, uint16_t*)) {
  std::vector<uint16_t> row(65536), column(65536);
  int wrong = 0;
  for (int w = 0; w < 256; ++w) {
    lerps(w + 256 * (w % 5 - 2), row.data(), column.data());
    for (int p = 0; p < 256; ++p)
      for (int q = 0; q < 256; ++q) {
        const int expected = (p * (256 - w) + q * w + 128) >> 8;
        const size_t t = size_t(p * 256 + q);
        if ((row[t] != expected || column[t] != expected) && ++wrong <= 5)
          ADD_FAILURE() << "p " << p << " q " << q << " w " << w << ": " << row[t] << " along x, " << column[t]
                        << " along y, not " << expected;
      }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(ByteLerp, Avx2GivesTheScalarLerpForEveryPairAndWeight) {
  if (!__builtin_cpu_supports("avx2")) GTEST_SKIP() << "this processor has no AVX2";
  checkEveryLerp(avx2ByteLerps);
}

TEST(ByteLerp, Avx512GivesTheScalarLerpForEveryPairAndWeight) {
  if (!hasAvx512()) GTEST_SKIP() << "this processor has no AVX-512 F, BW and VL";
  checkEveryLerp(avx512ByteLerps);
}

}  // namespace
