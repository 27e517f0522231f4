/*
 * Checks the tolerant and folded forms, catalog lookups and suggestions, the article fields the
 * catalog reads, and the supplier lookup. Each test checks a table of cases, and a failure message
 * names the case's text. The fixture's articles table holds duplicate codes and codes that differ
 * only in case or in blanks. The tests also check that building a lookup leaves the host's table
 * on its current record.
 */
#include "import/context.h"

#include <gtest/gtest.h>

#include <utility>

#include "import/articles_table.h"
#include "platform/utf.h"

namespace kavelo {
namespace {

// Turns a UTF-16 text into UTF-8 so that a failing expectation can print the case.
std::string U8(std::u16string_view t) { return Utf8DinUtf16(t); }

TEST(Context, TolerantAndFoldedForms) {
  struct Caz {
    std::u16string text, tolerant, pliat;
  };
  // Each row pairs a text with its tolerant and its folded form. The control characters at both
  // ends of "\x01k\x1f " survive the tolerant form but are trimmed by the folded one, since both
  // are below U+0020.
  const Caz cazuri[] = {
      {u"A\tB", u"A B", u"A\tB"},
      {u"A\r\nB\rC", u"A\nBC", u"A\r\nB\rC"},
      {u" \t a-b \r\n", u"   a-b \n", u"A-B"},
      {u"\x01k\x1f ", u"\x01k\x1f ", u"K"},
      {u"ăx ß", u"ăx ß", u"ăX ß"},  // only a-z change case
      {u"", u"", u""},
  };
  for (const auto& c : cazuri) {
    EXPECT_EQ(FormaToleranta(c.text), c.tolerant) << U8(c.text);
    EXPECT_EQ(FormaPliata(c.text), c.pliat) << U8(c.text);
  }
}

// The host's articles table, standing on its fourth record.
class Catalog : public ::testing::Test {
 protected:
  // Six records: B7 twice, A-1 and a-1 which differ only in case, a code with a tab, and a code
  // with a space. This gives cases of tolerant matches, folded ambiguity and first-wins.
  Catalog() {
    DefinesteCampuri(articole, {fxeArticol});
    const std::pair<const char16_t*, const char16_t*> inregistrari[] = {
        {u"B7", u"first"}, {u"B7", u"second"}, {u"A-1", u"upper"}, {u"a-1", u"lower"}, {u"X\tY", u"tab"},
        {u"K 1", u"space"},
    };
    for (const auto& [cod, denumire] : inregistrari) {
      articole.Append();
      articole.SeteazaValoare(u"Cod_Mag", std::u16string(cod));
      articole.SeteazaValoare(u"Denumire", std::u16string(denumire));
      articole.Post();
    }
    articole.First();
    // After three Next calls the table stands at position 3, the a-1 record, which the test checks
    // again after building the catalog.
    for (int i = 0; i < 3; ++i) articole.Next();
  }
  TTabelMemorie articole;
};

TEST_F(Catalog, FindsCodesExactlyOrThroughTheTolerantForm) {
  const TFerXmlCatalog catalog(&articole);
  // Six articles are counted, not five codes: the duplicate B7 record is an article too.
  EXPECT_EQ(catalog.NrArticole(), 6u);
  // The host's table is still on its record.
  EXPECT_EQ(articole.Pozitie(), 3);
  EXPECT_EQ(std::get<std::u16string>(articole.Valoare(u"Cod_Mag")), u"a-1");

  struct Caz {
    std::u16string cod;
    bool gasit, tolerant;
    std::u16string codGasit, denumire;
  };
  // "k 1" is not found because the tolerant form keeps case, and "B7 " is not found because it
  // keeps blanks. "X\r\tY" loses its CR and turns its tab into a space, giving "X Y", which
  // matches the stored "X\tY" through the same form.
  const Caz cazuri[] = {
      {u"B7", true, false, u"B7", u"first"},  // a code stored twice: the first record wins
      {u"A-1", true, false, u"A-1", u"upper"},
      {u"a-1", true, false, u"a-1", u"lower"},
      {u"X Y", true, true, u"X\tY", u"tab"},
      {u"X\r\tY", true, true, u"X\tY", u"tab"},
      {u"X\tY", true, false, u"X\tY", u"tab"},
      {u"K\t1", true, true, u"K 1", u"space"},
      {u"k 1", false, false, u"", u""},
      {u"B7 ", false, false, u"", u""},  // no trimming
      {u"", false, false, u"", u""},
  };
  for (const auto& c : cazuri) {
    TFerXmlArticolCatalog a;
    // The result is filled in beforehand, and tolerant is preset to true, so the test can show
    // that a failed lookup resets both.
    a.Cod = u"left over";
    a.Lungime = 5;
    bool tolerant = true;
    EXPECT_EQ(catalog.Cauta(c.cod, a, tolerant), c.gasit) << U8(c.cod);
    EXPECT_EQ(tolerant, c.tolerant) << U8(c.cod);
    EXPECT_EQ(a.Cod, c.codGasit) << U8(c.cod);
    EXPECT_EQ(a.Denumire, c.denumire) << U8(c.cod);
    if (!c.gasit) {
      EXPECT_EQ(a.Lungime, 0) << U8(c.cod);
    }
  }
}

TEST_F(Catalog, SuggestsTheStoredSpellingOfAFoldedCode) {
  const TFerXmlCatalog catalog(&articole);
  struct Caz {
    std::u16string cod, sugestie;
  };
  // Each row pairs a text with the suggestion expected for it, or an empty one when there is none.
  const Caz cazuri[] = {
      {u"k 1", u"K 1"},
      {u" K 1\t", u"K 1"},
      {u"K 1", u""},     // written as stored
      {u"b7", u"B7"},    // the same code twice is no ambiguity
      {u"A-1 ", u""},    // A-1 and a-1 share their folded form
      {u"a-1", u""},
      {u"x\ty", u"X\tY"},
      {u"x y", u""},
      {u" \t", u""},
      {u"Q", u""},
  };
  for (const auto& c : cazuri) EXPECT_EQ(catalog.Sugestie(c.cod), c.sugestie) << U8(c.cod);
}

// A record carrying every field the catalog reads, and two more with null or empty lengths and
// charts.
TEST(Context, CatalogTakesTheArticleFields) {
  TTabelMemorie articole;
  DefinesteCampuri(articole, {fxeArticol});
  ASSERT_EQ(articole.Camp(articole.CampDupaNume(u"DiagramaGreutate")).Tip, ftBlob);
  const auto adauga = [&](const char16_t* cod, TValoareCamp lungime, TValoareCamp diagrama) {
    articole.Append();
    articole.SeteazaValoare(u"Cod_Mag", std::u16string(cod));
    articole.SeteazaValoare(u"Lungime", std::move(lungime));
    articole.SeteazaValoare(u"DiagramaGreutate", std::move(diagrama));
    articole.Post();
  };
  adauga(u"E600", 600.0, std::string("chart"));
  adauga(u"E0", TValoareCamp(), std::string());
  adauga(u"E1", 1.5, TValoareCamp());
  articole.First();
  articole.Edit();
  // The first record, E600, is edited to set all seven texts of the catalog.
  for (const auto& [camp, valoare] : {std::pair{u"Denumire", u"Espagnolette"}, std::pair{u"Culoare", u"RAL 9016"},
                                      std::pair{u"TipArticol", u"Cremon"}, std::pair{u"Latura", u"Maner"},
                                      std::pair{u"Referinta", u"LatManer"}, std::pair{u"Cote1Blocatori", u"10\r\n20"},
                                      std::pair{u"Cote2Blocatori", u"30"}})
    articole.SeteazaValoare(camp, std::u16string(valoare));
  articole.Post();

  const TFerXmlCatalog catalog(&articole);
  TFerXmlArticolCatalog a;
  bool tolerant = false;
  ASSERT_TRUE(catalog.Cauta(u"E600", a, tolerant));
  EXPECT_EQ(a.Denumire, u"Espagnolette");
  EXPECT_EQ(a.Culoare, u"RAL 9016");
  EXPECT_EQ(a.TipArticol, u"Cremon");
  EXPECT_EQ(a.Latura, u"Maner");
  EXPECT_EQ(a.Referinta, u"LatManer");
  // Article texts are stored as read, so the CR LF of Cote1Blocatori stays.
  EXPECT_EQ(a.Cote1, u"10\r\n20");
  EXPECT_EQ(a.Cote2, u"30");
  EXPECT_EQ(a.Lungime, 600);
  EXPECT_TRUE(a.swDiagrama);
  ASSERT_TRUE(catalog.Cauta(u"E0", a, tolerant));
  EXPECT_EQ(a.Lungime, 0);  // a null length
  EXPECT_FALSE(a.swDiagrama);  // an empty chart
  EXPECT_EQ(a.Denumire, u"");
  ASSERT_TRUE(catalog.Cauta(u"E1", a, tolerant));
  EXPECT_EQ(a.Lungime, 1.5);
  EXPECT_FALSE(a.swDiagrama);  // no chart
}

// This table has no text fields besides the code, an integer length, and a chart field that is a
// memo rather than a blob.
TEST(Context, CatalogOfAHostTableWithFewerOrOtherFields) {
  // A weight-chart field that is not a blob holds no chart, whatever it holds.
  TTabelMemorie memo;
  memo.AdaugaCamp(u"Cod_Mag", ftWideString, 30);
  memo.AdaugaCamp(u"DiagramaGreutate", ftWideMemo);
  memo.AdaugaCamp(u"Lungime", ftInteger);
  memo.Append();
  memo.SeteazaValoare(u"Cod_Mag", u"A");
  memo.SeteazaValoare(u"DiagramaGreutate", u"chart");
  memo.SeteazaValoare(u"Lungime", std::int64_t{700});
  memo.Post();
  const TFerXmlCatalog catalog(&memo);
  TFerXmlArticolCatalog a;
  bool tolerant = false;
  ASSERT_TRUE(catalog.Cauta(u"A", a, tolerant));
  EXPECT_FALSE(a.swDiagrama);
  // The integer 700 is read as the length 700.0.
  EXPECT_EQ(a.Lungime, 700);
  EXPECT_EQ(a.Culoare, u"");  // a field the table lacks

  // Without a code field, or without a table, the catalog is empty.
  TTabelMemorie faraCod;
  faraCod.AdaugaCamp(u"Cod", ftWideString, 30);
  faraCod.Append();
  faraCod.SeteazaValoare(u"Cod", u"A");
  faraCod.Post();
  // A table whose code field is named otherwise yields no articles.
  EXPECT_EQ(TFerXmlCatalog(&faraCod).NrArticole(), 0u);
  const TFerXmlCatalog gol(nullptr);
  EXPECT_EQ(gol.NrArticole(), 0u);
  EXPECT_FALSE(gol.Cauta(u"A", a, tolerant));
  EXPECT_EQ(gol.Sugestie(u"a"), u"");
}

TEST(Context, Suppliers) {
  TTabelMemorie furnizori;
  furnizori.AdaugaCamp(u"Marca", ftWideString, 30);
  furnizori.AdaugaCamp(u"Vizibil", ftString, 1);
  // Nord appears invisible first and then visible; Sud appears visible first and SUD invisible
  // after it.
  for (const auto& [marca, vizibil] : {std::pair{u"Nord", u""}, std::pair{u"Sud", u"X"}, std::pair{u"Nord", u"X"},
                                       std::pair{u"SUD", u""}}) {
    furnizori.Append();
    furnizori.SeteazaValoare(u"Marca", std::u16string(marca));
    // An empty visibility is left unset rather than written, so the field stays null.
    if (*vizibil != u'\0') furnizori.SeteazaValoare(u"Vizibil", std::u16string(vizibil));
    furnizori.Post();
  }
  // The table is left on its second record, position 1, before the lookup is built.
  furnizori.First();
  furnizori.Next();
  const TFerXmlFurnizori f(&furnizori);
  EXPECT_EQ(furnizori.Pozitie(), 1);  // the host's table is still on its record

  struct Caz {
    std::u16string marca;
    bool exista, vizibil;
    std::u16string varianta;
  };
  const Caz cazuri[] = {
      {u"Nord", true, false, u""},  // the first record of a brand wins
      {u"Sud", true, true, u""},
      {u"SUD", true, false, u"Sud"},  // the first spelling of a folded brand wins
      {u"nord", false, false, u"Nord"},
      {u" sud\t", false, false, u"Sud"},
      {u"Est", false, false, u""},
      {u"", false, false, u""},
  };
  for (const auto& c : cazuri) {
    // The flag is preset to the opposite of the expected value, so the test shows that Exista
    // writes it in every case.
    bool vizibil = !c.vizibil;
    EXPECT_EQ(f.Exista(c.marca, vizibil), c.exista) << U8(c.marca);
    EXPECT_EQ(vizibil, c.vizibil) << U8(c.marca);
    EXPECT_EQ(f.Varianta(c.marca), c.varianta) << U8(c.marca);
  }

  // Without a Vizibil field every brand is visible; without a Marca field there are none.
  TTabelMemorie fara;
  fara.AdaugaCamp(u"Marca", ftWideString, 30);
  fara.Append();
  fara.SeteazaValoare(u"Marca", u"Nord");
  fara.Post();
  bool vizibil = false;
  EXPECT_TRUE(TFerXmlFurnizori(&fara).Exista(u"Nord", vizibil));
  EXPECT_TRUE(vizibil);
  TTabelMemorie faraMarca;
  faraMarca.AdaugaCamp(u"Brand", ftWideString, 30);
  faraMarca.Append();
  faraMarca.SeteazaValoare(u"Brand", u"Nord");
  faraMarca.Post();
  EXPECT_FALSE(TFerXmlFurnizori(&faraMarca).Exista(u"Nord", vizibil));
  EXPECT_FALSE(TFerXmlFurnizori(nullptr).Exista(u"Nord", vizibil));
}

}  // namespace
}  // namespace kavelo
