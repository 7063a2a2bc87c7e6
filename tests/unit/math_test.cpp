// Whole-degree trigonometry, the wrap helper and the integer rules the game's arithmetic uses.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "math/math_engine.h"
#include "math/vb_numeric.h"

namespace {

using namespace Math_Engine;

// Exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, -0.5 gives 0 and -1.5 gives -2.
// Anything off a half rounds to the nearest, so -2.5000001 gives -3.
TEST(Numeric, ConversionRoundsHalfToEven) {
  const struct {
    double in;
    int32_t out;
  } cases[] = {{2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {1.4999, 1}, {-2.5000001, -3}, {2147483647.0, 2147483647}};
  for (const auto& c : cases) EXPECT_EQ(CLng(c.in), c.out) << c.in;
  // 2147483647.5 rounds half to even up to 2147483648, one past the int32 range, so it throws.
  // -2147483649 is below INT32_MIN, and NaN has no integer at all; both throw too.
  EXPECT_THROW(CLng(2147483647.5), std::overflow_error);
  EXPECT_THROW(CLng(-2147483649.0), std::overflow_error);
  EXPECT_THROW(CLng(NAN), std::overflow_error);
}

// The sign follows the dividend as with C++ %, so -450 gives -90, not 270. INT32_MIN by -1 must
// give 0, where plain % would be undefined behaviour, and a zero divisor throws domain_error.
TEST(Numeric, RemainderTakesTheDividendsSign) {
  EXPECT_EQ(Mod(-1, 360), -1);
  EXPECT_EQ(Mod(360, 360), 0);
  EXPECT_EQ(Mod(-360, 360), 0);
  EXPECT_EQ(Mod(-450, 360), -90);
  EXPECT_EQ(Mod(370, 360), 10);
  EXPECT_EQ(Mod(INT32_MIN, -1), 0);
  EXPECT_THROW(Mod(5, 0), std::domain_error);
}

TEST(Trig, TablesHoldTheFloatOfTheDoubleResult) {
  // Each trig test fills the tables itself, so it does not depend on which test runs first.
  InitTrigTables();
  EXPECT_EQ(CosDeg(0), 1.0f);
  EXPECT_EQ(SinDeg(90), 1.0f);
  // cos of the float nearest pi/2, 0x1.921fb6p+0, is not zero: -4.3711390e-8 in double, whose
  // nearest float is stored.
  EXPECT_EQ(CosDeg(90), -0x1.777a5cp-25f);
  EXPECT_EQ(SinDeg(30), 0.5f);
  EXPECT_EQ(SinDeg(-90), -1.0f);
  EXPECT_EQ(CosDeg(-360), 1.0f);
}

TEST(Trig, AnglesRoundToWholeDegreesAndWrap) {
  InitTrigTables();
  const struct {
    float angle;
    int index;
  } cases[] = {{359.6f, 0}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-450, 270}, {725, 5}, {-1, 359}};
  for (const auto& c : cases) {
    EXPECT_EQ(CosDeg(c.angle), CosTable[c.index]) << c.angle;
    EXPECT_EQ(SinDeg(c.angle), SinTable[c.index]) << c.angle;
  }
  // 3e9 degrees does not fit an int32 when rounded, so the lookup throws the same overflow_error
  // CLng throws.
  EXPECT_THROW(CosDeg(3e9f), std::overflow_error);
}

// A value outside lo..hi comes back as v mod hi, plus hi when that is negative: 120 gives 20, 51
// gives 1, -1 gives 49, and 0 gives 0 even though lo is 1. Values inside, like 50, stay as they
// are.
TEST(Wrap, ValuesAroundTheRange) {
  const struct {
    int32_t v, lo, hi, result;
  } cases[] = {{51, 1, 50, 1},   {50, 1, 50, 50}, {1, 1, 50, 1}, {25, 1, 50, 25},
               {120, 1, 50, 20}, {-1, 1, 50, 49}, {0, 1, 50, 0}, {7, 50, 1, 7}};
  for (const auto& c : cases) {
    // These are copies, because WrapValue takes the bounds by reference and may exchange them.
    int32_t lo = c.lo, hi = c.hi;
    EXPECT_EQ(WrapValue(c.v, lo, hi), c.result) << c.v << " in " << c.lo << ".." << c.hi;
  }
}

TEST(Wrap, ReversedBoundsAreExchangedInTheCallersVariables) {
  int32_t lo = 50, hi = 1;
  WrapValue(7, lo, hi);
  EXPECT_EQ(lo, 1);
  EXPECT_EQ(hi, 50);
}

TEST(Wrap, ZeroUpperBoundOutsideTheRangeDividesByZero) {
  int32_t lo = -5, hi = 0;
  // 3 lies outside -5..0, so the out-of-range path divides by hi, which is 0.
  EXPECT_THROW(WrapValue(3, lo, hi), std::domain_error);
}

TEST(Swap, ExchangesTwoValues) {
  int a = 1, b = 2;
  SwapValues(a, b);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
}

}  // namespace
