// The current local date and time, as the tables keep date-times.
#pragma once

#include "platform/memory_table.h"

namespace kavelo {

TDataOra DataOraLocala();

}  // namespace kavelo
