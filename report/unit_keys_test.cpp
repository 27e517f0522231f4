/*
 * Checks ReadUnitKeys against labels written out by hand: each test passes a string through Keys
 * and compares the whole list of labels, or checks that no list comes back. The first two tests
 * cover what must be skipped, decoded, escaped and cut. The last covers the inputs that give no
 * list at all, against an empty root, which gives an empty list.
 */
#include "report/unit_keys.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kavelo_report {
namespace {

std::optional<std::vector<std::string>> Keys(const std::string& xml, bool sets) {
  std::istringstream in(xml);
  return ReadUnitKeys(in, sets);
}

TEST(UnitKeys, ArticlesAndOtherChildrenAsTheCheckerLabelsThem) {
  // Only children of Base count: the comment, the CDATA section, the processing instruction and
  // the nested WeightChart add nothing. Code2 is ignored, cod_mag supplies the Code value, and the
  // line break inside an attribute becomes a space.
  const auto keys = Keys(
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE Base [<!ELEMENT Base ANY>]>\n"
      "<!-- <Record Code=\"no\"/> -->\n<Base FormatVersion=\"2\">\n"
      "  <Record Code=\"A-1\"><WeightChart><WeightChartRecord KgPerMP=\"20\"/></WeightChart></Record>\n"
      "  <Record cod_mag='B &amp; &#x22;C&#34;' Code2=\"x\"/>\n"
      "  <![CDATA[<Record Code=\"no\"/>]]><?pi <Record?>\n"
      "  <Other Code=\"x\"/><Record1 Code=\"tab&#9;line\nend\"/><Record/>\n"
      "</Base>\n",
      false);
  ASSERT_TRUE(keys);
  EXPECT_EQ(*keys, (std::vector<std::string>{" [Code=\"A-1\"]", " [Code=\"B & \\\"C\\\"\"]", " <Other>",
                                              " [Code=\"tab\\tline end\"]", " [Code=\"\"]"}));
}

TEST(UnitKeys, SetsByTheirFourKeyValuesCutAsTheCheckerCutsThem) {
  const std::string long_name(70, 'n');
  const auto keys = Keys("<Base><Set Opening=\"TTX\" WD=\"Window\" Marca=\"M\" HardwareSet=\"" + long_name +
                             "\"><SetRecord Code=\"A\"/></Set><Set/></Base>",
                         true);
  ASSERT_TRUE(keys);
  // The 70-character HardwareSet keeps 60 characters plus an ellipsis, and a Set without
  // attributes still gives four empty fields.
  EXPECT_EQ(*keys, (std::vector<std::string>{" [TTX|Window|M|" + std::string(60, 'n') + "...]", " [|||]"}));
  // A character outside the BMP is two units: the cut comes before it when it would be split.
  const std::string emoji = "\xF0\x9F\x98\x80";
  const auto cut = Keys("<Base><Record Code=\"" + std::string(59, 'a') + emoji + "\"/></Base>", false);
  ASSERT_TRUE(cut);
  // The 59 letters plus the two-unit character make 61 units, so the cut falls right after the 59
  // letters.
  EXPECT_EQ((*cut)[0], " [Code=\"" + std::string(59, 'a') + "...\"]");
}

TEST(UnitKeys, NothingWhereTheFileCannotBeFollowed) {
  EXPECT_FALSE(Keys("<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?><Base><Record Code=\"A\"/></Base>", false));
  EXPECT_FALSE(Keys(std::string("\xFF\xFE<\0B\0", 6), false));
  EXPECT_FALSE(Keys("<Base><Record Code=\"A\"/>", false));          // cut short
  EXPECT_FALSE(Keys("<Base><Record Code=\"&ent;\"/></Base>", false));  // an entity of the document type
  EXPECT_FALSE(Keys("<Base><Record Code=A/></Base>", false));
  EXPECT_EQ(Keys("<Base/>", false), std::vector<std::string>{});
}

}  // namespace
}  // namespace kavelo_report
