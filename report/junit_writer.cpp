/*
 * Builds JUnit XML as one string: a testsuite per checked file, holding an ordered map of cases
 * keyed by unit ordinal, with 0 for the whole file. Unit names come from the optional key reader
 * when its list matches the report's unit count, or else from problem labels without position, or
 * from UnitName. Warnings go into system-out and every other severity becomes a failure. Per-file
 * counts feed the totals of the testsuites element, which is written last but placed in front of
 * the suites.
 */
#include "report/junit_writer.h"

#include <map>
#include <vector>

#include "report/fingerprint.h"
#include "report/problem_text.h"

namespace kavelo_report {

namespace {

// What one test case holds.
struct Case {
  std::string name;
  // Pointers into f.problems; the CheckedFile must outlive the Case.
  std::vector<const Problem*> failures;
  std::vector<const Problem*> warnings;
};

std::string Attribute(std::string_view name, std::string_view value) {
  return " " + std::string(name) + "=\"" + XmlText(value) + "\"";
}

// A unit without problems is named by its element and ordinal, padded as the
// checker pads the ordinals of its labels.
std::string UnitName(const CheckedFile& f, int ordinal) {
  const std::string digits = std::to_string(ordinal);
  // The width of the unit count sets the padding: with 12 units, ordinal 3 becomes "Record 03".
  const size_t width = std::to_string(f.summary.units).size();
  const std::string element = f.type == "hardware-sets" ? "Set" : "Record";
  return element + " " + std::string(width > digits.size() ? width - digits.size() : 0, '0') + digits;
}

// The failure's text: where the problem is, then its wording.
std::string FailureText(const CheckedFile& f, const Problem& p) {
  std::string where = ReportedPath(f.file) + ":";
  // The column is written only after a positive line, giving "file:", "file:L:" or "file:L:C:".
  if (p.line && *p.line > 0) {
    where += std::to_string(*p.line) + ":";
    if (p.column && *p.column > 0) where += std::to_string(*p.column) + ":";
  }
  return where + " " + (p.severity == "fatal" ? FatalText(f) : ProblemText(p));
}

void WriteCase(std::string& out, const CheckedFile& f, const Case& c) {
  out += "    <testcase" + Attribute("name", c.name) + Attribute("classname", ReportedPath(f.file));
  // A case of an unchecked file is never self-closed, so the whole-file case can hold its skipped
  // element.
  if (c.failures.empty() && c.warnings.empty() && f.checked) {
    out += "/>\n";
    return;
  }
  out += ">\n";
  if (!f.checked && c.name == "whole file")
    out += "      <skipped" + Attribute("message", f.not_checked_reason) + "/>\n";
  for (const Problem* p : c.failures) {
    const std::string message = p->severity == "fatal" ? f.fatal_heading : p->message;
    out += "      <failure" + Attribute("type", p->code) + Attribute("message", message) + ">" +
           XmlText(FailureText(f, *p)) + "</failure>\n";
  }
  if (!c.warnings.empty()) {
    out += "      <system-out>";
    for (const Problem* p : c.warnings) out += XmlText("warning " + p->code + ": " + ProblemText(*p)) + "\n";
    out += "</system-out>\n";
  }
  out += "    </testcase>\n";
}

}  // namespace

std::string XmlText(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      // Tab, newline and CR become references so that attribute values keep them instead of having
      // them read back as spaces.
      case '\t': out += "&#9;"; break;
      case '\n': out += "&#10;"; break;
      case '\r': out += "&#13;"; break;
      default:
        if (c < 0x20) {
          static constexpr char kHex[] = "0123456789ABCDEF";
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else if (c == 0xEF && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xBF &&
                   (static_cast<unsigned char>(s[i + 2]) & 0xFE) == 0xBE) {
          // The check for i + 2 < size ensures both following bytes exist; the mask accepts BE and
          // BF as the third byte, and i skips the two consumed bytes.
          out += static_cast<unsigned char>(s[i + 2]) == 0xBE ? "\\uFFFE" : "\\uFFFF";  // not XML characters
          i += 2;
        } else {
          // Any other byte, multibyte UTF-8 included, is copied unchanged.
          out += static_cast<char>(c);
        }
    }
  }
  return out;
}

std::string WriteJunit(const Report& report, const UnitKeyReader& keys) {
  std::string suites;
  int all_tests = 0, all_failures = 0, all_skipped = 0;
  for (const CheckedFile& f : report.files) {
    // std::map keeps ordinal order, so the whole-file case (0) is written first, then units
    // ascending.
    std::map<int, Case> cases;
    cases[0].name = "whole file";
    std::optional<std::vector<std::string>> file_keys;
    // Keys are read only for checked, non-fatal files.
    if (keys && f.checked && !f.fatal) file_keys = keys(f);
    // A key list of another length than the report's unit count would put keys on the wrong units,
    // so it is dropped.
    if (file_keys && file_keys->size() != static_cast<size_t>(f.summary.units)) file_keys.reset();
    for (int u = 1; u <= f.summary.units; ++u)
      cases[u].name = UnitName(f, u) + (file_keys ? (*file_keys)[static_cast<size_t>(u - 1)] : "");
    for (const Problem& p : f.problems) {
      // Problems without a positive ordinal belong to the whole file; an ordinal above
      // summary.units adds a new case to the map.
      const int u = p.unit_ordinal > 0 ? p.unit_ordinal : 0;
      Case& c = cases[u];
      // With keys, every unit already has its stable name; without them a failing unit takes its
      // label minus the position.
      if (u > 0 && !p.unit.empty() && !file_keys) c.name = LabelWithoutPosition(p.unit);
      if (c.name.empty()) c.name = UnitName(f, u);
      (p.severity == "warning" ? c.warnings : c.failures).push_back(&p);
    }
    int failures = 0;
    for (const auto& [u, c] : cases) failures += static_cast<int>(c.failures.size());
    // Every case is one test: the whole file plus each unit and any extra ordinal from problems.
    const int tests = static_cast<int>(cases.size());
    // An unchecked file counts as one skipped test, the whole-file case.
    const int skipped = f.checked ? 0 : 1;
    all_tests += tests;
    all_failures += failures;
    all_skipped += skipped;
    suites += "  <testsuite" + Attribute("name", ReportedPath(f.file)) + Attribute("tests", std::to_string(tests)) +
              Attribute("failures", std::to_string(failures)) + Attribute("errors", "0") +
              Attribute("skipped", std::to_string(skipped)) + ">\n";
    suites += "    <properties>\n";
    suites += "      <property" + Attribute("name", "type") + Attribute("value", f.type) + "/>\n";
    if (!f.summary.text.empty())
      suites += "      <property" + Attribute("name", "summary") + Attribute("value", f.summary.text) + "/>\n";
    suites += "    </properties>\n";
    for (const auto& [u, c] : cases) WriteCase(suites, f, c);
    suites += "  </testsuite>\n";
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites" + Attribute("name", report.tool) +
         Attribute("tests", std::to_string(all_tests)) + Attribute("failures", std::to_string(all_failures)) +
         Attribute("errors", "0") + Attribute("skipped", std::to_string(all_skipped)) + ">\n" + suites +
         "</testsuites>\n";
}

}  // namespace kavelo_report
