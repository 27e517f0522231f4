// A KaveloXmlCheck JSON report as the converter reads it: the run, each
// checked file and its problems, with the texts as UTF-8.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "report/problem_codes.h"

namespace kavelo_report {

struct Problem {
  std::string severity;  // "fatal", "error" or "warning", as the report ranks it
  std::string kavelo_severity;
  std::string code;
  std::string unit;  // the unit's label, empty for the file as a whole
  int unit_ordinal = 0;
  std::optional<int> line, column;
  std::string path, attribute, value, message, suggestion, explanation, text;
  std::vector<std::string> details;

  // A format error: the report ranks it an error, with a format-error code.
  bool IsFormatError() const { return severity == "error" && IsFormatErrorCode(code); }
};

struct Summary {
  int units = 0, accepted = 0, refused = 0, errors = 0, format_errors = 0, warnings = 0;
  std::string text;
};

struct CheckedFile {
  std::string type;  // "hardware-sets" or "hardware-articles"
  std::string file;  // as given to the checker
  bool checked = false;
  std::string not_checked_reason;
  bool fatal = false;
  std::string fatal_code, fatal_heading, fatal_message, fatal_hint;
  Summary summary;
  std::vector<Problem> problems;
};

struct Report {
  std::string tool, version, version_line, language;
  int exit_code = 0;
  // The articles file first when there is one (it is checked first), then the main file.
  std::vector<CheckedFile> files;
  std::vector<std::string> not_checked;
};

}  // namespace kavelo_report
