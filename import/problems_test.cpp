/*
 * Tests the problem list and the text helpers built on it. Each test gets a fresh list and an
 * English catalogue from the fixture. The list tests add, extract, replace and thin out problems,
 * then check that the fatal count, the refused units and every stored field follow each change.
 * The rest check unit labels, the other-occurrence lines, how values are shown, how templates are
 * filled and how messages are worded with their suggestions.
 */
#include "import/problems.h"

#include <gtest/gtest.h>

#include "import/test_messages.h"

namespace kavelo {
namespace {

class Problems : public ::testing::Test {
 protected:
  Problems() {
    en = CatalogEnglez();
  }
  std::unique_ptr<TKVTrsStringsV2> en;
  TFerXmlProbleme lista;

  // Records a missing-item problem of severity s for unit ordin, with empty label and path and one
  // parameter, and returns its index.
  std::int32_t Adauga(TFerXmlSeveritate s, std::int32_t ordin) {
    return lista.Adauga(ModelProblema(ordin, u"", u""), s, fxmLipseste, u"", u"", {u"x"}, u"");
  }
};

// A warning on unit 5 and an error on unit 0 refuse no unit; only the errors on units 5 and 9
// count, giving two refused units.
TEST_F(Problems, CountsFatalsAndRefusedUnits) {
  Adauga(fxvAvertizare, 5);
  Adauga(fxvEroare, 0);
  EXPECT_EQ(lista.NrUnitatiRefuzate(), 0);
  EXPECT_FALSE(lista.AreFatala());
  for (int i = 0; i < 3; ++i) Adauga(fxvEroare, 5);
  const std::int32_t singura = Adauga(fxvEroare, 9);
  EXPECT_EQ(lista.NrUnitatiRefuzate(), 2);
  EXPECT_TRUE(lista.UnitateRefuzata(5));
  // Deleting the only error of unit 9 removes that unit from the refused ones, not just lowers its
  // count.
  lista.Delete(singura);
  EXPECT_FALSE(lista.UnitateRefuzata(9));
  EXPECT_EQ(lista.NrUnitatiRefuzate(), 1);

  // With no fatal problem, PrimaFatala returns false and p keeps its defaults.
  TFerXmlProblema p;
  EXPECT_FALSE(lista.PrimaFatala(p));
  EXPECT_EQ(p.Severitate, fxvFatal);
  EXPECT_TRUE(p.Parametri.empty());
  lista.Adauga(ModelProblema(0, u"", u"first"), fxvFatal, fxmFisierIncompatibil, u"", u"", {}, u"");
  lista.Adauga(ModelProblema(0, u"", u"second"), fxvFatal, fxmFisierIncompatibil, u"", u"", {}, u"");
  EXPECT_EQ(lista.NrFatale(), 2);
  ASSERT_TRUE(lista.PrimaFatala(p));
  EXPECT_EQ(p.Cale, u"first");
  // The two fatals were added last, so Count() - 2 is "first"; extracting it lowers the fatal
  // count from 2 to 1.
  const TFerXmlProblema scos = lista.Extract(lista.Count() - 2);
  EXPECT_EQ(scos.Cale, u"first");
  EXPECT_EQ(lista.NrFatale(), 1);

  // Dropping problems in place: the others keep their order, the counts follow.
  const std::int32_t inainte = lista.Count();
  // Records each index asked, to check that every problem is asked about once.
  std::vector<std::int32_t> intrebate;
  lista.Pastreaza([&](std::int32_t i) {
    intrebate.push_back(i);
    // Reading the list from inside the predicate works because every index is asked before
    // anything moves. The six problems are warn5, err0, three err5 and the fatal "second"; three
    // are kept, so unit 5 is no longer refused.
    return lista[i].Severitate == fxvAvertizare || lista[i].OrdinUnitate == 0;
  });
  EXPECT_EQ(static_cast<std::int32_t>(intrebate.size()), inainte);
  EXPECT_EQ(lista.Count(), 3);
  EXPECT_EQ(lista[0].Severitate, fxvAvertizare);
  EXPECT_EQ(lista[2].Cale, u"second");
  EXPECT_EQ(lista.NrUnitatiRefuzate(), 0);
  EXPECT_EQ(lista.NrFatale(), 1);
}

// The model gives only its place: ordinal, label, path, line and column. Its attribute, details
// and other-import flag give way to the call's arguments or to defaults.
TEST_F(Problems, AddCopiesOnlyTheLocationOfTheModel) {
  TFerXmlProblema model = ModelProblema(3, u"Record 3 (4:5) [Code=\"A\"]", u"<Weight> (6:7)");
  model.Linie = 6;
  model.Coloana = 7;
  model.Atribut = u"ignored";
  model.Detalii = {u"ignored"};
  model.swAltImport = true;
  const auto i = lista.Adauga(model, fxvEroare, fxmCititCa, u"Code", u"v", {u"a", u"b"}, u"s");
  // Binding a reference to the problem returned by value keeps that temporary alive for the test.
  const TFerXmlProblema& p = lista[i];
  EXPECT_EQ(p.OrdinUnitate, 3);
  EXPECT_EQ(p.Linie, 6);
  EXPECT_EQ(p.Atribut, u"Code");
  EXPECT_TRUE(p.Detalii.empty());
  EXPECT_FALSE(p.swAltImport);
  EXPECT_EQ(p.Parametri, (std::vector<std::u16string>{u"a", u"b"}));
}

// A model with a place: its label and path are written by the place, once for
// each problem recorded, and never read from the model itself.
TEST_F(Problems, AModelWithAPlaceTakesItsLabelAndPathFromIt) {
  // Counts its writes and appends, since Scrie appends to the texts it is given.
  struct Loc final : TFerXmlLoc {
    mutable int scrieri = 0;
    void Scrie(std::u16string& eticheta, std::u16string& cale) const override {
      ++scrieri;
      eticheta += u"Set 1 (2:3)";
      cale += u"SetRecord 4 (5:6)";
    }
  } loc;
  // The label and path set here must not appear in any stored problem.
  TFerXmlProblema model = ModelProblema(1, u"not this label", u"not this path");
  model.Linie = 8;
  model.Loc = &loc;
  const auto a = lista.Adauga(model, fxvAvertizare, fxmCititCa, u"Code", u"v", {u"p"}, u"");
  TFerXmlProblema intreaga = model;
  intreaga.Severitate = fxvEroare;
  intreaga.Mesaj = fxmLipseste;
  intreaga.Detalii = {u"d"};
  // Add also writes the place of a whole problem, so the place is written twice in all.
  const auto b = lista.Add(intreaga);
  EXPECT_EQ(loc.scrieri, 2);
  for (const auto i : {a, b}) {
    const TFerXmlProblema p = lista[i];
    EXPECT_EQ(p.EtichetaUnitate, u"Set 1 (2:3)");
    EXPECT_EQ(p.Cale, u"SetRecord 4 (5:6)");
    EXPECT_EQ(p.OrdinUnitate, 1);
    EXPECT_EQ(p.Linie, 8);
    // A stored problem never keeps a place, so later changes to the place cannot reach the list.
    EXPECT_EQ(p.Loc, nullptr);
  }
  EXPECT_EQ(lista[b].Detalii, std::vector<std::u16string>{u"d"});
  EXPECT_TRUE(lista.UnitateRefuzata(1));
}

// Every field comes back as it went in, whatever its characters and size,
// also after the list changed around it.
TEST_F(Problems, KeepsEveryFieldOfAProblem) {
  // Each character needs more than one byte, and 70000 characters are more than one 65536-byte
  // block.
  const std::u16string lung(70000, u'\u0151');  // wider than a byte, longer than a block
  struct Caz {
    std::u16string eticheta, cale, atribut, valoare, sugestie;
    std::vector<std::u16string> parametri, detalii;
  };
  // The cases are all empty, parameters equal to the attribute or the value, empty parameters,
  // characters beyond the basic plane, a text longer than a block, and an attribute equal to its
  // value.
  const std::vector<Caz> cazuri = {
      {u"", u"", u"", u"", u"", {}, {}},
      {u"Record 1 (2:3)", u"", u"Code", u"A", u"", {u"Code", u"A", u""}, {u"d"}},
      {u"Record 1 (2:3)", u"<Row> (4:5)", u"", u"", u"s\u00e9", {u"", u""}, {}},
      {u"Set 2 (9:1) [\u00c9|\u4e2d|x|y]", u"p", u"Name", u"\u4e2d\u6587 \U0001F600", u"",
       {u"\u4e2d\u6587 \U0001F600", u"Name", u"Names"}, {u"\U0001F600", u""}},
      {u"Record 3", u"", u"Value", lung, u"", {lung, u"x"}, {lung}},
      {u"Record 3", u"", u"a", u"a", u"", {u"a"}, {}},
  };
  auto problema = [](const Caz& c, std::int32_t i) {
    TFerXmlProblema p = ModelProblema(i + 1, c.eticheta, c.cale);
    p.Severitate = i % 2 == 0 ? fxvAvertizare : fxvEroare;
    p.Mesaj = static_cast<TFerXmlMesaj>(i + 3);
    p.Atribut = c.atribut;
    p.Valoare = c.valoare;
    p.Sugestie = c.sugestie;
    p.Parametri = c.parametri;
    p.Detalii = c.detalii;
    p.Linie = 10 * i;
    p.Coloana = -i;
    p.swAltImport = i == 2;
    p.swUnitateNeschimbata = i == 3;
    return p;
  };
  auto laFel = [](const TFerXmlProblema& a, const TFerXmlProblema& b) {
    return a.Severitate == b.Severitate && a.Mesaj == b.Mesaj && a.OrdinUnitate == b.OrdinUnitate &&
           a.EtichetaUnitate == b.EtichetaUnitate && a.Cale == b.Cale && a.Atribut == b.Atribut &&
           a.Valoare == b.Valoare && a.Parametri == b.Parametri && a.Sugestie == b.Sugestie &&
           a.Detalii == b.Detalii && a.swUnitateNeschimbata == b.swUnitateNeschimbata && a.Linie == b.Linie &&
           a.Coloana == b.Coloana && a.swAltImport == b.swAltImport;
  };
  // Enough problems for their texts to fill several blocks.
  std::vector<TFerXmlProblema> asteptate;
  // 400 rounds of the six cases, with the long case only in rounds 0 and 1. Odd rounds lengthen
  // the path by "/" and runda % 7 r's, so paths differ while repeated labels can be shared.
  for (std::int32_t runda = 0; runda < 400; ++runda)
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(cazuri.size()); ++i) {
      if (cazuri[static_cast<size_t>(i)].valoare == lung && runda > 1) continue;
      TFerXmlProblema p = problema(cazuri[static_cast<size_t>(i)], i);
      if (runda % 2 == 1) p.Cale += u"/" + std::u16string(static_cast<size_t>(runda % 7), u'r');
      lista.Add(p);
      asteptate.push_back(std::move(p));
    }
  for (std::int32_t i = 0; i < lista.Count(); ++i)
    ASSERT_TRUE(laFel(lista[i], asteptate[static_cast<size_t>(i)])) << i;

  // Details given later, to the last problem and to an earlier one; a problem
  // replaced with another label; the list thinned out.
  lista.SeteazaDetalii(lista.Count() - 1, {u"last", u"\u4e2d"});
  asteptate.back().Detalii = {u"last", u"\u4e2d"};
  lista.SeteazaDetalii(7, {});
  asteptate[7].Detalii.clear();
  // Replacing index 1 changes its label, unit and message, and the counts must follow.
  TFerXmlProblema alta = problema(cazuri[3], 3);
  alta.EtichetaUnitate = u"Record 99";
  lista.Inlocuieste(1, alta);
  asteptate[1] = alta;
  lista.SeteazaPozitie(2, 5, 6);
  asteptate[2].Linie = 5;
  asteptate[2].Coloana = 6;
  // Drops the indexes 0, 3, 6 and so on; ramase mirrors this.
  lista.Pastreaza([](std::int32_t i) { return i % 3 != 0; });
  std::vector<TFerXmlProblema> ramase;
  for (size_t i = 0; i < asteptate.size(); ++i)
    if (i % 3 != 0) ramase.push_back(asteptate[i]);
  // Extract hands back the whole fifth remaining problem before removing it.
  ASSERT_TRUE(laFel(lista.Extract(4), ramase[4]));
  ramase.erase(ramase.begin() + 4);
  ASSERT_EQ(lista.Count(), static_cast<std::int32_t>(ramase.size()));
  size_t i = 0;
  // The view builds each problem as it is reached; the field reads must agree with it.
  for (const auto& p : lista.Lista()) {
    ASSERT_TRUE(laFel(p, ramase[i])) << i;
    EXPECT_EQ(lista.Mesaj(static_cast<std::int32_t>(i)), ramase[i].Mesaj);
    EXPECT_EQ(lista.Severitate(static_cast<std::int32_t>(i)), ramase[i].Severitate);
    ++i;
  }
  EXPECT_TRUE(laFel(lista.Lista().back(), ramase.back()));
}

TEST_F(Problems, LabelsAndOtherOccurrences) {
  TFerXmlUnitati unitati;
  for (int i = 0; i < 14; ++i) {
    TFerXmlUnitate u;
    u.Ordin = i + 1;
    u.Linie = 10 + i;
    u.Coloana = 3;
    u.Nume = u"Record";
    unitati.Adauga(u);
  }
  EXPECT_EQ(LatimeOrdin(9), 1);
  EXPECT_EQ(LatimeOrdin(10), 2);
  EXPECT_EQ(LatimeOrdin(150), 3);
  EXPECT_EQ(LatimeOrdin(0), 1);
  // Width 3 pads ordinal 7 to "007".
  EXPECT_EQ(EtichetaArticol(3, unitati[6], u"A-1"), u"Record 007 (16:3) [Code=\"A-1\"]");
  // The quote in the mark is escaped as \", and the empty set still gets its slot after the last
  // bar.
  EXPECT_EQ(EtichetaSet(1, unitati[6], u"DK", u"W", u"M\"", u""), u"Set 7 (16:3) [DK|W|M\\\"|]");
  EXPECT_EQ(EtichetaStraina(u"Set", 2, unitati[6]), u"Set 07 (16:3) <Record>");

  struct Caz {
    std::int32_t aparitii;
    size_t linii;
    std::u16string ultima;
  };
  // 14 occurrences leave 13 others: ten listed plus "... (+3)". With 12 it is ten plus "(+1)".
  // With 11, all ten are listed and the last is ordinal 11. Two occurrences give one line, padded
  // to width 2 for 14 units.
  for (const Caz& c : {Caz{14, 11, u"... (+3)"}, Caz{12, 11, u"... (+1)"}, Caz{11, 10, u"Record 11 (20:3)"},
                       Caz{2, 1, u"Record 02 (11:3)"}}) {
    TFerXmlUnitate u = unitati[0];
    u.NrAparitii = c.aparitii;
    // Only up to ten other indexes are stored; NrAparitii carries the full count.
    for (int k = 1; k < std::min(c.aparitii, 11); ++k) u.AlteAparitii.push_back(k);
    const auto etichete = EticheteAlteAparitii(unitati, u);
    ASSERT_EQ(etichete.size(), c.linii);
    EXPECT_EQ(etichete.back(), c.ultima);
  }
}

TEST_F(Problems, DisplayForm) {
  const std::u16string lung(70, u'x');
  // A value of 70 characters is cut to 60 followed by "...".
  EXPECT_EQ(ValoareAfisata(lung), std::u16string(60, u'x') + u"...");
  // The surrogate pair sits at 59 and 60; cutting at 60 would split it, so the cut falls back to
  // 59.
  std::u16string surogat(59, u'x');
  surogat += u"\U0001F600yyy";
  EXPECT_EQ(ValoareAfisata(surogat), std::u16string(59, u'x') + u"...");
  EXPECT_EQ(ValoareAfisata(u"a\tb\nc\rd\"e"), u"a\\tb\\nc\\rd\\\"e");
  EXPECT_EQ(AtributAfisat(u"FormatVersion", u"3"), u"FormatVersion=\"3\"");
  // Two placeholders with one string, or a %d with two, do not fit, so the strings follow the
  // template in brackets.
  EXPECT_EQ(FormatSigur(u"%s of %s", {u"one"}), u"%s of %s [one]");
  EXPECT_EQ(FormatSigur(u"%d", {u"1", u"2"}), u"%d [1, 2]");
}

TEST_F(Problems, MessageTextsWithSuggestions) {
  TFerXmlProblema p = ModelProblema(1, u"", u"");
  p.Mesaj = fxmAtributNecunoscut;
  p.Parametri = {u"Colour"};
  p.Sugestie = u"Color";
  // A full stop is added before the suggestion.
  EXPECT_EQ(TextMesaj(p, *en), u"attribute Colour matches no column of this database. Did you mean \"Color\"?");
  p.Mesaj = fxmArticolDublu;  // ends in "!": no full stop added
  EXPECT_EQ(TextMesaj(p, *en), u"The current article is a copy! Did you mean \"Color\"?");
  // An empty joined text leaves only the suggestion. A text already ending in "?" gets no full
  // stop, and the blank second parameter adds nothing.
  p.Mesaj = fxmExceptie;  // parameters joined; an empty text is the suggestion alone
  p.Parametri = {};
  EXPECT_EQ(TextMesaj(p, *en), u"Did you mean \"Color\"?");
  p.Parametri = {u"Is this right?", u" "};
  EXPECT_EQ(TextMesaj(p, *en), u"Is this right? Did you mean \"Color\"?");
}

TEST_F(Problems, FullTexts) {
  TFerXmlProblema p = ModelProblema(0, u"", u"");
  p.Severitate = fxvEroare;
  p.Mesaj = fxmLipseste;
  p.Atribut = u"Code";
  p.Parametri = {u"Code"};
  p.Linie = 12;
  p.Coloana = 5;
  // Without a path, the position leads the message.
  EXPECT_EQ(TextProblema(p, *en), u"(12:5) Code is missing");
  p.Mesaj = fxmMotivInterval;
  p.Valoare = u"a\tb";
  p.Parametri = {u"0", u"9"};
  p.Cale = u"<Weight> (3:4)";
  // With a path, the path replaces the position, and the attribute is shown with its escaped
  // value.
  EXPECT_EQ(TextProblema(p, *en), u"<Weight> (3:4): Code=\"a\\tb\": the value must be between 0 and 9");

  TFerXmlProblema f = ModelProblema(0, u"", u"");
  f.Severitate = fxvFatal;
  f.Mesaj = fxmVersiuneNoua;
  f.Atribut = u"FormatVersion";
  f.Valoare = u"3";
  // A fatal problem shows its attribute in parentheses after the message.
  EXPECT_EQ(TextProblema(f, *en), u"Unknown file or incompatible version ! (FormatVersion=\"3\")");
  f.Mesaj = fxmFisierIncompatibil;
  f.Parametri = {u"not well-formed", u"(invalid token)"};
  f.Linie = 1;
  f.Coloana = 2;
  f.swAltImport = true;
  // Parameters go on a second line after the position, joined by a space.
  EXPECT_EQ(TextProblema(f, *en), u"Unknown file or incompatible version !\n(1:2) not well-formed (invalid token)");
  EXPECT_EQ(TextProblemaAltImport(f, *en, u"hint"),
            u"Unknown file or incompatible version !\n(1:2) not well-formed (invalid token)\nhint");
  f.swAltImport = false;
  // The hint is added on a new line only when the problem is marked as another import.
  EXPECT_EQ(TextProblemaAltImport(f, *en, u"hint"), TextProblema(f, *en));

  TKVTrsStringsV2 ro;
  p.Cale.clear();
  p.Linie = 0;
  EXPECT_EQ(TextProblema(p, ro), u"Code=\"a\\tb\": valoarea trebuie să fie între 0 și 9");
}

}  // namespace
}  // namespace kavelo
