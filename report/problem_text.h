// The one-line wording of a problem that every converted format shows, and
// the wording of a fatal file.
#pragma once

#include <string>

#include "report/report_model.h"

namespace kavelo_report {

// "<unit label>: <text>", then the details, each on a line of its own.
std::string ProblemText(const Problem& p);

// "<fatal heading>: <fatal message>", then the hint on a line of its own.
std::string FatalText(const CheckedFile& f);

}  // namespace kavelo_report
