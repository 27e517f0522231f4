#include "report/code_quality_writer.h"

#include <nlohmann/json.hpp>

#include "report/fingerprint.h"
#include "report/problem_text.h"

namespace kavelo_report {

namespace {

// The list's severities: a fatal file blocks, an error refuses a unit, a
// format error breaks the format, a warning changes or ignores a value.
const char* Severity(const Problem& p) {
  if (p.severity == "fatal") return "blocker";
  if (p.IsFormatError()) return "major";
  if (p.severity == "error") return "critical";
  return "minor";
}

}  // namespace

std::string WriteCodeQuality(const Report& report) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const CheckedFile& f : report.files) {
    const std::vector<std::string> fingerprints = ProblemFingerprints(f);
    for (size_t k = 0; k < f.problems.size(); ++k) {
      const Problem& p = f.problems[k];
      const bool fatal = p.severity == "fatal";
      list.push_back({{"description", fatal ? FatalText(f) : ProblemText(p)},
                      {"check_name", p.code},
                      {"fingerprint", fingerprints[k]},
                      {"severity", Severity(p)},
                      {"location", {{"path", ReportedPath(f.file)}, {"lines", {{"begin", p.line && *p.line > 0 ? *p.line : 1}}}}}});
    }
  }
  return list.dump(2) + "\n";
}

}  // namespace kavelo_report
