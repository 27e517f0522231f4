/*
 * Tests that the code tables have no repeats or empty descriptions, and that index lookups and the
 * format-error check give fixed answers.
 */
#include "report/problem_codes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace kavelo_report {
namespace {

TEST(ProblemCodes, EveryCodeOnceWithADescription) {
  // Uniqueness is checked per table, so a code may appear in both.
  for (const auto& table : {RuleCodes(), FatalCodes()}) {
    std::set<std::string_view> seen;
    for (const ProblemCode& c : table) {
      EXPECT_TRUE(seen.insert(c.code).second) << c.code;
      EXPECT_FALSE(c.description.empty()) << c.code;
    }
  }
  // 26 findings and 7 format errors.
  EXPECT_EQ(RuleCodes().size(), 26u + 7u);
  EXPECT_EQ(FatalCodes().size(), 11u);
}

TEST(ProblemCodes, Lookups) {
  EXPECT_EQ(RuleIndex("notReadable"), 0);
  EXPECT_EQ(RuleIndex("duplicateArticle"), 25);
  EXPECT_EQ(RuleIndex("noUnits"), 32);
  EXPECT_EQ(RuleIndex("fileNotFound"), -1);
  EXPECT_EQ(FatalIndex("fileNotFound"), 0);
  EXPECT_EQ(FatalIndex("notANumber"), -1);
  EXPECT_EQ(FatalIndex("fileChanged"), 9);
  EXPECT_EQ(FatalIndex("markupTooLarge"), 10);  // new codes come last: the indexes stay
  EXPECT_TRUE(IsFormatErrorCode("valueNotInFormat"));
  EXPECT_FALSE(IsFormatErrorCode("readAs"));
  // Lookup is case-sensitive.
  EXPECT_FALSE(IsFormatErrorCode("Notreadable"));
}

}  // namespace
}  // namespace kavelo_report
