// Writes a report as JUnit XML for test views: one test suite per checked
// file, one test case for the file as a whole and one per unit, a failure
// per error, format error or fatal problem, and the warnings as system-out.
#pragma once

#include <string>
#include <string_view>

#include "report/report_model.h"

namespace kavelo_report {

std::string WriteJunit(const Report& report);

// Text for XML character data and attribute values: markup characters as
// references, characters XML cannot hold as "\uXXXX".
std::string XmlText(std::string_view s);

}  // namespace kavelo_report
