/*
 * Tests for the report's view of a problem list. The fixture adds problems with Adauga and renders
 * them with the English catalog through ScrieErori or ScrieAvertizari, collecting each written
 * line as UTF-8. The expected lines pin down group order, counts, number width, the leaving out of
 * warnings of a unit that has an error, and the details shown under errors.
 */
#include "import/warning_groups.h"

#include <gtest/gtest.h>

#include "import/test_messages.h"
#include "platform/ascii.h"
#include "platform/utf.h"

namespace kavelo {
namespace {

class WarningGroups : public ::testing::Test {
 protected:
  WarningGroups() {
    en = CatalogEnglez();
  }
  void Adauga(TFerXmlSeveritate s, std::int32_t ordin, TFerXmlMesaj m, std::u16string atribut, std::u16string valoare,
              std::vector<std::u16string> parametri) {
    // A positive ordinal gets a record label; ordinal 0 gets an empty one, which these tests use
    // for problems of the whole file.
    const std::u16string eticheta = ordin > 0 ? u"Record " + TextNumar(ordin) + u" (1:1)" : u"";
    lista.Adauga(ModelProblema(ordin, eticheta, u""), s, m, atribut, valoare, std::move(parametri), u"");
  }
  std::vector<std::string> Linii(bool erori) {
    std::vector<std::string> linii;
    const auto scrie = [&](const std::u16string& l) { linii.push_back(Utf8DinUtf16(l)); };
    // No text function is passed. Errors are written with details, and warnings without the
    // complete listing.
    if (erori)
      ScrieErori(lista, *en, nullptr, scrie, true);
    else
      ScrieAvertizari(lista, *en, nullptr, scrie, false);
    return linii;
  }
  std::unique_ptr<TKVTrsStringsV2> en;
  TFerXmlProbleme lista;
};

TEST_F(WarningGroups, GroupsByKindAttributeAndValue) {
  Adauga(fxvAvertizare, 1, fxmAtributNecunoscut, u"Foo", u"1", {u"Foo"});
  Adauga(fxvAvertizare, 2, fxmAtributNecunoscut, u"Bar", u"1", {u"Bar"});
  Adauga(fxvAvertizare, 3, fxmAtributNecunoscut, u"Foo", u"2", {u"Foo"});
  Adauga(fxvAvertizare, 1, fxmCititCa, u"Code", u"a", {u"Code=\"a\"", u"Code=\"A\""});
  Adauga(fxvAvertizare, 0, fxmLipseste, u"Mark", u"", {u"Mark"});
  Adauga(fxvAvertizare, 4, fxmLipseste, u"MU", u"", {u"MU"});  // a refused unit: left out
  Adauga(fxvEroare, 4, fxmLipseste, u"Code", u"", {u"Code"});
  // Foo is split by value under its group: two records for Foo and one for Bar. The read-as group
  // shows both parameters on one line. The group of ordinal 0 comes first.
  EXPECT_EQ(Linii(false), (std::vector<std::string>{
                              "01. Mark is missing (1)",
                              "\tMark",
                              "02. attribute ... matches no column of this database (3)",
                              "\tFoo (2)",
                              "\t\tRecord 1 (1:1)",
                              "\t\tRecord 3 (1:1)",
                              "\tBar (1)",
                              "\t\tRecord 2 (1:1)",
                              "03. Code=\"...\" was read as Code=\"...\" (1)",
                              "\tRecord 1 (1:1): Code=\"a\" -> Code=\"A\"",
                          }));
  const auto grupe = GrupeAvertizari(lista);
  // Three groups, not four. The MU warning of record 4 is dropped because record 4 also has an
  // error.
  ASSERT_EQ(grupe.size(), 3u);
  EXPECT_TRUE(grupe[0].swFisier);
}

TEST_F(WarningGroups, NumbersHaveTheWidthOfTheirCount) {
  // A hundred different attributes give a hundred groups, so every number is padded to three
  // digits.
  for (int i = 0; i < 100; ++i) Adauga(fxvAvertizare, 1, fxmLipseste, u"A" + TextNumar(i), u"", {u"x"});
  const auto linii = Linii(false);
  EXPECT_EQ(linii.front().substr(0, 5), "001. ");
  // The next-to-last line is the heading of group 100; the last line is its detail "x".
  EXPECT_EQ(linii[linii.size() - 2].substr(0, 5), "100. ");
}

TEST_F(WarningGroups, ErrorsByUnit) {
  Adauga(fxvEroare, 2, fxmLipseste, u"Code", u"", {u"Code"});
  Adauga(fxvEroare, 0, fxmExceptie, u"", u"", {u"file error"});
  // Index 1 is the second problem added, the file error. Its detail appears indented under it.
  lista.SeteazaDetalii(1, {u"detail"});
  Adauga(fxvEroare, 2, fxmLipseste, u"MU", u"", {u"MU"});
  lista.SeteazaDetalii(2, {u"d2"});
  // The fatal problem is not listed among the errors.
  Adauga(fxvFatal, 0, fxmExceptie, u"", u"", {u"not written"});
  EXPECT_EQ(Linii(true), (std::vector<std::string>{
                             "Record 2 (1:1)",
                             "\tCode is missing",
                             "\tMU is missing",
                             "\t\td2",
                             "file error",
                             "\tdetail",
                         }));
}

}  // namespace
}  // namespace kavelo
