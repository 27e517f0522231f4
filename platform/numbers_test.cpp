/*
 * Checks integer and real parsing, including the boundaries, the overflow and underflow results
 * and the rejected spellings. It also checks the 15-digit decimal formatting and the reading of
 * ISO 8601 dates into TDataOra day counts.
 */
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/iso_date.h"

namespace kavelo {
namespace {

TEST(Numbers, Integers) {
  std::int64_t v = 0;
  EXPECT_EQ(CitesteIntreg64(u"+7", v), RezultatNumar::Citit);
  EXPECT_EQ(v, 7);
  EXPECT_EQ(CitesteIntreg64(u"-9223372036854775808", v), RezultatNumar::Citit);
  EXPECT_EQ(v, INT64_MIN);
  // One above INT64_MAX overflows, while the same magnitude with a minus sign is accepted.
  EXPECT_EQ(CitesteIntreg64(u"9223372036854775808", v), RezultatNumar::Depasit);
  // A bare sign, a space, a point, an exponent and a hex prefix are each Invalid for integers.
  for (const char16_t* t : {u"", u"+", u"7.0", u" 7", u"1e3", u"0x10"})
    EXPECT_EQ(CitesteIntreg64(t, v), RezultatNumar::Invalid);
}

TEST(Numbers, Reals) {
  struct Caz {
    std::u16string text;
    RezultatNumar r;
    double v;
  };
  // The cases cover points without digits on one side, signed exponents, underflow to zero,
  // overflow judged by the first significant digit, and short whole numbers read on the fast path.
  const Caz cazuri[] = {
      {u"2.5", RezultatNumar::Citit, 2.5},     {u".5", RezultatNumar::Citit, 0.5},
      {u"5.", RezultatNumar::Citit, 5},        {u"-0.75", RezultatNumar::Citit, -0.75},
      {u"+1.5E3", RezultatNumar::Citit, 1500}, {u"1e-400", RezultatNumar::Citit, 0},
      {u"1E400", RezultatNumar::Depasit, 0},   {u"-12345678901234567890e300", RezultatNumar::Depasit, 0},
      {u"0.000001e-400", RezultatNumar::Citit, 0},
      {u"1,5", RezultatNumar::Invalid, 0},     {u".", RezultatNumar::Invalid, 0},
      {u"1e", RezultatNumar::Invalid, 0},      {u"inf", RezultatNumar::Invalid, 0},
      {u"1 000", RezultatNumar::Invalid, 0},
      // whole numbers, read by themselves up to 15 digits
      {u"007", RezultatNumar::Citit, 7},      {u"+42", RezultatNumar::Citit, 42},
      {u"-1600", RezultatNumar::Citit, -1600}, {u"999999999999999", RezultatNumar::Citit, 999999999999999.0},
      {u"12345678901234567", RezultatNumar::Citit, 12345678901234568.0},
      {u"-", RezultatNumar::Invalid, 0},      {u"+", RezultatNumar::Invalid, 0},
      {u"12a", RezultatNumar::Invalid, 0},    {u"1-2", RezultatNumar::Invalid, 0},
  };
  for (const auto& c : cazuri) {
    // v is checked only for Citit results, and the comparison is exact. For example,
    // 12345678901234567 must become the nearest double, 12345678901234568.
    double v = -1;
    EXPECT_EQ(CitesteReal(c.text, v), c.r) << std::string(c.text.begin(), c.text.end());
    if (c.r == RezultatNumar::Citit) {
      EXPECT_EQ(v, c.v);
    }
  }
}

TEST(Numbers, MinusZeroIsReadAsMinusZero) {
  for (const std::u16string text : {u"-0", u"-000", u"-0.0"}) {
    double v = 1;
    ASSERT_EQ(CitesteReal(text, v), RezultatNumar::Citit);
    // EXPECT_EQ passes for plus zero too, so signbit checks the sign.
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(std::signbit(v));
  }
}

TEST(Numbers, DecimalForm) {
  // 0.1+0.2 shows the rounding to 15 digits. 1e15 and 0.000001 sit just past the two limits of
  // plain notation.
  const std::pair<double, std::u16string> cazuri[] = {
      {0, u"0"},          {2.5, u"2.5"},           {-3, u"-3"},
      {0.1 + 0.2, u"0.3"}, {123456789012345.0, u"123456789012345"},
      {1e15, u"1E15"},    {0.00001, u"0.00001"},   {0.000001, u"1E-6"},
      {1.5e-7, u"1.5E-7"}, {1.7e308, u"1.7E308"},  {100, u"100"},
      {1234.5678, u"1234.5678"},
  };
  for (const auto& [v, text] : cazuri) EXPECT_EQ(TextReal(v), text);
}

TEST(Numbers, IsoDates) {
  TDataOra d;
  // 1899-12-30 is day 0 of the count.
  ASSERT_TRUE(CitesteIso8601(u"1899-12-30", d));
  EXPECT_EQ(d.Zile, 0);
  ASSERT_TRUE(CitesteIso8601(u"2026-12-11T06:00", d));
  // 06:00 is a quarter of a day, so the count is 46367.25.
  EXPECT_EQ(d.Zile, 46367.25);
  ASSERT_TRUE(CitesteIso8601(u"2026-12-11T18:00:00.5+02:00", d));
  // 18:00 gives .75 even with a +02:00 offset, and half a second adds 0.5/86400 of a day.
  EXPECT_DOUBLE_EQ(d.Zile, 46367.75 + 0.5 / 86400);
  ASSERT_TRUE(CitesteIso8601(u"2024-02-29T00:00:00Z", d));
  // The rejected dates are a non-leap Feb 29, month 13, a one-digit month, another field order,
  // hour 25, a time without minutes, a space separator and a one-digit offset.
  for (const char16_t* t : {u"2023-02-29", u"2026-13-01", u"2026-1-1", u"11.12.2026", u"2026-12-11T25:00",
                            u"2026-12-11T10", u"2026-12-11 10:00", u"2026-12-11T10:00+2"})
    EXPECT_FALSE(CitesteIso8601(t, d)) << std::string(std::u16string_view(t).begin(), std::u16string_view(t).end());
}

}  // namespace
}  // namespace kavelo
