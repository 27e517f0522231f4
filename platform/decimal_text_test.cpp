/*
 * Checks the replacement conversions against the library ones. Writing is tested on edge values
 * and random doubles; reading is tested on well-formed, malformed and out-of-range texts.
 */
#include "platform/decimal_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace kavelo {
namespace {

TEST(DecimalText, WrittenLikeTheLibrary) {
  const double cazuri[] = {0.0,     -0.0,    1.0,     -1.5,    0.1,     1e20,    1e21,     1e22,
                           123456789012345678.0,    1e-5,    1.5e-7,  0.000123, 100,      1e100,
                           5e-324,  std::numeric_limits<double>::max(), 2.5e15, 12.5,   1.0 / 3};
  for (double v : cazuri) EXPECT_EQ(detail::TextZecimalPortabil(v), TextZecimal(v)) << v;
  // The fixed seed makes every run see the same values. Raw random bits cover every exponent; NaNs
  // and infinities are skipped.
  std::mt19937_64 aleator(15);
  for (int i = 0; i < 4000; ++i) {
    std::uint64_t biti = aleator();
    double v;
    std::memcpy(&v, &biti, sizeof v);
    if (!std::isfinite(v)) continue;
    ASSERT_EQ(detail::TextZecimalPortabil(v), TextZecimal(v)) << v;
    // Integers below 100000 scaled by 2^-20 through 2^19 have short decimal forms, which exercises
    // the choice between the fixed and the scientific form.
    const double scurt = std::ldexp(static_cast<double>(aleator() % 100000), static_cast<int>(aleator() % 40) - 20);
    ASSERT_EQ(detail::TextZecimalPortabil(scurt), TextZecimal(scurt)) << scurt;
  }
}

TEST(DecimalText, ReadLikeTheLibrary) {
  const char* cazuri[] = {"0",       "-0",      "1",        "1.5",     "-2.25",  "0.1",   "1e308",
                          "1e309",   "-1e309",  "1e-320",   "1e-400",  "0e-400", "4.9e-324", "2.4e-324",
                          "1E5",     "1e+5",    "1e",       "1.",      ".5",     "",      "-",
                          "abc",     "1x",      " 1",       "+1",      "0x10",   "1e+",   "12345678901234567890123"};
  for (const char* t : cazuri) {
    double a = 7, b = 7;
    const std::errc ea = detail::CitesteZecimalPortabil(t, a);
    const std::errc eb = CitesteZecimal(t, b);
    EXPECT_EQ(ea, eb) << t;
    // Values are compared only when both calls succeed; on failure each one leaves its target
    // alone.
    if (ea == std::errc()) {
      EXPECT_EQ(a, b) << t;
    }
  }
}

}  // namespace
}  // namespace kavelo
