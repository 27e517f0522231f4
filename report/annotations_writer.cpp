/*
 * Turns each problem of each file into one annotation line. Errors and warnings are counted apart,
 * so each level stops being written at cap but keeps being counted. One notice then says how many
 * of each were left out.
 */
#include "report/annotations_writer.h"

#include "report/problem_text.h"

namespace kavelo_report {

namespace {

// The command's data: "%", CR and LF escaped; a property value also escapes
// ":" and ",", which end it.
std::string Escape(std::string_view s, bool property) {
  std::string out;
  for (char c : s) {
    // "%" is escaped in the same single pass as the others, so "100%" becomes "100%25" and can
    // never be read as the start of an escape.
    if (c == '%') out += "%25";
    else if (c == '\r') out += "%0D";
    else if (c == '\n') out += "%0A";
    else if (property && c == ':') out += "%3A";
    else if (property && c == ',') out += "%2C";
    else out += c;
  }
  return out;
}

// Plural(1, "warning") gives "1 more warning"; Plural(3, "error") gives "3 more errors".
std::string Plural(int n, const char* what) { return std::to_string(n) + " more " + what + (n == 1 ? "" : "s"); }

}  // namespace

std::string WriteAnnotations(const Report& report, int cap) {
  std::string out;
  int errors = 0, warnings = 0;
  for (const CheckedFile& f : report.files) {
    for (const Problem& p : f.problems) {
      // Every severity other than "warning", fatal included, counts and is written as an error.
      const bool warning = p.severity == "warning";
      int& count = warning ? warnings : errors;
      // The count grows even past the cap so hidden problems reach the notice. With cap 0 nothing
      // of that level is written.
      if (count++ >= cap) continue;
      out += warning ? "::warning" : "::error";
      out += " file=" + Escape(ReportedPath(f.file), true);
      // A missing line or a line of 0 leaves out both line and col; a column is written only
      // together with a line.
      if (p.line && *p.line > 0) {
        out += ",line=" + std::to_string(*p.line);
        if (p.column && *p.column > 0) out += ",col=" + std::to_string(*p.column);
      }
      out += ",title=" + Escape("KaveloXmlCheck " + p.code, true);
      // Fatal problems take their text from the file, the others from the problem. The message
      // escapes only %, CR and LF.
      out += "::" + Escape(p.severity == "fatal" ? FatalText(f) : ProblemText(p), false) + "\n";
    }
  }
  // For example, 4 errors with cap 1 hide 3.
  const int hidden_errors = errors > cap ? errors - cap : 0, hidden_warnings = warnings > cap ? warnings - cap : 0;
  if (hidden_errors + hidden_warnings > 0) {
    std::string what;
    if (hidden_errors > 0) what = Plural(hidden_errors, "error");
    if (hidden_warnings > 0) what += (what.empty() ? "" : " and ") + Plural(hidden_warnings, "warning");
    out += "::notice title=KaveloXmlCheck::" + what + " not shown here (at most " + std::to_string(cap) +
           " annotations of each level): the report lists them all\n";
  }
  return out;
}

}  // namespace kavelo_report
