/*
 * Exercises the import of hardware article files, from reading records into a plan to writing that
 * plan into an article table. Each test feeds XML through a MemoryInputStream to ImportaArticole,
 * with ctx.Articole naming the table whose stored articles the import compares against. It then
 * checks the plan's actions, counts and problem texts, which Texte renders in English. Plans are
 * written either whole by AplicaPlanArticole or entry by entry through a TFerXmlScriereCatalog
 * passed to the import, whose Incheie must run last to add its refusals and totals. Tests that
 * point ctx.Articole at a local table must keep that table alive through every import that uses
 * ctx.
 */
#include "import/articles_import.h"

#include <gtest/gtest.h>

#include "import/articles_table.h"
#include "import/test_catalog.h"
#include "import/test_messages.h"
#include "platform/test_streams.h"
#include "platform/utf.h"

namespace kavelo {
namespace {

// Fixture shared by all tests: one in-memory article table from TabelArticole, the import context
// pointing at it, and the English catalog used to render problems.
class ArticlesImport : public ::testing::Test {
 protected:
  // ctx.Articole is a raw pointer into tabel, so the fixture's table must outlive every import
  // made through ctx that still points at it.
  ArticlesImport() : tabel(TabelArticole()) {
    ctx.Articole = tabel.get();
    en = CatalogEnglez();
  }

  // Wraps the records in a Base root. The default attributes declare format version 2, while an
  // empty string gives a root with no attributes, which OldExportsAndFatalFiles uses to get an old
  // export.
  std::unique_ptr<TFerXmlPlanArticole> Importa(const std::string& records, const std::string& radacina =
                                                                            " FormatVersion=\"2\"") {
    MemoryInputStream in("<Base" + radacina + ">" + records + "</Base>");
    // No progress callback; only the first test checks progress.
    return ImportaArticole(in, ctx, nullptr);
  }

  // Imports and applies the file, so that its articles exist.
  void Stocheaza(const std::string& records) {
    // Planning runs against the table as it is now, so records already stored become replacements
    // or unchanged entries.
    auto plan = Importa(records);
    // Applies with swPastreaza false, so user-owned columns are overwritten too.
    AplicaPlanArticole(*plan, *tabel, false);
  }

  // Every problem as "severity kind: text", in list order.
  std::vector<std::string> Texte(const TFerXmlPlanArticole& plan) const { return LiniiProbleme(plan.Probleme, *en); }

  // Owns the table that ctx.Articole points at by default.
  std::unique_ptr<TTabelMemorie> tabel;
  TFerXmlContext ctx;
  std::unique_ptr<TKVTrsStringsV2> en;
};

// Two chart rows, KgPerMP 20 and 30, each with points 0 to 2; reused wherever a test needs a valid
// chart.
const std::string kDiagrama =
    "<WeightChart><WeightChartRecord KgPerMP=\"20\" X0=\"400\" Y0=\"400\" X1=\"1200\" Y1=\"1600\" X2=\"800\" "
    "Y2=\"900\"/><WeightChartRecord KgPerMP=\"30\" X0=\"400\" Y0=\"400\" X1=\"1000\" Y1=\"1400\" X2=\"700\" "
    "Y2=\"800\"/></WeightChart>";

TEST_F(ArticlesImport, NewArticlesArePlannedAndApplied) {
  // Starts below any progress value so that the first callback passes EXPECT_GT; each later value
  // must rise strictly, against a total of 1000.
  int ultim = -1;
  std::vector<int> progres;
  // A-1 has a colour and a chart; A-2 has neither, which the plan records as swFaraDiagrama.
  MemoryInputStream in(
      "<Base FormatVersion=\"2\" Generator=\"G\"><Record Code=\"A-1\" Description=\"Handle\" Price=\"12.5\" "
      "Currency=\"EUR\" MU=\"pcs\" ConsumptionCategory=\"C\" Colour=\"RAL 9016\">" + kDiagrama +
      "</Record><Record Code=\"A-2\" MU=\"pcs\" ConsumptionCategory=\"C\"/></Base>");
  auto plan = ImportaArticole(in, ctx, [&](std::int32_t v, std::int32_t total) {
    EXPECT_EQ(total, 1000);
    EXPECT_GT(v, ultim);
    ultim = v;
    progres.push_back(v);
  });
  EXPECT_EQ(Texte(*plan), std::vector<std::string>{});
  EXPECT_EQ(progres.back(), 1000);
  ASSERT_EQ(plan->Articole.size(), 2u);
  EXPECT_EQ(plan->Generator, u"G");
  EXPECT_EQ(plan->Versiune, 2);
  // Nr counts the entries listed in Articole whose action is fxaNou, since this plan lists its new
  // articles.
  EXPECT_EQ(plan->Nr(fxaNou), 2);
  EXPECT_TRUE(plan->Articole[0]->swDiagramaElement);
  EXPECT_TRUE(plan->Articole[1]->swFaraDiagrama);
  // The label gives the record's ordinal, a line:column position and its code.
  EXPECT_EQ(plan->Articole[0]->Eticheta, u"Record 1 (1:39) [Code=\"A-1\"]");

  const TFerXmlRezultatAplicare r = AplicaPlanArticole(*plan, *tabel, false);
  EXPECT_EQ(r.NrNoi, 2);
  // Only A-1 has a non-blank colour, so one new article counts as coloured.
  EXPECT_EQ(r.NrNoiCuCuloare, 1);
  ASSERT_TRUE(tabel->MergiLaSemn(tabel->Semn()));
  // Sorting by Cod_Mag lets CautaExact find the record by its code.
  tabel->OrdoneazaDupa(u"Cod_Mag");
  ASSERT_TRUE(tabel->CautaExact({std::u16string(u"A-1")}));
  EXPECT_EQ(std::get<double>(tabel->Valoare(u"Pret")), 12.5);
  EXPECT_FALSE(EsteNul(tabel->Valoare(u"DataModifPret")));  // a written price dates itself
  TTabelMemorie diagrama;
  // The chart is stored as the saved form of a separate table, loaded back here to count its rows
  // and fields.
  diagrama.Incarca(std::get<std::string>(tabel->Valoare(u"DiagramaGreutate")));
  EXPECT_EQ(diagrama.NrInregistrari(), 2);
  // 21 fields: KgPerMP plus X0..X9 and Y0..Y9 as DefinesteTabelDiagrama lays them out, even though
  // the file gave only points 0 to 2.
  EXPECT_EQ(diagrama.NrCampuri(), 21);
}

TEST_F(ArticlesImport, UnchangedArticlesAfterCanonicalTexts) {
  // Stores A with a line feed and a tab in Functions, drawing-type letter X and the standard
  // chart.
  Stocheaza("<Record Code=\"A\" Functions=\"a&#10;b\tc\" DrawingType1=\"X\" MU=\"pcs\" "
            "ConsumptionCategory=\"C\">" + kDiagrama + "</Record>");
  // Line breaks, tabs and checkbox letters written differently, chart rows in another order.
  const std::string reordonat =
      "<WeightChart><WeightChartRecord KgPerMP=\"30\" X0=\"400\" Y0=\"400\" X1=\"1000\" Y1=\"1400\" X2=\"700\" "
      "Y2=\"800\"/><WeightChartRecord KgPerMP=\"20\" X0=\"400\" Y0=\"400\" X1=\"1200\" Y1=\"1600\" X2=\"800\" "
      "Y2=\"900\"/></WeightChart>";
  // The same article written with CR LF and a space instead of the line feed and tab, and letter Y
  // instead of X; each value compares equal to the stored one once brought to its canonical text.
  auto plan = Importa("<Record Code=\"A\" Functions=\"a&#13;&#10;b c\" DrawingType1=\"Y\">" + reordonat +
                      "</Record>");
  // An existing article with no differing value and no chart change leaves no entry and only
  // counts as unchanged.
  EXPECT_EQ(plan->Articole.size(), 0u);
  EXPECT_EQ(plan->NrNeschimbate, 1);
  ASSERT_EQ(plan->Probleme.Count(), 1);  // the letter Y warns, and is read as the X stored
  // Problems raised while reading an article that turns out unchanged are marked so, here the
  // drawing-type warning.
  EXPECT_TRUE(plan->Probleme[0].swUnitateNeschimbata);

  // The chart attribute asks to remove the stored chart.
  plan = Importa("<Record Code=\"A\" WeightChart=\"\"/>");
  // The stored chart is not empty, so the empty attribute plans its removal and makes A a
  // replacement.
  ASSERT_EQ(plan->Articole.size(), 1u);
  EXPECT_TRUE(plan->Articole[0]->swStergeDiagrama);
  EXPECT_EQ(plan->Articole[0]->Actiune, fxaInlocuit);
  AplicaPlanArticole(*plan, *tabel, false);
  // Once the chart is removed there is nothing left to remove, so the same record now counts as
  // unchanged.
  plan = Importa("<Record Code=\"A\" WeightChart=\"\"/>");
  EXPECT_EQ(plan->NrNeschimbate, 1);
}

TEST_F(ArticlesImport, UserOwnedColumnsAreKeptOnRequest) {
  // A and B both store a DiscountPercent, the user-owned column; only A also has a price.
  Stocheaza("<Record Code=\"A\" DiscountPercent=\"5\" Price=\"1\"/><Record Code=\"B\" DiscountPercent=\"6\"/>");
  // Both change DiscountPercent, so both replaced entries list it among their user columns.
  auto plan = Importa("<Record Code=\"A\" DiscountPercent=\"7\" Price=\"2\"/><Record Code=\"B\" DiscountPercent=\"8\"/>");
  ASSERT_EQ(plan->Articole.size(), 2u);
  std::int32_t nr = 0;
  // Lists, in field order, each column with the number of replaced articles that would overwrite a
  // stored user value: here DiscountPercent for A and B.
  EXPECT_EQ(plan->TextColoaneUtilizator(nr), u"DiscountPercent (2)");
  EXPECT_EQ(nr, 2);
  // swPastreaza true skips the user columns when writing; B then has nothing to write, so its edit
  // is cancelled and counted unchanged.
  const TFerXmlRezultatAplicare r = AplicaPlanArticole(*plan, *tabel, true);
  EXPECT_EQ(r.NrModificate, 1);   // A: its price
  EXPECT_EQ(r.NrNeschimbate, 1);  // B: only a column the user keeps
  tabel->OrdoneazaDupa(u"Cod_Mag");
  ASSERT_TRUE(tabel->CautaExact({std::u16string(u"A")}));
  // The stored 5 survives although the file gave 7.
  EXPECT_EQ(std::get<double>(tabel->Valoare(u"ProcentRabat")), 5.0);
  EXPECT_EQ(std::get<double>(tabel->Valoare(u"Pret")), 2.0);
}

TEST_F(ArticlesImport, ApplyingRefusesCodesTheTableAlreadyHas) {
  // Planned while the table is still empty, so N is a new article.
  auto plan = Importa("<Record Code=\"N\"/>");
  // N is stored after planning, so the plan no longer matches the table.
  Stocheaza("<Record Code=\"N\"/>");
  // Applying finds N already in the table and refuses the new entry as a duplicate instead of
  // writing a second record.
  TFerXmlRezultatAplicare r = AplicaPlanArticole(*plan, *tabel, false);
  EXPECT_EQ(r.NrRefuzate, 1);
  EXPECT_EQ(plan->Probleme.Lista().back().Mesaj, fxmArticolDublu);

  // A replaced entry whose code is now on two records.
  TTabelMemorie fara;
  // DefinesteCampuri gives fara the article columns, and two records can still share a code here.
  DefinesteCampuri(fara, {fxeArticol});
  for (int i = 0; i < 2; ++i) {
    fara.Append();
    fara.SeteazaValoare(u"Cod_Mag", u"R");
    fara.Post();
  }
  // A hand-made replacement for R. Because R is on two records, its bookmark in the apply index is
  // 0, and a replacement with no bookmark is refused as an article that does not exist.
  TFerXmlArticolPlan e;
  e.Cod = u"R";
  e.Actiune = fxaInlocuit;
  plan->Articole.clear();
  plan->Articole.push_back(std::make_unique<TFerXmlArticolPlan>(e));
  r = AplicaPlanArticole(*plan, fara, false);
  EXPECT_EQ(plan->Probleme.Lista().back().Mesaj, fxmArticolInexistent);
}

// A table that keeps only some values (and of the chart only whether there
// is one) gets a plan without the others, save those that would fail to be
// written: the outcomes and problems are those of a table that keeps all.
// Here the description goes into a date field, which the import does not
// check and the writing refuses.
TEST_F(ArticlesImport, PlanForATableThatKeepsFewValues) {
  // Runs the same import and apply into a fresh table. With putine false the table keeps every
  // value; with putine true it keeps only codes and, for the chart, only whether there is one.
  // Returns the new and refused counts and fills texte with the problems.
  const auto importa = [&](bool putine, std::vector<std::string>& texte) {
    TTabelMemorie t;
    const auto model = TabelArticole();
    for (int i = 0; i < model->NrCampuri(); ++i) {
      const TDefinitieCamp& f = model->Camp(i);
      // Denumire, which Description fills, becomes a date-time field, so a text that is no date
      // fails only when written.
      t.AdaugaCamp(f.Nume, EgalFaraCaz(f.Nume, u"Denumire") ? ftDateTime : f.Tip, f.Marime);
    }
    t.IndexPrimarUnic(u"IndexPrimar", u"Cod_Mag");
    for (int i = 0; putine && i < t.NrCampuri(); ++i) {
      if (EgalFaraCaz(t.Camp(i).Nume, u"DiagramaGreutate")) t.PastreazaDoarPrezenta(i);
      else if (!EgalFaraCaz(t.Camp(i).Nume, u"Cod_Mag")) t.NuPastraValori(i);
    }
    // ctx.Articole points at this local table only while the lambda runs; the next call points it
    // at a new one.
    ctx.Articole = &t;
    // A and B differ in length, description and chart, so the one stored record shows which of its
    // values the table kept.
    auto plan = Importa("<Record Code=\"A\" Length=\"4\" Description=\"a\"/>"
                        "<Record Code=\"B\" Length=\"12\" Description=\"2\">" + kDiagrama + "</Record>");
    const TFerXmlRezultatAplicare r = AplicaPlanArticole(*plan, t, false);
    texte = Texte(*plan);
    EXPECT_TRUE(plan->Articole.empty());  // written entries leave the plan
    EXPECT_EQ(t.NrInregistrari(), 1);
    t.First();
    // With putine the Lungime value is not kept, so the stored length is null.
    EXPECT_EQ(EsteNul(t.Valoare(u"Lungime")), putine);
    // With putine the chart field keeps only presence, and the test expects its stored text to be
    // a single character then.
    EXPECT_EQ(std::get<std::string>(t.Valoare(u"DiagramaGreutate")).size() == 1, putine);
    return std::make_pair(r.NrNoi, r.NrRefuzate);
  };
  std::vector<std::string> toate, putine;
  const auto r1 = importa(false, toate);
  const auto r2 = importa(true, putine);
  EXPECT_EQ(r1, std::make_pair(1, 1));  // A: its description is no date, which only the writing finds
  EXPECT_EQ(r2, r1);
  // Both tables must produce the same problems, including the writing's refusal of A.
  EXPECT_EQ(putine, toate);
  ASSERT_FALSE(toate.empty());
  EXPECT_EQ(toate.back(), "E 'a' is not a valid floating point value");
}

// Written entry by entry while the file is read, into a table that keeps one
// record at a time, a plan gives the outcomes, the problems (in the same
// order) and the catalog that writing the whole plan gives: with articles the
// writing refuses (A, and C, whose code is repeated as well as B's), a
// colour, a chart and a code with a tab. As above, the description goes into
// a date field.
TEST_F(ArticlesImport, WritingWhileReadingGivesWhatTheWholePlanGives) {
  // Builds an article table like the fixture's, but with Denumire as a date-time field and a
  // unique primary index on Cod_Mag.
  const auto tabelCuData = [] {
    auto t = std::make_unique<TTabelMemorie>();
    const auto model = TabelArticole();
    for (int i = 0; i < model->NrCampuri(); ++i) {
      const TDefinitieCamp& f = model->Camp(i);
      t->AdaugaCamp(f.Nume, EgalFaraCaz(f.Nume, u"Denumire") ? ftDateTime : f.Tip, f.Marime);
    }
    t->IndexPrimarUnic(u"IndexPrimar", u"Cod_Mag");
    return t;
  };
  // A and C have descriptions that are no dates; B and C each appear twice; D has a colour and a
  // length; E's code holds a tab.
  const std::string fisier = "<Base FormatVersion=\"2\"><Record Code=\"A\" Description=\"a\"/>"
                             "<Record Code=\"B\" Description=\"2\" Colour=\"RAL 1\">" + kDiagrama + "</Record>"
                             "<Record Code=\"C\" Description=\"c\"/><Record Code=\"D\" Description=\"3\" "
                             "Colour=\"RAL 2\" Length=\"600\"/><Record Code=\"C\"/><Record Code=\"B\"/>"
                             "<Record Code=\"E&#9;1\" Description=\"4\"/></Base>";

  // Reference run: the whole plan applied at once into intreg, whose final records build the
  // reference catalog.
  const auto intreg = tabelCuData();
  ctx.Articole = intreg.get();
  MemoryInputStream in1(fisier);
  const auto plan = ImportaArticole(in1, ctx, nullptr);
  const TFerXmlRezultatAplicare r = AplicaPlanArticole(*plan, *intreg, false);
  const TFerXmlCatalog catalog(intreg.get());

  const auto unul = tabelCuData();
  ctx.Articole = unul.get();
  // The writer refuses a table that is not empty, and empties the table again after each entry.
  TFerXmlScriereCatalog scriere(*unul);
  MemoryInputStream in2(fisier);
  // With the writer passed, each planned entry is written as soon as it is planned instead of
  // waiting in Articole.
  const auto planScris = ImportaArticole(in2, ctx, nullptr, false, &scriere);
  EXPECT_TRUE(planScris->Articole.empty());
  // Goleste runs after every entry, so no record stays and only the catalog remembers what was
  // written.
  EXPECT_TRUE(unul->Gol());
  // Incheie appends the writing's refusals to the plan's problems and adds the import's unchanged
  // and refused counts to the writer's own.
  const TFerXmlRezultatAplicare rScris = scriere.Incheie(*planScris);

  EXPECT_EQ(Texte(*planScris), Texte(*plan));
  EXPECT_EQ(std::vector({rScris.NrNoi, rScris.NrModificate, rScris.NrNeschimbate, rScris.NrRefuzate, rScris.NrNoiCuCuloare}),
            std::vector({r.NrNoi, r.NrModificate, r.NrNeschimbate, r.NrRefuzate, r.NrNoiCuCuloare}));
  EXPECT_EQ(std::vector({r.NrNoi, r.NrRefuzate, r.NrNoiCuCuloare}), std::vector({2, 5, 1}));  // D, E; A, B, C
  ASSERT_NE(scriere.Catalog, nullptr);
  // Both catalogs must answer alike for these codes, which include letter-case and tab variants of
  // the written ones.
  ExpectCataloageLaFel(*scriere.Catalog, catalog, {u"A", u"B", u"C", u"D", u"d", u"E 1", u"E\t1", u"e\t1"});
  TFerXmlArticolCatalog d;
  bool t = false;
  // B was written first and later refused as repeated, so it must not remain in the catalog.
  EXPECT_FALSE(scriere.Catalog->Cauta(u"B", d, t));
  ASSERT_TRUE(scriere.Catalog->Cauta(u"D", d, t));
  EXPECT_EQ(d.Lungime, 600.0);

  // Articles the import refuses after they were written (A refused by the
  // writing, D written) leave again: no problem of the writing, no article.
  const auto altul = tabelCuData();
  ctx.Articole = altul.get();
  TFerXmlScriereCatalog retrase(*altul);
  // A is refused by the writing, since its description is no date, and D is written; both are then
  // withdrawn as if the import had refused them.
  MemoryInputStream in3("<Base FormatVersion=\"2\"><Record Code=\"A\" Description=\"a\"/>"
                        "<Record Code=\"D\" Description=\"3\" Colour=\"RAL 2\"/></Base>");
  const auto planRetras = ImportaArticole(in3, ctx, nullptr, false, &retrase);
  const std::vector<std::string> importului = Texte(*planRetras);
  // Ordinal 1 is A, found among the writing's refusals: it is marked withdrawn and no longer
  // counted, so Incheie adds no problem for it.
  retrase.Retrage(1);
  // Ordinal 2 is D, a written article: the new count, the coloured count and its catalog entry are
  // taken back.
  retrase.Retrage(2);
  // A second withdrawal of the same ordinal finds it already withdrawn and changes nothing.
  retrase.Retrage(2);
  const TFerXmlRezultatAplicare rRetras = retrase.Incheie(*planRetras);
  EXPECT_EQ(Texte(*planRetras), importului);
  EXPECT_EQ(std::vector({rRetras.NrNoi, rRetras.NrRefuzate, rRetras.NrNoiCuCuloare}), std::vector({0, 0, 0}));
  EXPECT_EQ(retrase.Catalog->NrArticole(), 0u);
  EXPECT_FALSE(retrase.Catalog->Cauta(u"D", d, t));
  // A withdrawn article is not offered as a suggestion either.
  EXPECT_EQ(retrase.Catalog->Sugestie(u"d"), u"");
}

TEST_F(ArticlesImport, IdentificationOfCodes) {
  // Stored codes with a space and with mixed case, for the import to match against.
  Stocheaza("<Record Code=\"X Y\"/><Record Code=\"Lower\"/>");
  // X<tab>Y matches the stored X Y; lower differs from Lower only in case and stays a new article;
  // xy is refused; D repeats.
  auto plan = Importa(
      "<Record Code=\"X&#9;Y\"/><Record Code=\"lower\"/><Record Code=\"xy\"/><Record Code=\"D\"/><Record Code=\"D\"/>");
  EXPECT_EQ(Texte(*plan),
            (std::vector<std::string>{
                "W Code=\"X\\tY\" has leading or trailing spaces, a tab or a line break; the value was kept exactly as "
                "written",
                "W Code=\"X\\tY\" was read as Code=\"X Y\"",
                "W Code=\"lower\" does not exist in ArticoleFeronerie.cds. Did you mean \"Lower\"?",
                "W ConsumptionCategory is missing",
                "W MU is missing",
                "E Code=\"xy\": \"xy\" is not allowed here",
                "E Code=\"D\": appears 2 times in the file",
                "E Code=\"D\": appears 2 times in the file",
            }));
  // The problem of the first D points to the other occurrence, record 5.
  EXPECT_EQ(plan->Probleme[6].Detalii, std::vector<std::u16string>{u"Record 5 (1:107)"});
  // Nr returns NrRefuzate for refused actions: xy and both D records.
  EXPECT_EQ(plan->Nr(fxaRefuzat), 3);
  EXPECT_EQ(plan->NrNeschimbate, 1);  // X<tab>Y is the stored X Y, and changes nothing
  ASSERT_EQ(plan->Articole.size(), 1u);
  EXPECT_EQ(plan->Articole[0]->Cod, u"lower");

  // Two codes that map to one stored article: the later refuses the earlier too.
  plan = Importa("<Record Code=\"X&#9;Y\" Price=\"1\"/><Record Code=\"X Y\" Price=\"2\"/>");
  EXPECT_EQ(plan->Articole.size(), 0u);
  EXPECT_EQ(plan->NrRefuzate, 2);
}

TEST_F(ArticlesImport, WeightChartChecks) {
  // Covers an unknown attribute on WeightChart, a row with point 1 missing and a point 10, a
  // second row repeating KgPerMP 20, and the WeightChart attribute given beside the element.
  auto plan = Importa(
      "<Record Code=\"A\" WeightChart=\"\"><WeightChart a=\"1\">"
      "<WeightChartRecord KgPerMP=\"20\" X0=\"1\" Y0=\"1\" X2=\"2\" Y2=\"2\" X3=\"3\" X10=\"5\"/>"
      "<WeightChartRecord KgPerMP=\"20\" X0=\"1\" Y0=\"1\" X1=\"2\" Y1=\"2\"/>"
      "</WeightChart></Record>");
  EXPECT_EQ(Texte(*plan),
            (std::vector<std::string>{
                "E WeightChart (1:57): a=\"1\": a is not allowed here. Did you mean \"<WeightChartRecord>\"?",
                "E WeightChart (1:57) / WeightChartRecord 1 (1:76) KgPerMP=20: X10=\"5\": X10 is not allowed here",
                "E WeightChart (1:57) / WeightChartRecord 1 (1:76) KgPerMP=20: X1 is missing",
                "E WeightChart (1:57) / WeightChartRecord 1 (1:76) KgPerMP=20: Y3 is missing",
                "W WeightChart (1:57) / WeightChartRecord 1 (1:76) KgPerMP=20: <WeightChartRecord> has no effect in "
                "Kavelo (KgPerMP=20; X0=1; Y0=1; X2=2; Y2=2)",
                "W WeightChart (1:57) / WeightChartRecord 2 (1:152) KgPerMP=20: <WeightChartRecord> has no effect in "
                "Kavelo (KgPerMP=20; X0=1; Y0=1; X1=2; Y1=2)",
                "E WeightChart (1:57): KgPerMP=\"20\": appears 2 times in the file",
                "W WeightChart=\"\" has no effect in Kavelo (<WeightChart>)",
            }));
  // An empty WeightChart element is an error, not a request to remove the chart.
  plan = Importa("<Record Code=\"A\"><WeightChart/></Record>");
  EXPECT_EQ(Texte(*plan), std::vector<std::string>{"E WeightChart (1:42): <WeightChartRecord> is missing"});
}

// Points beyond the chart's among other unknown attributes: each is not
// allowed here, after the others' problems, in the order of the attributes.
TEST_F(ArticlesImport, WeightChartPointsBeyondAmongOtherAttributes) {
  // Y12, X10 and X010 look like chart points beyond the last one, while Q and Z10 match nothing.
  // X9 is a valid point and draws no problem, and X2 is reported missing after the five attribute
  // problems.
  const auto plan = Importa(
      "<Record Code=\"A\"><WeightChart><WeightChartRecord KgPerMP=\"20\" X0=\"1\" Y0=\"1\" X1=\"2\" Y1=\"2\" "
      "Y12=\"3\" Q=\"1\" X10=\"5\" X9=\"4\" X010=\"6\" Z10=\"7\"/></WeightChart></Record>");
  const std::string rand = "E WeightChart (1:42) / WeightChartRecord 1 (1:55) KgPerMP=20: ";
  const std::vector<std::string> texte = Texte(*plan);
  // Keeps begin() + 5 within texte before the slice is taken.
  ASSERT_GE(texte.size(), 5U);
  EXPECT_EQ(std::vector<std::string>(texte.begin(), texte.begin() + 5),
            (std::vector<std::string>{
                rand + "Q=\"1\": attribute Q matches no column of this database",
                rand + "Z10=\"7\": attribute Z10 matches no column of this database",
                rand + "Y12=\"3\": Y12 is not allowed here",
                rand + "X10=\"5\": X10 is not allowed here",
                rand + "X010=\"6\": X010 is not allowed here",
            }));
  EXPECT_EQ(texte[5], rand + "X2 is missing");
}

TEST_F(ArticlesImport, ArticleRules) {
  // A host whose codes are wider than its sets tables'.
  TTabelMemorie lat;
  // The callback widens Code and OldCode to 40 characters and keeps every column.
  DefinesteCampuri(lat, {fxeArticol}, [](const TFerXmlColoana& c, TTipCamp&, int& marime) {
    if (c.NumeXML == u"Code" || c.NumeXML == u"OldCode") marime = 40;
    return true;
  });
  ctx.Articole = &lat;
  // One known colour and two units, so that differently cased values draw suggestions.
  ctx.CuloriFeronerie = {u"RAL 9016"};
  ctx.Vocabulare[fxvbUM] = {u"pcs", u"m"};
  // The sets table holds codes of 20 characters, narrower than this table's 40, so the
  // 25-character code is checked against the sets table.
  ctx.LatimeCodSeturi = [] { return TFerXmlLatimeCod{20, u"SeturiFeronerie.cds"}; };
  // The first record tests width, case, rabbet, cam-lock and trailing-space rules; G is a group
  // whose Functions lines name member codes.
  auto plan = Importa(
      "<Record Code=\"ABCDEFGHIJKLMNOPQRSTUVWXY\" Price=\"12.5\" MU=\"PCS\" Colour=\"ral 9016\" "
      "OldCode=\"ABCDEFGHIJKLMNOPQRSTUVWXY\" MinRabbet=\"12\" MaxRabbet=\"8\" ConsumptionCategory=\"C\" "
      "CamLockDimensions1=\"1&#10;12,5\" AcceptedSashes=\"S1 \"/>"
      "<Record Code=\"G\" Use=\"!GROUP\" MU=\"m\" ConsumptionCategory=\"C\" Functions=\"ABCDEFGHIJKLMNOPQRSTUVWXY&#10;"
      "// note&#10;f(x)&#10;Q1\"/>");
  EXPECT_EQ(Texte(*plan),
            (std::vector<std::string>{
                "W AcceptedSashes=\"S1 \" has leading or trailing spaces, a tab or a line break; the value was kept "
                "exactly as written",
                "W The cam lock dimension 2 at the piece ABCDEFGHIJKLMNOPQRSTUVWXY is not a number",
                "W Colour=\"ral 9016\" does not exist in *Culori.cds. Did you mean \"RAL 9016\"?",
                "W MU=\"PCS\" does not exist in (pcs, m). Did you mean \"pcs\"?",
                "W Currency is missing",
                "W Code=\"ABCDEFGHIJKLMNOPQRSTUVWXY\": it has 25 characters and this database's column holds at most "
                "20",
                "W OldCode has no effect in Kavelo (OldCode=ABCDEFGHIJKLMNOPQRSTUVWXY; "
                "Code=\"ABCDEFGHIJKLMNOPQRSTUVWXY\")",
                "W MinRabbet has no effect in Kavelo (MinRabbet=12; MaxRabbet=8)",
                "W The hardware article with the code 'Q1' does not exist in the hardware articles table",
            }));
  // The width warning names the table whose column is too narrow.
  EXPECT_EQ(plan->Probleme[5].Detalii, std::vector<std::u16string>{u"SeturiFeronerie.cds"});
}

// The rules that read the host: its stored articles, vocabularies and code widths.
TEST_F(ArticlesImport, ArticleRulesAgainstTheHost) {
  // Cam-lock codes are held to 30 characters; these two lengths sit on either side of that limit.
  const std::string cod30(30, 'K'), cod31(31, 'K');
  // Values that keep a new article free of missing-MU and missing-ConsumptionCategory warnings.
  const std::string nou = " MU=\"pcs\" ConsumptionCategory=\"C\"";
  struct Caz {
    const char* nume;
    std::string records;
    std::vector<std::string> texte;
    // Checked only when not empty.
    std::vector<std::u16string> detalii = {};  // of the last problem, when given
  };
  const Caz cazuri[] = {
      {"brand against the stored article", "<Record Code=\"A\" Mark=\"Sud\"/>",
       {"W Mark=\"Sud\" differs from the article's value (\"Nord\")"}},
      {"brand written as stored", "<Record Code=\"A\" Mark=\"Nord\" Price=\"2\"/>", {}},
      {"brand compared without its tabs and line ends", "<Record Code=\"T\" Mark=\"Nord Vest\" Price=\"2\"/>", {}},
      {"no stored brand", "<Record Code=\"B\" Mark=\"Sud\"/>", {}},
      {"a new article has no stored brand", "<Record Code=\"N\" Mark=\"Sud\"" + nou + "/>", {}},
      {"currency 0 is accepted unlisted", "<Record Code=\"N\" Price=\"5\" Currency=\"0\"" + nou + "/>", {}},
      {"currency in another letter case", "<Record Code=\"N\" Price=\"5\" Currency=\"eur\"" + nou + "/>",
       {"W Currency=\"eur\" does not exist in Valuta.cds. Did you mean \"EUR\"?"}},
      {"currency not listed", "<Record Code=\"N\" Price=\"5\" Currency=\"USD\"" + nou + "/>",
       {"W Currency=\"USD\" does not exist in Valuta.cds"}},
      {"a cam-lock code over 30 characters", "<Record Code=\"" + cod31 + "\" FittingType=\"CamLock\"" + nou + "/>",
       {"W Code=\"" + cod31 + "\": it has 31 characters and this database's column holds at most 30"},
       {u"<CamLocksRecord> Code"}},
      {"a cam-lock code of 30 characters", "<Record Code=\"" + cod30 + "\" FittingType=\"CamLock\"" + nou + "/>", {}},
      {"a long code that is not a cam lock", "<Record Code=\"" + cod31 + "\" FittingType=\"Handle\"" + nou + "/>",
       {}},
      {"group members against the stored codes",
       "<Record Code=\"G\" Use=\"!GROUP\"" + nou +
           " Functions=\"X&#9;Y&#10;lower&#10;X Y&#10;P Q&#10;N1&#10;Q9\"/><Record Code=\"N1\"" + nou + "/>",
       {"W The hardware article with the code 'X\tY' does not exist in the hardware articles table. Did you mean "
        "\"X Y\"?",
        "W The hardware article with the code 'lower' does not exist in the hardware articles table. Did you mean "
        "\"Lower\"?",
        // P<tab>Q and P<cr><tab>Q share the tolerant form of P Q, and neither folds to it
        "W The hardware article with the code 'P Q' does not exist in the hardware articles table",
        "W The hardware article with the code 'Q9' does not exist in the hardware articles table"}},
  };
  for (const auto& c : cazuri) {
    SCOPED_TRACE(c.nume);
    // Each case gets a fresh table with 40-character codes, so the cam-lock limit of 30 is the one
    // reached rather than the column's own width.
    TTabelMemorie lat;
    DefinesteCampuri(lat, {fxeArticol}, [](const TFerXmlColoana& col, TTipCamp&, int& marime) {
      if (col.NumeXML == u"Code") marime = 40;
      return true;
    });
    // Stored articles: A with brand Nord and T with a tab in its brand, plus codes with a space,
    // mixed case, a tab, and a CR followed by a tab; the rest have no brand.
    for (const auto& [cod, marca] : {std::pair{u"A", u"Nord"}, std::pair{u"B", u""}, std::pair{u"T", u"Nord\tVest"},
                                     std::pair{u"X Y", u""}, std::pair{u"Lower", u""}, std::pair{u"P\tQ", u""},
                                     std::pair{u"P\r\tQ", u""}}) {
      lat.Append();
      lat.SeteazaValoare(u"Cod_Mag", std::u16string(cod));
      // An empty brand leaves the field unset instead of storing an empty text.
      if (*marca != u'\0') lat.SeteazaValoare(u"Marca", std::u16string(marca));
      lat.Post();
    }
    ctx.Articole = &lat;
    ctx.Vocabulare[fxvbValuta] = {u"EUR"};
    const auto plan = Importa(c.records);
    EXPECT_EQ(Texte(*plan), c.texte);
    if (!c.detalii.empty()) {
      ASSERT_FALSE(plan->Probleme.Lista().empty());
      EXPECT_EQ(plan->Probleme.Lista().back().Detalii, c.detalii);
    }
  }
}

TEST_F(ArticlesImport, OldExportsAndFatalFiles) {
  // With no FormatVersion on the root the file counts as an old export; A names its chart by the
  // stored column name DiagramaGreutate.
  auto plan = Importa("<Record Code=\"A\" DiagramaGreutate=\"\"/><Record Code=\"B\"/><Record Code=\"C\"/>", "");
  ASSERT_FALSE(plan->Probleme.Lista().empty());
  const TFerXmlProblema& ultima = plan->Probleme.Lista().back();
  EXPECT_EQ(ultima.Mesaj, fxmExportVechi);
  EXPECT_EQ(ultima.Detalii, (std::vector<std::u16string>{u"Code=\"B\"", u"Code=\"C\""}));

  // A file declaring other content is fatal and plans nothing.
  plan = Importa("", " Content=\"HardwareSets\"");
  EXPECT_TRUE(plan->Probleme.AreFatala());
  EXPECT_TRUE(plan->Articole.empty());

  // A context with no article table makes the import throw instead of reporting a problem.
  TFerXmlContext fara;
  MemoryInputStream in("<Base><Record Code=\"A\"/></Base>");
  EXPECT_THROW(ImportaArticole(in, fara, nullptr), Exceptie);
}

// A file rewritten between the two reads ends with the fatal problem of a
// changed file, whatever the second read meets at the place of a unit.
TEST_F(ArticlesImport, AFileThatChangesBetweenTheReadsIsFatal) {
  const std::string kRecord = "<Record Code=\"A-1\" MU=\"pcs\" ConsumptionCategory=\"C\"/>";
  const std::string kBaza = "<Base FormatVersion=\"2\" Content=\"HardwareArticles\">";
  // The second read meets, in turn, an extra record, an unknown element, and one record fewer than
  // the first read.
  for (const std::string& aDoua : {kRecord + kRecord + "<Record Code=\"A-3\"/>", kRecord + "<Foo/>", kRecord}) {
    // Built from the text of the first read and the text of the second.
    FluxSchimbator in(kBaza + kRecord + kRecord + "</Base>", kBaza + aDoua + "</Base>");
    auto plan = ImportaArticole(in, ctx, nullptr);
    ASSERT_GT(plan->Probleme.Count(), 0) << aDoua;
    const TFerXmlProblema& ultima = plan->Probleme.Lista().back();
    EXPECT_EQ(ultima.Severitate, fxvFatal) << aDoua;
    EXPECT_EQ(ultima.Mesaj, fxmFisierModificat) << aDoua;
    EXPECT_EQ(Texte(*plan).back(),
              "F Unknown file or incompatible version !\nThe file changed while it was being checked; check it again "
              "when it is no longer being written.")
        << aDoua;
  }
}

}  // namespace
}  // namespace kavelo
