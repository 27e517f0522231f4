/*
 * Checks the built-in English table through a translated catalogue, and the blank handling of
 * Traduce on a one-row table.
 */
#include "import/english_messages.h"

#include <gtest/gtest.h>

#include <sstream>


namespace kavelo {
namespace {

TEST(EnglishMessages, TranslatesEveryMessage) {
  auto stream = SursaEngleza();
  const auto s = StringuriEngleza(*stream);
  EXPECT_EQ(s->rsImpXmlLipseste, u"%s is missing");
  EXPECT_EQ(s->rsFisierIncompatibil, u"Unknown file or incompatible version !");
  // The Romanian text's leading space is kept before the English one's own.
  EXPECT_EQ(s->rsImpXmlPoateX, u"  Did you mean \"%s\"?");
  // Every field of the catalogue must end up with a text that differs from its Romanian one, so
  // every message needs an English row.
  for (const auto& c : TKVTrsStringsV2::kCampuri) EXPECT_NE((*s).*c.Text, c.Romana);
}

TEST(EnglishMessages, TranslateKeepsBlanksAsSpaces) {
  // A one-row table in the saved form: a header, the two fields, one row, and an END line.
  std::istringstream in("KVTABLE 1\nFIELD\tVarName\tWideString\t64\nFIELD\tText\tWideMemo\t0\n"
                        "ROW\tx\tEnglish\nEND\t1\n");
  const auto t = TFerXmlTraducatorVar::CreateDinStream(in);
  std::u16string text = u"\t\nRomână \r";
  EXPECT_TRUE(t->Traduce(u"x", text, false, u"", false));
  EXPECT_EQ(text, u"  English  ");
  text = u"  ";
  EXPECT_TRUE(t->Traduce(u"x", text, false, u"", false));
  EXPECT_EQ(text, u"  English");
  // "X" is not found for the row named "x", because names are compared exactly.
  EXPECT_FALSE(t->Traduce(u"X", text, false, u"", false));  // names are exact
}

}  // namespace
}  // namespace kavelo
