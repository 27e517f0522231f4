// Writes a report as lines in the form compilers use and editors' problem
// matchers read: "file:line:column: error|warning|note: message [code]", one
// line per problem, each detail of a problem a note after it.
#pragma once

#include <string>

#include "report/report_model.h"

namespace kavelo_report {

std::string WriteLines(const Report& report);

}  // namespace kavelo_report
