/*
 * Builds the local date-time from GetLocalTime fields. The milliseconds are dropped.
 */
#include <windows.h>

#include "platform/iso_date.h"
#include "platform/local_time.h"

namespace kavelo {

TDataOra DataOraLocala() {
  SYSTEMTIME t{};
  ::GetLocalTime(&t);
  return CompuneDataOra(t.wYear, t.wMonth, t.wDay, t.wHour * 3600.0 + t.wMinute * 60.0 + t.wSecond);
}

}  // namespace kavelo
