/*
 * Builds the plain texts the writers share: a problem with its unit and details, a fatal file's
 * heading, message and hint, and a file path with slashes.
 */
#include "report/problem_text.h"

namespace kavelo_report {

std::string ProblemText(const Problem& p) {
  std::string out = p.unit.empty() ? p.text : p.unit + ": " + p.text;
  for (const std::string& d : p.details) out += "\n" + d;
  return out;
}

std::string FatalText(const CheckedFile& f) {
  std::string out = f.fatal_heading;
  if (!f.fatal_message.empty()) out += (out.empty() ? "" : ": ") + f.fatal_message;
  // The hint goes on its own line here; writers that need one line must flatten it.
  if (!f.fatal_hint.empty()) out += "\n" + f.fatal_hint;
  return out;
}

// Repeated leading "./" are all removed, but "./" alone is kept because the loop needs more than
// two characters.
std::string ReportedPath(std::string_view file) {
  std::string path(file);
  for (char& c : path)
    if (c == '\\') c = '/';
  while (path.starts_with("./") && path.size() > 2) path.erase(0, 2);
  return path;
}

}  // namespace kavelo_report
