// Stable fingerprints of the problems of a checked file: the same problem
// keeps its fingerprint when lines are added or removed around it, so that a
// pipeline can tell new problems from old ones.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/report_model.h"

namespace kavelo_report {

// A unit label without its position: "Record 01 (4:3) [Code="A"]" becomes
// "Record [Code="A"]"; a label without a key keeps its ordinal ("Set 2").
std::string UnitIdentity(std::string_view label);

// A unit label without its position only: "Record 01 (4:3) [Code="A"]"
// becomes "Record 01 [Code="A"]".
std::string LabelWithoutPosition(std::string_view label);

// One fingerprint per problem of the file, in order: a hash of the file (as
// every format writes its name), the
// code, the unit's identity, the attribute and the value, and of how many
// problems before it have all of these in common.
std::vector<std::string> ProblemFingerprints(const CheckedFile& f);

}  // namespace kavelo_report
