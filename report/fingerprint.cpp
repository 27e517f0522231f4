/*
 * Strips the " (line:column)" position from unit labels and hashes each problem of a file into a
 * fingerprint. PositionLength matches that group at one index. UnitIdentity and
 * LabelWithoutPosition scan from the left and cut only the first match, so a similar group inside
 * a later key is kept. ProblemFingerprints joins the reported path, code, unit identity, attribute
 * and value into a key, and counts earlier problems with the same key so that identical problems
 * still hash apart.
 */
#include "report/fingerprint.h"

#include <map>

#include "report/problem_text.h"
#include "report/sha256.h"

namespace kavelo_report {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of a " (line:column)" at i, or 0.
size_t PositionLength(std::string_view s, size_t i) {
  if (s.compare(i, 2, " (") != 0) return 0;
  size_t j = i + 2;
  const size_t line = j;
  while (j < s.size() && IsDigit(s[j])) ++j;
  if (j == line || j >= s.size() || s[j] != ':') return 0;
  const size_t column = ++j;
  while (j < s.size() && IsDigit(s[j])) ++j;
  if (j == column || j >= s.size() || s[j] != ')') return 0;
  // The length counts from the space, so for " (4:3)" at i the result is 6.
  return j + 1 - i;
}

std::string Key(std::string_view file, std::string_view code, std::string_view unit, std::string_view attribute,
                std::string_view value) {
  std::string k;
  for (std::string_view part : {file, code, unit, attribute, value}) {
    k += part;
    // The NUL after each part keeps parts from running together: ("ab", "c") and ("a", "bc") give
    // different keys.
    k += '\0';
  }
  return k;
}

}  // namespace

std::string UnitIdentity(std::string_view label) {
  for (size_t i = 0; i < label.size(); ++i) {
    const size_t n = PositionLength(label, i);
    if (n == 0) continue;
    const std::string_view head = label.substr(0, i), rest = label.substr(i + n);
    if (rest.starts_with(" [")) {
      // With a key the ordinal goes too: it changes when a unit is added before.
      const size_t space = head.rfind(' ');
      // For "Record 01 (4:3) [Code="A"]" the head is "Record 01", and the word after its last
      // space, "01", is all digits, so "Record" + " [Code="A"]" is returned. A head without a
      // space, such as "<Record>", stays whole.
      const bool ordinal = space != std::string_view::npos && space + 1 < head.size() &&
                           head.find_first_not_of("0123456789", space + 1) == std::string_view::npos;
      return std::string(ordinal ? head.substr(0, space) : head) + std::string(rest);
    }
    return std::string(head) + std::string(rest);
  }
  return std::string(label);
}

std::string LabelWithoutPosition(std::string_view label) {
  for (size_t i = 0; i < label.size(); ++i) {
    const size_t n = PositionLength(label, i);
    if (n > 0) return std::string(label.substr(0, i)) + std::string(label.substr(i + n));
  }
  return std::string(label);
}

std::vector<std::string> ProblemFingerprints(const CheckedFile& f) {
  std::map<std::string, int> seen;
  std::vector<std::string> out;
  for (const Problem& p : f.problems) {
    const std::string key = Key(ReportedPath(f.file), p.code, UnitIdentity(p.unit), p.attribute, p.value);
    // 0 for the first problem with this key, 1 for the next, so the fingerprint of a repeated
    // problem depends on its place among its equals.
    const int occurrence = seen[key]++;
    out.push_back(Sha256Hex(key + std::to_string(occurrence)));
  }
  return out;
}

}  // namespace kavelo_report
