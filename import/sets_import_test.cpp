/*
 * Tests of the sets import. Each test writes only the Set elements of a file; the fixture wraps
 * them in a HardwareSets root and imports them into one in-memory sets table, then checks the
 * plan's actions, counts and English problem lines. The table lives for the whole test, so a
 * second import of the same text meets the sets the first one wrote. That is how the unchanged and
 * replaced outcomes are reached. Articles, suppliers, option rows and host callbacks are set on
 * ctx before the import that should read them.
 */
#include "import/sets_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>

#include "import/articles_table.h"
#include "import/test_messages.h"
#include "platform/test_streams.h"
#include "platform/utf.h"

namespace kavelo {
namespace {

// The fixture owns the target table, the context and the English message catalogue. Tests may
// replace tabel or ctx between imports to start from an empty table or a fresh context.
class SetsImport : public ::testing::Test {
 protected:
  // The table is built by TabelSeturi. The English catalogue is kept only to turn problems into
  // text in Texte.
  SetsImport() : tabel(TabelSeturi()) {
    en = CatalogEnglez();
  }
  // Adds a root element with FormatVersion 2 and Content HardwareSets around the given Set
  // elements. It then runs the host entry point on the fixture's context and table, so every
  // import writes into tabel.
  std::unique_ptr<TFerXmlPlanSeturi> Importa(const std::string& seturi, const TFerXmlProgres& progres = nullptr,
                                             bool doarRezultate = false) {
    MemoryInputStream in("<Base FormatVersion=\"2\" Content=\"HardwareSets\">" + seturi + "</Base>");
    return FerXmlImportaSeturi(in, ctx, *tabel, progres, doarRezultate);
  }
  // Each problem becomes one line through LiniiProbleme. As the expected lines show, a line starts
  // with the severity letter (E or W) and then the message.
  std::vector<std::string> Texte(const TFerXmlPlanSeturi& plan, bool doarNemarcate = false) const {
    return LiniiProbleme(plan.Probleme, *en, doarNemarcate);
  }
  std::unique_ptr<TTabelMemorie> tabel;
  TFerXmlContext ctx;
  std::unique_ptr<TKVTrsStringsV2> en;
};

// A row with Code XY, no Side and positive MaxX and MaxY. RowAndSetRules shows a set without such
// a row is warned with a count of 0, so most sets below include kXY to stay clear of that warning.
const std::string kXY = "<SetRecord ItemNo=\"1\" Code=\"XY\" MaxX=\"1600\" MaxY=\"2400\"/>";

// The tolerant and folded forms of joined keys are those of their parts, as
// ImparteChei cuts them (a fifth part is dropped, missing parts are empty).
TEST(SetKeys, FormsOfJoinedKeysAreThoseOfTheirParts) {
  // The cases are an empty key, a key of blanks only, four plain parts, parts with blanks, tabs
  // and line breaks plus two empty tail parts, six parts, and four empty parts.
  const std::u16string kChei[] = {
      u"",
      u" a\tb\r ",
      u"TX\u0001Window\u0001Mark1\u0001Set 1",
      u" tx \u0001\tWin\r\ndow\u0001 m\u00e4rk \u0001\u0001",
      u"a\u0001b\u0001c\u0001d\u0001e\u0001f",
      u"\u0001\u0001\u0001",
  };
  // Whatever the number of parts, each whole-key form must equal splitting the key, forming each
  // part and joining again.
  for (const auto& cheie : kChei) {
    EXPECT_EQ(CheiTolerante(cheie), UnesteChei(ImparteChei(cheie), FormaToleranta));
    EXPECT_EQ(CheiPliate(cheie), UnesteChei(ImparteChei(cheie), FormaPliata));
  }
  // Five parts in, four out: the fifth is dropped. Folding trims blanks and the tab at each part's
  // ends, keeps the inner CR LF, and upper-cases the ASCII letters while the a-umlaut stays as it
  // is.
  EXPECT_EQ(CheiPliate(u" tx \u0001\tWin\r\ndow\u0001 m\u00e4rk \u0001\u0001"), u"TX\u0001WIN\r\nDOW\u0001M\u00e4RK\u0001");
  // The tolerant form keeps the spaces at the ends of " tx ". It turns the tab into a space and CR
  // LF into LF. With two parts in, it adds two empty parts, so the result has three separators.
  EXPECT_EQ(CheiTolerante(u" tx \u0001\tWin\r\ndow"), u" tx \u0001 Win\ndow\u0001\u0001");
  // The five parts a to e keep only the first four after folding.
  EXPECT_EQ(CheiPliate(u"a\u0001b\u0001c\u0001d\u0001e"), u"A\u0001B\u0001C\u0001D");
}

// The first import finds no stored set with these keys, so the set is new. The opening TTX is kept
// in the summary as OBX. Two rows are written and the cam locks of H1 add no rows to the table.
TEST_F(SetsImport, NewUnchangedAndReplacedSets) {
  const std::string set = "<Set Opening=\"TTX\" WD=\"Window\" Mark=\"Nord\" HardwareSet=\"S1\">" + kXY +
                          "<SetRecord ItemNo=\"2\" Code=\"H1\" Qty=\"1\" Functions=\"a&#10;b\"><CamLocks>"
                          "<CamLocksRecord DimensionIndex=\"0\" Code=\"B1\"/><CamLocksRecord DimensionIndex=\"1\" "
                          "Code=\"B2\"/></CamLocks></SetRecord></Set>";
  auto plan = Importa(set);
  ASSERT_EQ(plan->Seturi.size(), 1u);
  EXPECT_EQ(plan->Seturi[0].Actiune, fxaNou);
  EXPECT_EQ(plan->Seturi[0].Deschidere, u"OBX");
  EXPECT_EQ(Texte(*plan), std::vector<std::string>{});
  EXPECT_EQ(tabel->NrInregistrari(), 2);

  // The same set with its rows and cam locks in another order, and a letter of a checkbox...
  const std::string reordonat = "<Set Opening=\"TTX\" WD=\"Window\" Mark=\"Nord\" HardwareSet=\"S1\">"
                                "<SetRecord ItemNo=\"2\" Code=\"H1\" Qty=\"1.0\" Functions=\"a&#13;&#10;b\"><CamLocks>"
                                "<CamLocksRecord DimensionIndex=\"1\" Code=\"B2\"/><CamLocksRecord DimensionIndex=\"0\" "
                                "Code=\"B1\"/></CamLocks></SetRecord>" + kXY + "</Set>";
  // Qty 1.0 against 1, CR LF against LF in Functions, and the other order of rows and cam locks
  // all compare equal to what the first import stored.
  plan = Importa(reordonat);
  EXPECT_EQ(plan->Seturi[0].Actiune, fxaNeschimbat);
  EXPECT_EQ(plan->Nr(fxaNeschimbat), 1);

  // One row changes its MaxX, another is new: replaced, with the change list.
  plan = Importa("<Set Opening=\"TTX\" WD=\"Window\" Mark=\"Nord\" HardwareSet=\"S1\">"
                 "<SetRecord ItemNo=\"1\" Code=\"XY\" MaxX=\"1500\" MaxY=\"2400\"/>"
                 "<SetRecord ItemNo=\"3\" Code=\"H2\" Qty=\"1\"/></Set>");
  // Rows are paired by ItemNo. Row 1 differs in MaxX, row 2 is gone and row 3 is new, so the
  // counts are 1 removed, 1 added and 1 changed.
  EXPECT_EQ(plan->Seturi[0].Actiune, fxaInlocuit);
  ASSERT_EQ(plan->Probleme.Count(), 1);
  EXPECT_EQ(Utf8DinUtf16(TextProblema(plan->Probleme[0], *en)), "The existing set is replaced: 1 rows removed, 1 added, 1 changed");
  // The details list changed rows with "~", removed rows with "-" and added rows with "+". The
  // table holds 2 rows again, because the old rows of the set are taken out before the new ones go
  // in.
  EXPECT_EQ(plan->Probleme[0].Detalii,
            (std::vector<std::u16string>{u"~ ItemNo=1 Code=\"XY\"", u"- ItemNo=2 Code=\"H1\"", u"+ ItemNo=3 Code=\"H2\""}));
  EXPECT_EQ(tabel->NrInregistrari(), 2);

  // The replaced set imported again is unchanged; a set whose brand differs only in letter case, under
  // another name, is new (keys read through their tolerant form are tested with a host's stored sets).
  plan = Importa("<Set Opening=\"TTX\" WD=\"Window\" Mark=\"Nord\" HardwareSet=\"S1\">"
                 "<SetRecord ItemNo=\"1\" Code=\"XY\" MaxX=\"1500\" MaxY=\"2400\"/>"
                 "<SetRecord ItemNo=\"3\" Code=\"H2\" Qty=\"1\"/></Set>"
                 "<Set Opening=\"TTX\" WD=\"Window\" Mark=\"nord\" HardwareSet=\"S2\">" + kXY + "</Set>");
  // The table now holds the replaced rows, so the same text compares equal. The second set's key
  // parts differ from every stored key, so it is new.
  EXPECT_EQ(plan->Seturi[0].Actiune, fxaNeschimbat);
  EXPECT_EQ(plan->Seturi[1].Actiune, fxaNou);
}

// Four units: two sets with equal keys, a set with empty Mark and HardwareSet and no rows, and an
// element other than Set.
TEST_F(SetsImport, ReadingProblemsRefuseSets) {
  int ultim = -1;
  std::vector<std::int32_t> progres;
  auto plan = Importa(
      "<Set Opening=\"TTX\" WD=\"Window\" Mark=\"M\" HardwareSet=\"A\">" + kXY + "</Set>"
      "<Set Opening=\"TTX\" WD=\"Window\" Mark=\"M\" HardwareSet=\"A\">" + kXY + "</Set>"
      "<Set Opening=\"TX\" WD=\"Window\" Mark=\"\" HardwareSet=\"\"/>"
      "<Foo/>",
      [&](std::int32_t v, std::int32_t) {
        // Progress values must rise strictly. Only those above 500 are kept, to check how the
        // second half of the run is reported.
        EXPECT_GT(v, ultim);
        ultim = v;
        if (v > 500) progres.push_back(v);
      });
  // There is one value above 500 for each of the four units, in equal steps of 125 up to 1000.
  EXPECT_EQ(progres, (std::vector<std::int32_t>{625, 750, 875, 1000}));
  // Every unit is refused. Both duplicate sets are refused, not only the second, and the third has
  // no SetRecord.
  EXPECT_EQ(plan->Nr(fxaRefuzat), 4);
  // The duplicate problem is recorded once per copy. The empty set first gets two warnings, then
  // the error for its missing rows. The unknown element comes last.
  EXPECT_EQ(Texte(*plan), (std::vector<std::string>{
                              "E appears 2 times in the file",
                              "E appears 2 times in the file",
                              "W Mark is missing",
                              "W Set [TX|Window|] has no name (HardwareSet=\"\"): Kavelo applies it to the sashes with "
                              "this opening, destination and brand that have no set chosen",
                              "E <SetRecord> is missing",
                              "E <Foo> is not allowed here",
                          }));
}

// The first set checks rule warnings on single rows. The second set has only an XY row with Side
// Left and no sizes, so it fails the set rule on the XY row.
TEST_F(SetsImport, RowAndSetRules) {
  auto plan = Importa(
      "<Set Opening=\"FS\" WD=\"Window\" Mark=\"M\" HardwareSet=\"F\">"
      "<SetRecord ItemNo=\"1\" Code=\"xy\" MaxX=\"1\" MaxY=\"1\" ParentID=\"4\"/>"
      "<SetRecord ItemNo=\"2\" Code=\"A\" Qty=\"1\" MinX=\"5\" Left-Right=\"L\" ParentID=\"7\" ChildParentsIDs=\"3, 7\" "
      "Functions=\"F1(a);&#10;// x&#10;F2(b) F3(c)&#10;F4((x)&#10;F5('(')\"/>"
      "<SetRecord ItemNo=\"3\" Colour=\"R\"/>"
      "</Set>"
      "<Set Opening=\"TTX\" WD=\"Window\" Mark=\"M\" HardwareSet=\"G\"><SetRecord Code=\"XY\" Side=\"Left\"/></Set>");
  // Lowercase xy is read as XY. MinX is warned with an empty MaxX, and Left-Right is warned with
  // the FS opening. A row without Code has no effect. The ChildParentsIDs and Functions warnings
  // of row 2 follow row 3's own warning. Among the Functions lines, F1(a);, the // x line and
  // F5('(') raise nothing, while F2(b) F3(c) and F4((x) are each warned.
  EXPECT_EQ(Texte(*plan),
            (std::vector<std::string>{
                "W SetRecord 1 (1:103) ItemNo=1 Code=\"xy\": Code=\"xy\" was read as Code=\"XY\"",
                "W SetRecord 1 (1:103) ItemNo=1 Code=\"xy\": ParentID has no effect in Kavelo (ParentID=4; Code=\"XY\")",
                "W SetRecord 2 (1:167) ItemNo=2 Code=\"A\": MinX has no effect in Kavelo (MinX=5; MaxX=)",
                "W SetRecord 2 (1:167) ItemNo=2 Code=\"A\": Left-Right has no effect in Kavelo (Left-Right=L; Opening=FS)",
                "W SetRecord 3 (1:334) ItemNo=3: <SetRecord> has no effect in Kavelo (Code=\"\")",
                "W SetRecord 2 (1:167) ItemNo=2 Code=\"A\": ChildParentsIDs has no effect in Kavelo (ParentID=7; "
                "ChildParentsIDs=3, 7)",
                "W SetRecord 2 (1:167) ItemNo=2 Code=\"A\": ChildParentsIDs has no effect in Kavelo (ChildParentsIDs=3, 7)",
                "W SetRecord 2 (1:167) ItemNo=2 Code=\"A\": Functions has no effect in Kavelo (F2(b) F3(c))",
                "W SetRecord 2 (1:167) ItemNo=2 Code=\"A\": Functions has no effect in Kavelo (F4((x))",
                "W Set has no effect in Kavelo (0 x Code=\"XY\" (Side=\"\", MaxX>0, MaxY>0))",
            }));
}

// The articles table holds code "A 1" with colour RAL and two cam-lock dimensions, and B1 with one
// dimension. The suppliers table holds only brand Nord.
TEST_F(SetsImport, CatalogAndSuppliers) {
  TTabelMemorie articole;
  DefinesteCampuri(articole, {fxeArticol});
  const auto adauga = [&](const char16_t* cod, const char16_t* culoare, const char16_t* cote) {
    articole.Append();
    articole.SeteazaValoare(u"Cod_Mag", std::u16string(cod));
    articole.SeteazaValoare(u"Culoare", std::u16string(culoare));
    articole.SeteazaValoare(u"Cote1Blocatori", std::u16string(cote));
    articole.Post();
  };
  adauga(u"A 1", u"RAL", u"10\r\n20\r\n");
  adauga(u"B1", u"", u"x\r\n");
  TTabelMemorie furnizori;
  furnizori.AdaugaCamp(u"Marca", ftWideString, 30);
  furnizori.AdaugaCamp(u"Vizibil", ftString, 1);
  furnizori.Append();
  furnizori.SeteazaValoare(u"Marca", u"Nord");
  furnizori.Post();
  ctx.Articole = &articole;
  ctx.Furnizori = &furnizori;
  auto plan = Importa(
      "<Set Opening=\"TTX\" WD=\"Window\" Mark=\"nord\" HardwareSet=\"S\" MarkHidden=\"X\">" + kXY +
      "<SetRecord ItemNo=\"2\" Code=\"A&#9;1\" Qty=\"1\" Colour=\"RED\"><CamLocks>"
      "<CamLocksRecord DimensionIndex=\"2\" Code=\"B1\"/><CamLocksRecord DimensionIndex=\"0\" Code=\"C9\"/>"
      "</CamLocks></SetRecord><SetRecord ItemNo=\"3\" Code=\"Z\" Qty=\"1\"/></Set>");
  // Code A, tab, 1 is kept as written but found as the article "A 1", so its colour RED is checked
  // against RAL. DimensionIndex 2 is warned with the article's two dimensions. C9 and Z are not
  // articles. Only row Z counts toward "1 rows", since XY and "A 1" do not. The brand nord is not
  // a supplier, and its folded form points at Nord.
  EXPECT_EQ(Texte(*plan),
            (std::vector<std::string>{
                "W SetRecord 2 (1:179) ItemNo=2 Code=\"A\\t1\": Code=\"A\\t1\" has leading or trailing spaces, a tab or "
                "a line break; the value was kept exactly as written",
                "W SetRecord 2 (1:179) ItemNo=2 Code=\"A\\t1\": Code=\"A\\t1\" was read as Code=\"A 1\"",
                "W SetRecord 2 (1:179) ItemNo=2 Code=\"A\\t1\": Colour=\"RED\" differs from the article's value (\"RAL\")",
                "W SetRecord 2 (1:179) ItemNo=2 Code=\"A\\t1\" / CamLocksRecord 1 (1:246): DimensionIndex has no effect "
                "in Kavelo (DimensionIndex=2; Code=\"A 1\" CamLockDimensions1: 2)",
                "W SetRecord 2 (1:179) ItemNo=2 Code=\"A\\t1\" / CamLocksRecord 2 (1:292): The hardware article with "
                "the code 'C9' does not exist in the hardware articles table",
                "W SetRecord 3 (1:361) ItemNo=3 Code=\"Z\": The hardware article with the code 'Z' does not exist in "
                "the hardware articles table",
                "W SetRecord 3 (1:361) ItemNo=3 Code=\"Z\": Import the articles file first: 1 rows have codes that are "
                "not in the articles yet, so they keep no colour and no description",
                "W Mark=\"nord\" does not exist in FurnizorFeronerie.cds. Did you mean \"Nord\"?",
            }));
  // The unknown brand goes into MarciNoi as written in the file. Its flag is true because its only
  // set has MarkHidden.
  ASSERT_EQ(plan->MarciNoi.size(), 1u);
  EXPECT_EQ(plan->MarciNoi[0], (std::pair<std::u16string, bool>{u"nord", true}));
}

// The suppliers table has no rows, so brand New is missing from every set. The articles table has
// no rows, so every Q code is unknown.
TEST_F(SetsImport, MissingBrandsAndTheImportArticlesFirstCount) {
  TTabelMemorie articole, furnizori;
  DefinesteCampuri(articole, {fxeArticol});
  furnizori.AdaugaCamp(u"Marca", ftWideString, 30);
  ctx.Articole = &articole;
  ctx.Furnizori = &furnizori;
  // Each set holds kXY and then the given number of rows with codes Q0, Q1 and so on, under brand
  // New. The hiding attribute is added when ascuns is given.
  const auto set = [](const std::string& nume, const std::string& ascuns, int randuri) {
    std::string s = "<Set Opening=\"TTX\" WD=\"Window\" Mark=\"New\" HardwareSet=\"" + nume + "\"" + ascuns + ">" + kXY;
    for (int i = 0; i < randuri; ++i)
      s += "<SetRecord ItemNo=\"" + std::to_string(i + 2) + "\" Code=\"Q" + std::to_string(i) + "\" Qty=\"1\"/>";
    return s + "</Set>";
  };
  // An unchanged set's warning does not count.
  Importa(set("U", "", 1));
  // U was written by the import before this one, so here it is unchanged. A is hidden and B is
  // not, which gives New the flag false.
  auto plan = Importa(set("A", " MarkHidden=\"X\"", 2) + set("B", "", 1) + set("U", "", 1));
  EXPECT_EQ(plan->Seturi[2].Actiune, fxaNeschimbat);
  ASSERT_EQ(plan->MarciNoi.size(), 1u);
  EXPECT_EQ(plan->MarciNoi[0], (std::pair<std::u16string, bool>{u"New", false}));
  int importatiIntai = 0;
  // Four problems carry this message: one for each Q row of A, B and U. Each has the total 3,
  // which is A's two Q rows plus B's one. U's row appears but is not in the total, and the XY rows
  // never count.
  for (const auto& p : plan->Probleme.Lista())
    if (p.Mesaj == fxmImportatiIntaiArticolele) {
      ++importatiIntai;
      EXPECT_EQ(p.Parametri, std::vector<std::u16string>{u"3"});
    }
  EXPECT_EQ(importatiIntai, 4);

  // When every set that uses the brand is hidden, the brand's flag is true.
  plan = Importa(set("C", " MarkHidden=\"X\"", 1) + set("D", " MarkHidden=\"X\"", 1));
  EXPECT_EQ(plan->MarciNoi[0], (std::pair<std::u16string, bool>{u"New", true}));
}

// E600 is a Cremon 600 long. X1 is 300 long with dimensions 5 and 7. X2 has no length and three
// dimensions, one of them abc. B1 is a cam lock.
TEST_F(SetsImport, CamLocksOnExtensionsUseTheExtensionsLists) {
  TTabelMemorie articole;
  DefinesteCampuri(articole, {fxeArticol});
  for (const auto& [cod, tip, cote, lungime] :
       {std::tuple{u"E600", u"Cremon", u"", 600.0}, std::tuple{u"X1", u"", u"5\r\n7\r\n", 300.0},
        std::tuple{u"X2", u"", u"5\r\nabc\r\n9\r\n", 0.0}, std::tuple{u"B1", u"Blocator", u"", 0.0}}) {
    articole.Append();
    articole.SeteazaValoare(u"Cod_Mag", std::u16string(cod));
    articole.SeteazaValoare(u"TipArticol", std::u16string(tip));
    articole.SeteazaValoare(u"Cote1Blocatori", std::u16string(cote));
    articole.SeteazaValoare(u"Lungime", lungime);
    articole.Post();
  }
  ctx.Articole = &articole;
  // The row lists the extensions X1 and X2. Its two cam locks use the extensions' dimension lists
  // through ForExtensions.
  auto plan = Importa("<Set Opening=\"TTX\" WD=\"Window\" Mark=\"M\" HardwareSet=\"S\">" + kXY +
                      "<SetRecord ItemNo=\"2\" Code=\"E600\" Qty=\"1\" EspagnoleteExtensions=\"X1&#10;X2\"><CamLocks>"
                      "<CamLocksRecord DimensionIndex=\"1\" Code=\"B1\" ForExtensions=\"X\"/>"
                      "<CamLocksRecord DimensionIndex=\"5\" Code=\"B1\" ForExtensions=\"X\"/>"
                      "</CamLocks></SetRecord></Set>");
  std::vector<std::string> texte = Texte(*plan);
  ASSERT_EQ(texte.size(), 3u);
  // Only three warnings are expected. The cam lock with DimensionIndex 1 raises none, and the one
  // with 5 is warned with X2 and its three dimensions.
  EXPECT_NE(texte[0].find("Code=\"X2\"; Length="), std::string::npos);  // an extension without length
  EXPECT_NE(texte[1].find("The cam lock dimension 2 at the piece E600 is not a number"), std::string::npos);
  EXPECT_NE(texte[2].find("(DimensionIndex=5; Code=\"X2\" CamLockDimensions1: 3)"), std::string::npos);
}

// What a host asks through its callbacks and its colour list.
TEST_F(SetsImport, HostAnswersAndColours) {
  // Each case has a name, a setup that fills the context and records what the host is asked, extra
  // attributes for the Set and the row, the expected problem lines, and the expected questions.
  struct Caz {
    const char* nume;
    std::function<void(TFerXmlContext&, std::vector<std::u16string>&)> gazda;
    std::string atributeSet, atributeRand;
    std::vector<std::string> texte;
    std::vector<std::u16string> intrebari;
  };
  const Caz cazuri[] = {
      {"opening not allowed",
       [](TFerXmlContext& c, std::vector<std::u16string>& q) {
         // With a series name set, the refusal names DeschideriPermise and the series.
         c.NumeSerie = u"Seria 1";
         // The callback receives the opening as stored, OBX for TTX, not as written in the file.
         c.DeschiderePermisa = [&q](const std::u16string& d) {
           q.push_back(d);
           return false;
         };
       },
       "Opening=\"TTX\" Mark=\"Nord\"", "", {"W Opening=\"TTX\" does not exist in DeschideriPermise Seria 1"},
       {u"OBX"}},
      {"opening allowed",
       [](TFerXmlContext& c, std::vector<std::u16string>& q) {
         c.DeschiderePermisa = [&q](const std::u16string& d) {
           q.push_back(d);
           return true;
         };
       },
       "Opening=\"SX\" Mark=\"Nord\"", "", {}, {u"CX"}},
      {"brand not accepted",
       [](TFerXmlContext& c, std::vector<std::u16string>& q) {
         // An empty answer accepts the brand. Any other text is the accepted list, and it is
         // quoted in the warning.
         c.MarcaAcceptata = [&q](const std::u16string& m) {
           q.push_back(m);
           return m == u"Nord" ? std::u16string() : std::u16string(u"Nord, Sud");
         };
       },
       "Opening=\"TTX\" Mark=\"Est\"", "", {"W Mark=\"Est\" does not exist in MarciFeroAcceptate Nord, Sud"},
       {u"Est"}},
      {"brand accepted",
       [](TFerXmlContext& c, std::vector<std::u16string>& q) {
         c.MarcaAcceptata = [&q](const std::u16string& m) {
           q.push_back(m);
           return std::u16string();
         };
       },
       "Opening=\"TTX\" Mark=\"Nord\"", "", {}, {u"Nord"}},
      {"functions the host refuses; names beginning with + are not asked",
       [](TFerXmlContext& c, std::vector<std::u16string>& q) {
         // The asked names are Bun, Rau and Rau. The + line and the // line are never asked. "Rau
         // (2)" is asked as Rau, while the warning quotes the whole line.
         c.FunctiePlusIf = [&q](const std::u16string& f) {
           q.push_back(f);
           return f == u"Bun";
         };
       },
       "Opening=\"TTX\" Mark=\"Nord\"", " Functions=\"Bun(1)&#10;Rau (2)&#10;+Plus(3)&#10;// Rau(4)&#10;Rau\"",
       {"W SetRecord 2 (1:164) ItemNo=2 Code=\"H\": Functions has no effect in Kavelo (Rau (2))",
        "W SetRecord 2 (1:164) ItemNo=2 Code=\"H\": Functions has no effect in Kavelo (Rau)"},
       {u"Bun", u"Rau", u"Rau"}},
      {"colour in another letter case",
       [](TFerXmlContext& c, std::vector<std::u16string>&) {
         // The series code is put before the colour list's file name. The folded match gives the
         // "Did you mean" with the listed spelling.
         c.CodSerie = u"S1";
         c.CuloriFeronerie = {u"RAL 9016", u"RAL 7016"};
       },
       "Opening=\"TTX\" Mark=\"Nord\"", " Colour=\"ral 9016\"",
       {"W SetRecord 2 (1:164) ItemNo=2 Code=\"H\": Colour=\"ral 9016\" does not exist in S1Culori.cds. Did you mean "
        "\"RAL 9016\"?"},
       {}},
      {"colour not listed",
       [](TFerXmlContext& c, std::vector<std::u16string>&) { c.CuloriFeronerie = {u"RAL 9016"}; },
       "Opening=\"TTX\" Mark=\"Nord\"", " Colour=\"Blue\"",
       {"W SetRecord 2 (1:164) ItemNo=2 Code=\"H\": Colour=\"Blue\" does not exist in Culori.cds"}, {}},
      {"colour listed",
       [](TFerXmlContext& c, std::vector<std::u16string>&) { c.CuloriFeronerie = {u"RAL 9016"}; },
       "Opening=\"TTX\" Mark=\"Nord\"", " Colour=\"RAL 9016\"", {}, {}},
  };
  // Context and table are rebuilt for every case, so no case meets a set written by an earlier one
  // or keeps an earlier callback.
  for (const auto& c : cazuri) {
    SCOPED_TRACE(c.nume);
    ctx = TFerXmlContext();
    tabel = TabelSeturi();
    std::vector<std::u16string> intrebari;
    c.gazda(ctx, intrebari);
    const auto plan = Importa("<Set " + c.atributeSet + " WD=\"Window\" HardwareSet=\"S\">" + kXY +
                              "<SetRecord ItemNo=\"2\" Code=\"H\" Qty=\"1\"" + c.atributeRand + "/></Set>");
    EXPECT_EQ(Texte(*plan), c.texte);
    EXPECT_EQ(intrebari, c.intrebari);
    EXPECT_EQ(plan->Nr(fxaNou), 1);  // the rules only warn
  }
}

// The option rows of the series apply to a set by its key parts; their parents count for ChildParentsIDs.
TEST_F(SetsImport, OptionRowsOfTheSeries) {
  // The option table has the four key fields and an integer ParentID.
  TTabelMemorie optionale;
  for (const auto* camp : {u"Deschidere", u"FU", u"Marca", u"SetF"}) optionale.AdaugaCamp(camp, ftWideString, 60);
  optionale.AdaugaCamp(u"ParentID", ftInteger);
  const auto optiune = [&](const char16_t* d, const char16_t* fu, const char16_t* m, const char16_t* s,
                           TValoareCamp parinte) {
    optionale.Append();
    optionale.SeteazaValoare(u"Deschidere", std::u16string(d));
    optionale.SeteazaValoare(u"FU", std::u16string(fu));
    optionale.SeteazaValoare(u"Marca", std::u16string(m));
    optionale.SeteazaValoare(u"SetF", std::u16string(s));
    optionale.SeteazaValoare(u"ParentID", std::move(parinte));
    optionale.Post();
  };
  optiune(u"OBX", u"", u"Nord", u"S1", std::int64_t{3});           // every destination
  optiune(u"OBX", u"Usa", u"Nord", u"S1", std::int64_t{4});        // doors only
  optiune(u"OBX", u"Fereastra", u"Nord", u"", TValoareCamp());   // every set name, no parent
  optiune(u"OBX", u"Fereastra", u"nord", u"S2", std::int64_t{5});  // key parts compare exactly
  ctx.OptionaleFerArt = &optionale;
  // Row A has ParentID 6. Row B's ChildParentsIDs must name known parents: row 6, or the parent of
  // an option row that applies to the set.
  const auto set = [](const std::string& marca, const std::string& nume, const std::string& copii) {
    return "<Set Opening=\"TTX\" WD=\"Window\" Mark=\"" + marca + "\" HardwareSet=\"" + nume + "\">" + kXY +
           "<SetRecord ItemNo=\"2\" Code=\"A\" Qty=\"1\" ParentID=\"6\"/>"
           "<SetRecord ItemNo=\"3\" Code=\"B\" Qty=\"1\" ChildParentsIDs=\"" + copii + "\"/></Set>";
  };
  // S1 gets the option rows with parents 3 and with no parent, so "3, 6" are both known. S1b can
  // see 4 only through a doors-only row, so 4 is unknown. S2 does not match "nord" exactly, so 5
  // is unknown. Sud matches no option row, so 3 is unknown.
  const std::string fisier = set("Nord", "S1", "3, 6") + set("Nord", "S1b", "4") + set("Nord", "S2", "5") +
                             set("Sud", "S1", "3");
  auto plan = Importa(fisier);
  std::vector<bool> cuOptionale;
  for (const auto& s : plan->Seturi) cuOptionale.push_back(s.swCuOptionale);
  // The first three sets match at least the every-name Fereastra row for Nord. The Sud set matches
  // none.
  EXPECT_EQ(cuOptionale, (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(Texte(*plan),
            (std::vector<std::string>{
                "W SetRecord 3 (1:458) ItemNo=3 Code=\"B\": ChildParentsIDs has no effect in Kavelo "
                "(ChildParentsIDs=4)",
                "W SetRecord 3 (1:694) ItemNo=3 Code=\"B\": ChildParentsIDs has no effect in Kavelo "
                "(ChildParentsIDs=5)",
                "W SetRecord 3 (1:929) ItemNo=3 Code=\"B\": ChildParentsIDs has no effect in Kavelo "
                "(ChildParentsIDs=3)",
            }));
  // New sets were written with option rows, so the plan reports options applied.
  EXPECT_TRUE(plan->AreOptionaleAplicate());

  // Unchanged sets write nothing, so no option row is applied; a replaced one is.
  plan = Importa(fisier);
  EXPECT_EQ(plan->Nr(fxaNeschimbat), 4);
  EXPECT_TRUE(plan->Seturi[0].swCuOptionale);
  EXPECT_FALSE(plan->AreOptionaleAplicate());
  // The stored S1 holds "3, 6", so a file with "6" replaces it and writes its option rows again.
  plan = Importa(set("Nord", "S1", "6"));
  EXPECT_EQ(plan->Seturi[0].Actiune, fxaInlocuit);
  EXPECT_TRUE(plan->AreOptionaleAplicate());
  // A plan of outcomes only counts its summaries.
  plan = Importa(set("Nord", "S1", "3, 6") + set("Nord", "S1", "6"), nullptr, true);
  EXPECT_TRUE(plan->Seturi.empty());
  EXPECT_EQ(plan->NrSeturi(), 2);
  EXPECT_EQ(plan->Nr(fxaInlocuit), 0);
  EXPECT_EQ(plan->Nr(fxaRefuzat), 2);  // the same keys twice
  // Stored S1 now holds "6", so "3, 6" replaces it. The flag is set even though summaries are only
  // counted.
  plan = Importa(set("Nord", "S1", "3, 6"), nullptr, true);
  EXPECT_EQ(plan->NrSeturi(), 1);
  EXPECT_EQ(plan->Nr(fxaInlocuit), 1);
  EXPECT_TRUE(plan->AreOptionaleAplicate());
  // Sud matches no option row, so this plan reports none applied, whatever earlier plans did.
  plan = Importa(set("Sud", "S9", "6"));
  EXPECT_EQ(plan->Seturi[0].Actiune, fxaNou);
  EXPECT_FALSE(plan->AreOptionaleAplicate());

  // A table without one of the four key fields gives no option rows.
  TTabelMemorie faraSet;
  // The table lacks SetF. It gets one empty row so that the table is not empty.
  for (const auto* camp : {u"Deschidere", u"FU", u"Marca"}) faraSet.AdaugaCamp(camp, ftWideString, 60);
  faraSet.Append();
  faraSet.Post();
  ctx.OptionaleFerArt = &faraSet;
  plan = Importa(set("Nord", "S3", "6"));
  EXPECT_FALSE(plan->Seturi[0].swCuOptionale);
}

// A host's stored set whose key holds a tab or a carriage return is found through the tolerant key.
TEST_F(SetsImport, StoredKeysFoundThroughTheirTolerantForm) {
  // Each case has a brand and set name as stored, with a tab or CR inside, the spelling the file
  // uses, and the warning that reports the match.
  struct Caz {
    std::u16string marcaStocata, setStocat;
    std::string marca, set;
    std::string cititCa;
  };
  const Caz cazuri[] = {
      {u"Nord", u"S\t1", "Nord", "S 1", "W [Nord|S 1] was read as [Nord|S\\t1]"},
      {u"Nord", u"S\r1", "Nord", "S1", "W [Nord|S1] was read as [Nord|S\\r1]"},
      {u"Nord\tVest", u"S1", "Nord Vest", "S1", "W [Nord Vest|S1] was read as [Nord\\tVest|S1]"},
  };
  for (const auto& c : cazuri) {
    SCOPED_TRACE(c.cititCa);
    tabel = TabelSeturi();
    // Writes one stored row under opening OBX and destination Fereastra. Row 1 is the XY row with
    // its sizes, and the other rows get a quantity of 1.
    const auto stocheaza = [&](const std::u16string& marca, const std::u16string& set, std::int64_t nr,
                               const char16_t* cod) {
      tabel->Append();
      tabel->SeteazaValoare(u"Deschidere", u"OBX");
      tabel->SeteazaValoare(u"FU", u"Fereastra");
      tabel->SeteazaValoare(u"Marca", marca);
      tabel->SeteazaValoare(u"SetF", set);
      tabel->SeteazaValoare(u"NrCrt", nr);
      tabel->SeteazaValoare(u"Cod_Mag", std::u16string(cod));
      if (nr == 1) {
        tabel->SeteazaValoare(u"MaxX", std::int64_t{1600});
        tabel->SeteazaValoare(u"MaxY", std::int64_t{2400});
      } else {
        tabel->SeteazaValoare(u"Cant", 1.0);
      }
      tabel->Post();
    };
    // The matched set has rows XY and H1. A second set, S2, must remain untouched.
    stocheaza(c.marcaStocata, c.setStocat, 1, u"XY");
    stocheaza(c.marcaStocata, c.setStocat, 2, u"H1");
    stocheaza(u"Nord", u"S2", 1, u"XY");

    // The file's set keeps XY and has H2 in place of H1, so one row is removed, one is added and
    // none is changed.
    auto plan = Importa("<Set Opening=\"TTX\" WD=\"Window\" Mark=\"" + c.marca + "\" HardwareSet=\"" + c.set + "\">" +
                        kXY + "<SetRecord ItemNo=\"2\" Code=\"H2\" Qty=\"1\"/></Set>");
    EXPECT_EQ(Texte(*plan), (std::vector<std::string>{
                                c.cititCa,
                                "W The existing set is replaced: 1 rows removed, 1 added, 0 changed",
                            }));
    ASSERT_EQ(plan->Seturi.size(), 1u);
    const TFerXmlSetRezumat& s = plan->Seturi[0];
    EXPECT_EQ(s.Actiune, fxaInlocuit);
    // The summary carries the key as stored, not as the file wrote it, so the host sees the
    // table's spelling.
    EXPECT_EQ(s.Marca, c.marcaStocata);  // the stored spelling
    EXPECT_EQ(s.SetF, c.setStocat);
    EXPECT_EQ(plan->Probleme[1].Detalii,
              (std::vector<std::u16string>{u"- ItemNo=2 Code=\"H1\"", u"+ ItemNo=2 Code=\"H2\""}));

    // The old rows are replaced under the stored key; the other set stays.
    std::vector<std::u16string> randuri;
    // Lists the table's rows by brand, set and code. The sort makes the check ignore row order.
    for (tabel->First(); !tabel->Eof(); tabel->Next())
      randuri.push_back(TextCamp(tabel->Valoare(u"Marca")) + u"|" + TextCamp(tabel->Valoare(u"SetF")) + u"|" +
                        TextCamp(tabel->Valoare(u"Cod_Mag")));
    std::sort(randuri.begin(), randuri.end());
    const std::u16string cheie = c.marcaStocata + u"|" + c.setStocat + u"|";
    std::vector<std::u16string> asteptate = {cheie + u"H2", cheie + u"XY", u"Nord|S2|XY"};
    std::sort(asteptate.begin(), asteptate.end());
    EXPECT_EQ(randuri, asteptate);

    // The same file again: unchanged, and still read through the tolerant key.
    plan = Importa("<Set Opening=\"TTX\" WD=\"Window\" Mark=\"" + c.marca + "\" HardwareSet=\"" + c.set + "\">" +
                   kXY + "<SetRecord ItemNo=\"2\" Code=\"H2\" Qty=\"1\"/></Set>");
    EXPECT_EQ(plan->Seturi[0].Actiune, fxaNeschimbat);
    EXPECT_EQ(Texte(*plan), std::vector<std::string>{c.cititCa});
  }
}

// Two stored sets whose keys differ only in what their tolerant form removes share an ambiguous
// tolerant key, which matches no set of the file.
TEST_F(SetsImport, AnAmbiguousTolerantKeyMatchesNoStoredSet) {
  // Two stored sets whose names differ only by a CR. As the other cases show, the CR is dropped by
  // the tolerant form and the tab reads as a space, so both share one tolerant key.
  for (const auto* set : {u"S\t1", u"S\r\t1"}) {
    tabel->Append();
    tabel->SeteazaValoare(u"Deschidere", u"OBX");
    tabel->SeteazaValoare(u"FU", u"Fereastra");
    tabel->SeteazaValoare(u"Marca", u"Nord");
    tabel->SeteazaValoare(u"SetF", std::u16string(set));
    tabel->SeteazaValoare(u"NrCrt", std::int64_t{1});
    tabel->SeteazaValoare(u"Cod_Mag", u"XY");
    tabel->Post();
  }
  // With two stored candidates, none is matched. The set is written as new under the file's own
  // spelling, and no "read as" warning is given.
  auto plan = Importa("<Set Opening=\"TTX\" WD=\"Window\" Mark=\"Nord\" HardwareSet=\"S 1\">" + kXY + "</Set>");
  EXPECT_EQ(plan->Seturi[0].Actiune, fxaNou);
  EXPECT_EQ(plan->Seturi[0].SetF, u"S 1");
  EXPECT_EQ(Texte(*plan), std::vector<std::string>{});
  EXPECT_EQ(tabel->NrInregistrari(), 3);
}

// A key kept with blanks at its ends finds its stored rows again.
TEST_F(SetsImport, KeysWithBlanksAtTheirEnds) {
  // The trailing space of HardwareSet is kept in the key, on write and on lookup.
  const std::string set = "<Set Opening=\"TTX\" WD=\"Window\" Mark=\"Nord\" HardwareSet=\"S1 \">" + kXY +
                          "<SetRecord ItemNo=\"2\" Code=\"H1\" Qty=\"1\"/></Set>";
  auto plan = Importa(set);
  EXPECT_EQ(plan->Seturi[0].Actiune, fxaNou);
  EXPECT_EQ(plan->Seturi[0].SetF, u"S1 ");
  plan = Importa(set);
  EXPECT_EQ(plan->Seturi[0].Actiune, fxaNeschimbat);
  // The same key with only the XY row replaces the two stored rows, which leaves one row in the
  // table.
  plan = Importa("<Set Opening=\"TTX\" WD=\"Window\" Mark=\"Nord\" HardwareSet=\"S1 \">" + kXY + "</Set>");
  EXPECT_EQ(plan->Seturi[0].Actiune, fxaInlocuit);
  EXPECT_EQ(tabel->NrInregistrari(), 1);
}

TEST_F(SetsImport, InvisibleBrands) {
  TTabelMemorie furnizori;
  furnizori.AdaugaCamp(u"Marca", ftWideString, 30);
  furnizori.AdaugaCamp(u"Vizibil", ftString, 1);
  // Nord has an empty Vizibil and Sud has X. Only Nord is warned.
  for (const auto& [marca, vizibil] : {std::pair{u"Nord", u""}, std::pair{u"Sud", u"X"}}) {
    furnizori.Append();
    furnizori.SeteazaValoare(u"Marca", std::u16string(marca));
    furnizori.SeteazaValoare(u"Vizibil", std::u16string(vizibil));
    furnizori.Post();
  }
  ctx.Furnizori = &furnizori;
  // NumeFurnizori is the file name quoted in the warning.
  ctx.NumeFurnizori = u"Furnizori.cds";
  const std::string fisier = "<Set Opening=\"TTX\" WD=\"Window\" Mark=\"Nord\" HardwareSet=\"A\">" + kXY + "</Set>" +
                             "<Set Opening=\"TTX\" WD=\"Window\" Mark=\"Sud\" HardwareSet=\"A\">" + kXY + "</Set>";
  auto plan = Importa(fisier);
  EXPECT_EQ(Texte(*plan),
            std::vector<std::string>{"W Mark=\"Nord\" has no effect in Kavelo (Furnizori.cds: Vizibil=\"\")"});
  // The problem names the Mark attribute and its value, so a host can point at it.
  EXPECT_EQ(plan->Probleme[0].Atribut, u"Mark");
  EXPECT_EQ(plan->Probleme[0].Valoare, u"Nord");
  // Both brands exist in the suppliers table, so neither is new, even though Nord is not visible.
  EXPECT_TRUE(plan->MarciNoi.empty());
  // An unchanged set is not checked again.
  plan = Importa(fisier);
  EXPECT_EQ(plan->Nr(fxaNeschimbat), 2);
  EXPECT_EQ(Texte(*plan), std::vector<std::string>{});
}

// A file rewritten between the two reads ends with the fatal problem of a
// changed file, whatever the second read meets at the place of a unit.
TEST_F(SetsImport, AFileThatChangesBetweenTheReadsIsFatal) {
  // The first read sees one valid set. The second read sees one of three other contents: an extra
  // empty Set, a non-Set element, or no units at all.
  const std::string kSet = "<Set Opening=\"OB\" WD=\"Window\" Mark=\"M\" HardwareSet=\"S\">" + kXY + "</Set>";
  const std::string kBaza = "<Base FormatVersion=\"2\" Content=\"HardwareSets\">";
  for (const std::string& aDoua : {kSet + "<Set/>", std::string("<Record/>"), std::string()}) {
    // Serves the first content on the first read and the second content on each later read.
    FluxSchimbator in(kBaza + kSet + "</Base>", kBaza + aDoua + "</Base>");
    auto plan = FerXmlImportaSeturi(in, ctx, *tabel, nullptr);
    ASSERT_GT(plan->Probleme.Count(), 0) << aDoua;
    // Whatever the second read meets, the last problem is the fatal changed-file one.
    const TFerXmlProblema& ultima = plan->Probleme.Lista().back();
    EXPECT_EQ(ultima.Severitate, fxvFatal) << aDoua;
    EXPECT_EQ(ultima.Mesaj, fxmFisierModificat) << aDoua;
  }
}

}  // namespace
}  // namespace kavelo
