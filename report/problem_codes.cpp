/*
 * Holds two fixed tables of problem codes, the rules (findings, then format errors) and the fatal
 * codes, and looks codes up by linear, case-sensitive search. A code's index is its place in the
 * table, so the order of entries sets the results of RuleIndex and FatalIndex, and the tests pin
 * several of them. "notReadable" and "newerFormat" appear in both tables, as a finding and as a
 * fatal code, and each lookup searches only its own table.
 */
#include "report/problem_codes.h"

#include <array>

namespace kavelo_report {

namespace {

// Findings come first and format errors after them; IsFormatErrorCode reads the kind, so an
// entry's place does not decide whether it is a format error.
constexpr std::array kRules = {
    ProblemCode{"notReadable", "The file cannot be read as XML", CodeKind::kFinding},
    ProblemCode{"newerFormat", "The file is of a newer format than this checker reads", CodeKind::kFinding},
    ProblemCode{"exception", "A row could not be written by the import", CodeKind::kFinding},
    ProblemCode{"notANumber", "The value is not a number as the format writes it", CodeKind::kFinding},
    ProblemCode{"outOfRange", "The value lies outside the range of its field", CodeKind::kFinding},
    ProblemCode{"notAnAcceptedValue", "The value is not one of the accepted values", CodeKind::kFinding},
    ProblemCode{"tooLong", "The text is longer than its database column holds", CodeKind::kFinding},
    ProblemCode{"notAllowedHere", "An element or text is not allowed at this place", CodeKind::kFinding},
    ProblemCode{"flagValue", "A yes/no field holds something other than X or nothing", CodeKind::kFinding},
    ProblemCode{"duplicate", "The key appears more than once in the file", CodeKind::kFinding},
    ProblemCode{"unknownAttribute", "The attribute is not part of the format", CodeKind::kFinding},
    ProblemCode{"missing", "A required attribute or element is missing", CodeKind::kFinding},
    ProblemCode{"readAs", "The value was read as another value", CodeKind::kFinding},
    ProblemCode{"shortened", "The text was shortened to fit its column", CodeKind::kFinding},
    ProblemCode{"noEffect", "The value has no effect in Kavelo", CodeKind::kFinding},
    ProblemCode{"surroundingWhitespace", "The value has leading or trailing whitespace", CodeKind::kFinding},
    ProblemCode{"differsFromArticle", "The value differs from the article's value", CodeKind::kFinding},
    ProblemCode{"notInList", "The value does not exist in its list", CodeKind::kFinding},
    ProblemCode{"articleNotFound", "The hardware article does not exist", CodeKind::kFinding},
    ProblemCode{"weightChartMissing", "The weight chart of the article is not defined", CodeKind::kFinding},
    ProblemCode{"camLockDimensionNotANumber", "A cam lock dimension is not a number", CodeKind::kFinding},
    ProblemCode{"setWithoutName", "The set has no name", CodeKind::kFinding},
    ProblemCode{"setReplaced", "An existing set is replaced", CodeKind::kFinding},
    ProblemCode{"importArticlesFirst", "The articles file must be imported first", CodeKind::kFinding},
    ProblemCode{"oldExport", "The file was exported by an older Kavelo", CodeKind::kFinding},
    ProblemCode{"duplicateArticle", "The article is a copy of another", CodeKind::kFinding},
    ProblemCode{"articleNotInArticlesFile", "The article code is not in the articles file, or is refused there", CodeKind::kFormatError},
    ProblemCode{"oldValueNotInFormat", "An old value outside the format, kept but never read", CodeKind::kFormatError},
    ProblemCode{"valueNotInFormat", "The value lies outside the format", CodeKind::kFormatError},
    ProblemCode{"formatVersionMissing", "The root element has no FormatVersion", CodeKind::kFormatError},
    ProblemCode{"formatVersion1", "The file is written in format 1", CodeKind::kFormatError},
    ProblemCode{"contentMissing", "The root element has no Content", CodeKind::kFormatError},
    ProblemCode{"noUnits", "The file has no set or article", CodeKind::kFormatError},
};

// The index of each entry is checked by the tests for some codes, so inserting in the middle
// shifts indexes that are expected to stay.
constexpr std::array kFatal = {
    ProblemCode{"fileNotFound", "The file does not exist", CodeKind::kFatal},
    ProblemCode{"cannotCheck", "The file cannot be checked or imported", CodeKind::kFatal},
    ProblemCode{"notReadable", "The file cannot be read as XML", CodeKind::kFatal},
    ProblemCode{"notWellFormed", "The file is not well-formed XML", CodeKind::kFatal},
    ProblemCode{"newerFormat", "The file is of a newer format than this checker reads", CodeKind::kFatal},
    ProblemCode{"otherFileType", "The file is of the other type (sets or articles)", CodeKind::kFatal},
    ProblemCode{"invalidFormatVersion", "FormatVersion is not a format number", CodeKind::kFatal},
    ProblemCode{"unknownContent", "Content names no hardware file of this type", CodeKind::kFatal},
    ProblemCode{"notAHardwareFile", "The file is not a Kavelo hardware XML file", CodeKind::kFatal},
    ProblemCode{"fileChanged", "The file changed while it was being checked", CodeKind::kFatal},
    ProblemCode{"markupTooLarge", "A tag or comment of the file is longer than 64 MB", CodeKind::kFatal},
};

// Returns the first match, so with a repeated code the later entry would never be found; the test
// checks each table has none.
template <size_t N>
int Find(const std::array<ProblemCode, N>& table, std::string_view code) {
  for (size_t i = 0; i < N; ++i)
    if (table[i].code == code) return static_cast<int>(i);
  return -1;
}

}  // namespace

std::span<const ProblemCode> RuleCodes() { return kRules; }
std::span<const ProblemCode> FatalCodes() { return kFatal; }
int RuleIndex(std::string_view code) { return Find(kRules, code); }
int FatalIndex(std::string_view code) { return Find(kFatal, code); }

bool IsFormatErrorCode(std::string_view code) {
  const int i = RuleIndex(code);
  // An unknown code gives -1 and so false, and a fatal-only code is never a format error.
  return i >= 0 && kRules[static_cast<size_t>(i)].kind == CodeKind::kFormatError;
}

}  // namespace kavelo_report
