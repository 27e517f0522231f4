/*
 * Tests that unit identities lose position and keyed ordinal, and that fingerprints survive moved
 * lines but differ per problem, per repeat and per file.
 */
#include "report/fingerprint.h"

#include <gtest/gtest.h>

namespace kavelo_report {
namespace {

TEST(Fingerprint, UnitIdentityDropsThePosition) {
  const struct {
    const char* label;
    const char* identity;
  } cases[] = {
      {R"(Record 01 (4:3) [Code="NF-H100"])", R"(Record [Code="NF-H100"])"},
      {R"x(Set 2 (6:3) [Name="S (1:2)"])x", R"x(Set [Name="S (1:2)"])x"},
      {"Set 2 (6:3)", "Set 2"},
      {"<Record> (6:3) [Code=\"A\"]", "<Record> [Code=\"A\"]"},
      {"", ""},
      {"Record 1 (x:3)", "Record 1 (x:3)"},
  };
  // The second case has a position-like group inside its key; only the first group is cut, so the
  // key stays whole.
  for (const auto& c : cases) EXPECT_EQ(UnitIdentity(c.label), c.identity) << c.label;
}

CheckedFile File(int line) {
  CheckedFile f;
  f.file = "a.xml";
  Problem p;
  p.code = "readAs";
  // The line goes into both the ordinal and the position, so File(4) and File(7) differ only in
  // what UnitIdentity removes.
  p.unit = "Record 0" + std::to_string(line) + " (" + std::to_string(line) + ":3) [Code=\"A\"]";
  p.attribute = "Side";
  p.value = "l";
  p.line = line;
  f.problems = {p, p};
  f.problems[1].value = "r";
  return f;
}

TEST(Fingerprint, StableWhenTheFileMovesAndDistinctPerProblem) {
  const auto before = ProblemFingerprints(File(4)), after = ProblemFingerprints(File(7));
  ASSERT_EQ(before.size(), 2u);
  EXPECT_EQ(before, after);
  EXPECT_NE(before[0], before[1]);
  // 64 characters: a SHA-256 digest in hex.
  EXPECT_EQ(before[0].size(), 64u);

  CheckedFile twice = File(4);
  twice.problems[1].value = "l";
  const auto same = ProblemFingerprints(twice);
  EXPECT_EQ(same[0], before[0]);
  // Two identical problems differ only by the occurrence counter, which still separates them.
  EXPECT_NE(same[1], same[0]);

  CheckedFile other = File(4);
  other.file = "b.xml";
  EXPECT_NE(ProblemFingerprints(other)[0], before[0]);
}

}  // namespace
}  // namespace kavelo_report
