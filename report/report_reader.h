// Reads a KaveloXmlCheck JSON report (--format json, complete, not --quiet)
// into the report model, and refuses anything else with a reason.
#pragma once

#include <string>
#include <string_view>

#include "report/report_model.h"

namespace kavelo_report {

struct ReadResult {
  bool ok = false;
  std::string error;  // why the text is not a report the converter reads
  Report report;
};

ReadResult ReadReport(std::string_view text);

}  // namespace kavelo_report
