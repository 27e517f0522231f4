#include "check/self_test.h"

#include <gtest/gtest.h>

#include <iterator>
#include <sstream>

#include "import/english_messages.h"
#include "import/message_catalog.h"
#include "platform/exception.h"
#include "platform/saved_table.h"

namespace kavelo {
namespace {

// The embedded table with one message's row changed (or removed with nullopt).
std::string TabelModificat(const std::u16string& nume, std::optional<std::u16string> text) {
  auto stream = SursaEngleza();
  TabelSalvat t = CitesteTabelSalvat(*stream);
  std::erase_if(t.Randuri, [&](const auto& rand) { return rand[0] == nume && !text; });
  for (auto& rand : t.Randuri)
    if (rand[0] == nume) rand[1] = text;
  return ScrieTabelSalvat(t);
}

TEST(SelfTest, EmbeddedTableIsComplete) {
  auto stream = SursaEngleza();
  EXPECT_TRUE(AutoTest(*stream).empty());
}

TEST(SelfTest, ListsMissingAndBlankTexts) {
  std::istringstream lipsa(TabelModificat(u"rsImpXmlLipseste", std::nullopt));
  EXPECT_EQ(AutoTest(lipsa), std::vector<std::u16string>{u"rsImpXmlLipseste"});

  // A text of spaces only: missing for the self-test, but used by a check.
  std::istringstream blanc(TabelModificat(u"rsArticolDublu", u"   "));
  EXPECT_EQ(AutoTest(blanc), std::vector<std::u16string>{u"rsArticolDublu"});
  std::istringstream blanc2(TabelModificat(u"rsArticolDublu", u"   "));
  EXPECT_EQ(StringuriEngleza(blanc2)->rsArticolDublu, u"   ");

  // An empty text is not a translation: the Romanian text stays.
  std::istringstream gol(TabelModificat(u"rsImpXmlLipseste", u""));
  EXPECT_EQ(StringuriEngleza(gol)->rsImpXmlLipseste, u"%s lipsește");
}

TEST(SelfTest, TableWithoutMessagesOrFields) {
  std::istringstream fara("KVTABLE 1\nFIELD\tVarName\tWideString\t64\nFIELD\tText\tWideMemo\t0\nEND\t0\n");
  EXPECT_EQ(AutoTest(fara).size(), std::size(TKVTrsStringsV2::kCampuri));  // every message is missing
  std::istringstream faraCamp("KVTABLE 1\nFIELD\tName\tWideString\t64\nEND\t0\n");
  EXPECT_THROW(AutoTest(faraCamp), Exceptie);
}

TEST(SelfTest, CollectsTheImportsNames) {
  TXmlCheckNumeMesaje nume;
  std::u16string text;
  for (const char16_t* n : {u"rsImpXmlA", u"rsimpxmlB", u"RSARTICOLDUBLU", u"rsAltceva"})
    EXPECT_FALSE(nume.Colecteaza(n, text, false, u"", false));
  EXPECT_EQ(nume.Nume, (std::vector<std::u16string>{u"rsImpXmlA", u"RSARTICOLDUBLU"}));
}

}  // namespace
}  // namespace kavelo
