// Writes a report as JUnit XML for test views: one test suite per checked
// file, one test case for the file as a whole and one per unit, a failure
// per error, format error or fatal problem, and the warnings as system-out.
// A unit's test case is named by what stays when the unit starts or stops
// failing and when lines move: its element, ordinal and key
// (Record 01 [Code="A-1"]); the position is in the failure's text.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/report_model.h"

namespace kavelo_report {

// The keys of a checked file's units (ReadUnitKeys), or nothing when the
// file cannot be read.
using UnitKeyReader = std::function<std::optional<std::vector<std::string>>(const CheckedFile&)>;

// Without the keys of the file (no reader, or the file cannot be read, or no
// longer has the units of the report), a unit with problems is named by its
// label without the position, a unit without problems by its element and
// ordinal only.
std::string WriteJunit(const Report& report, const UnitKeyReader& keys = nullptr);

// Text for XML character data and attribute values: markup characters as
// references, characters XML cannot hold as "\uXXXX".
std::string XmlText(std::string_view s);

}  // namespace kavelo_report
