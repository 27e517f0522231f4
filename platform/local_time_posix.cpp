/*
 * Reads the clock, splits it into local calendar fields, and builds the date plus the seconds
 * since midnight.
 */
#include <ctime>

#include "platform/iso_date.h"
#include "platform/local_time.h"

namespace kavelo {

TDataOra DataOraLocala() {
  const std::time_t acum = std::time(nullptr);
  std::tm t{};
  localtime_r(&acum, &t);
  return CompuneDataOra(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour * 3600.0 + t.tm_min * 60.0 + t.tm_sec);
}

}  // namespace kavelo
