// Writes a report as workflow annotation commands ("::error file=...,line=
// ...::text"), one line per problem. A step shows only so many annotations of
// each level: past the cap, the rest are counted in one notice line.
#pragma once

#include <string>

#include "report/report_model.h"

namespace kavelo_report {

inline constexpr int kDefaultAnnotationCap = 10;

// cap: the most annotations of each level (error, warning) to write.
std::string WriteAnnotations(const Report& report, int cap);

}  // namespace kavelo_report
