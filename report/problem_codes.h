// The problem codes a KaveloXmlCheck report uses, with the short description
// the converted reports show for each: the codes of the checker's findings,
// of its format errors and of the ways a file can be fatal.
#pragma once

#include <span>
#include <string_view>

namespace kavelo_report {

enum class CodeKind { kFinding, kFormatError, kFatal };

struct ProblemCode {
  std::string_view code;
  std::string_view description;
  CodeKind kind;
};

// Findings, then format errors: the rules of a converted report, in this order.
std::span<const ProblemCode> RuleCodes();
// The codes of a fatal file (a file that cannot be imported at all).
std::span<const ProblemCode> FatalCodes();

// The index of the code in RuleCodes(), or -1.
int RuleIndex(std::string_view code);
// The index of the code in FatalCodes(), or -1.
int FatalIndex(std::string_view code);
bool IsFormatErrorCode(std::string_view code);

}  // namespace kavelo_report
