/*
 * Checks only that the local date-time's day count lies strictly between 2024 and 2100.
 */
#include "platform/local_time.h"

#include <gtest/gtest.h>

#include "platform/iso_date.h"

namespace kavelo {
namespace {

TEST(LocalTime, IsADateTimeOfThisCentury) {
  const TDataOra acum = DataOraLocala();
  EXPECT_GT(acum.Zile, CompuneDataOra(2024, 1, 1, 0).Zile);
  EXPECT_LT(acum.Zile, CompuneDataOra(2100, 1, 1, 0).Zile);
}

}  // namespace
}  // namespace kavelo
