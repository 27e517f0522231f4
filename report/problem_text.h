// The one-line wording of a problem that every converted format shows, the
// wording of a fatal file, and the file's name as the formats write it.
#pragma once

#include <string>

#include "report/report_model.h"

namespace kavelo_report {

// "<unit label>: <text>", then the details, each on a line of its own.
std::string ProblemText(const Problem& p);

// "<fatal heading>: <fatal message>", then the hint on a line of its own.
std::string FatalText(const CheckedFile& f);

// The checked file's name as every format writes it: with "/" between its
// folders, also when the checker ran on Windows, and without a leading "./",
// so that code views and merge-request widgets find the file.
std::string ReportedPath(std::string_view file);

}  // namespace kavelo_report
