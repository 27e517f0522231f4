/*
 * Writes one compiler-style line per problem of each checked file, then a note per detail, and one
 * note for a file not checked. Where gives the location prefix. A detail naming its own "
 * (line:column)" gets that location, and any other detail reuses the problem's. A fatal problem's
 * text is built from the file's fatal fields and has no notes.
 */
#include "report/lines_writer.h"

#include "report/problem_text.h"

namespace kavelo_report {

namespace {

// One line of text: the line breaks of a message become spaces.
std::string OneLine(std::string_view s) {
  std::string out;
  for (char c : s) {
    // CR is dropped and LF becomes a space, so "\r\n" turns into one space.
    if (c == '\r') continue;
    out += c == '\n' ? ' ' : c;
  }
  return out;
}

// "file:line:column:", "file:line:" or "file:" alone, as much as is known.
std::string Where(const std::string& file, std::optional<int> line, std::optional<int> column) {
  std::string out = file + ":";
  if (line && *line > 0) {
    out += std::to_string(*line) + ":";
    if (column && *column > 0) out += std::to_string(*column) + ":";
  }
  return out;
}

// The position a detail names, as the checker writes it after a label:
// "Record 10 (31:3)".
bool DetailPosition(std::string_view detail, int& line, int& column) {
  const size_t open = detail.find(" (");
  if (open == std::string_view::npos) return false;
  size_t i = open + 2;
  auto number = [&](int& n) {
    const size_t start = i;
    // At most 9 digits are read, so n stays below 1,000,000,000 and cannot overflow an int.
    n = 0;
    while (i < detail.size() && detail[i] >= '0' && detail[i] <= '9' && i - start < 9) n = n * 10 + (detail[i++] - '0');
    return i > start;
  };
  if (!number(line) || i >= detail.size() || detail[i++] != ':' || !number(column)) return false;
  // Only the first " (" is tried; "... (+3)" fails at '+' and keeps the problem's location. A
  // column of 0 passes, and Where then omits it.
  return i < detail.size() && detail[i] == ')' && line > 0;
}

}  // namespace

std::string WriteLines(const Report& report) {
  std::string out;
  for (const CheckedFile& f : report.files) {
    const std::string file = ReportedPath(f.file);
    if (!f.checked) {
      out += file + ": note: not checked: " + OneLine(f.not_checked_reason) + "\n";
      continue;
    }
    for (const Problem& p : f.problems) {
      const bool fatal = p.severity == "fatal";
      const std::string where = Where(file, p.line, p.column);
      const std::string level = p.severity == "warning" ? "warning" : "error";
      std::string text;
      if (fatal) {
        text = f.fatal_heading;
        if (!f.fatal_message.empty()) text += (text.empty() ? "" : ": ") + f.fatal_message;
        // Unlike FatalText, the hint follows after a space so the whole text stays on one line.
        if (!f.fatal_hint.empty()) text += " " + f.fatal_hint;
      } else {
        text = p.unit.empty() ? p.text : p.unit + ": " + p.text;
      }
      out += where + " " + level + ": " + OneLine(text) + " [" + p.code + "]\n";
      // A fatal problem is written without its details.
      if (fatal) continue;
      for (const std::string& d : p.details) {
        int line = 0, column = 0;
        const std::string at = DetailPosition(d, line, column) ? Where(file, line, column) : where;
        out += at + " note: " + OneLine(d) + "\n";
      }
    }
  }
  return out;
}

}  // namespace kavelo_report
