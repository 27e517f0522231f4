// Writes a report as a code-quality list for merge-request widgets: one entry
// per problem with its description, code, severity, stable fingerprint and
// place.
#pragma once

#include <string>

#include "report/report_model.h"

namespace kavelo_report {

std::string WriteCodeQuality(const Report& report);

}  // namespace kavelo_report
