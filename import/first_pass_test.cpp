/*
 * Tests for FerXmlCitestePas1, which reads an XML stream in memory and fills a file summary
 * (version, series, client columns, units) and a problem list, returning false when a fatal
 * problem stops it. Ruleaza runs one whole read, and RuleazaImpartit runs the same read with a
 * split descriptor that the call fills with its Rezultat. Tot turns everything a read produced
 * into one text, so a split read can be checked against a whole read. The cases cover root fatals,
 * root attributes, unit keys and repeats, XML errors, where a second thread may take over, and the
 * element and attribute rules.
 */
#include "import/first_pass.h"

#include <gtest/gtest.h>

#include "platform/utf.h"

namespace kavelo {
namespace {

// The outcome of one first pass: the reader's return value, the file summary and the problems it
// reported.
struct Pas1 {
  bool ok = false;
  TFerXmlFisier f;
  TFerXmlProbleme p;
};

// Reads the whole text in one go. The defaults are the articles content and no progress callback.
std::unique_ptr<Pas1> Ruleaza(const std::string& xml, TFerXmlContinut c = fxcArticole,
                              const TFerXmlProgres& progres = nullptr) {
  auto r = std::make_unique<Pas1>();
  MemoryInputStream in(xml);
  r->ok = FerXmlCitestePas1(in, c, r->p, progres, r->f);
  return r;
}

// Wraps children in a <Base> root. Attribute text is pasted straight after the name, so it must
// begin with a space.
std::string Radacina(const std::string& atribute, const std::string& copii = "") {
  return "<Base" + atribute + ">" + copii + "</Base>";
}

// Each case must fail with a fatal problem of the given kind and parameters. swAltImport is set
// only where the root or its first unit points to the other content kind: Content="HardwareSets"
// does so for an articles import, but Content="Foo" does not. Non-numeric, zero, negative and
// hugely negative versions list the accepted values "1, 2", while 3 and an overflowing positive
// number report a newer version.
TEST(FirstPass, RootFatals) {
  struct Caz {
    std::string xml;
    TFerXmlContinut c;
    TFerXmlMesaj mesaj;
    std::vector<std::u16string> parametri;
    bool altImport;
  };
  const Caz cazuri[] = {
      {"<Basis/>", fxcArticole, fxmMotivValori, {u"<Base>"}, false},
      {Radacina(" FormatVersion=\"2.0\""), fxcArticole, fxmMotivValori, {u"1, 2"}, false},
      {Radacina(" FormatVersion=\"two\""), fxcArticole, fxmMotivValori, {u"1, 2"}, false},
      {Radacina(" FormatVersion=\"0\""), fxcArticole, fxmMotivValori, {u"1, 2"}, false},
      {Radacina(" FormatVersion=\"-5\""), fxcArticole, fxmMotivValori, {u"1, 2"}, false},
      {Radacina(" FormatVersion=\"-99999999999999999999\""), fxcArticole, fxmMotivValori, {u"1, 2"}, false},
      {Radacina(" FormatVersion=\"3\""), fxcArticole, fxmVersiuneNoua, {}, false},
      {Radacina(" FormatVersion=\"99999999999999999999\""), fxcArticole, fxmVersiuneNoua, {}, false},
      {Radacina(" Content=\"HardwareSets\""), fxcArticole, fxmMotivValori, {u"HardwareArticles"}, true},
      {Radacina(" Content=\"Foo\""), fxcArticole, fxmMotivValori, {u"HardwareArticles"}, false},
      {Radacina("", "<set3/>"), fxcArticole, fxmMotivValori, {u"<Record>"}, true},
      {Radacina("", "<Foo/><Record1/>"), fxcSeturi, fxmMotivValori, {u"<Set>"}, true},
  };
  for (const auto& c : cazuri) {
    const auto r = Ruleaza(c.xml, c.c);
    EXPECT_FALSE(r->ok) << c.xml;
    TFerXmlProblema p;
    // ASSERT stops this case here when no fatal was found, so the fields of an empty problem are
    // never compared.
    ASSERT_TRUE(r->p.PrimaFatala(p)) << c.xml;
    EXPECT_EQ(p.Mesaj, c.mesaj) << c.xml;
    EXPECT_EQ(p.Parametri, c.parametri) << c.xml;
    EXPECT_EQ(p.swAltImport, c.altImport) << c.xml;
  }
  const auto basis = Ruleaza("<Basis a=\"1\"><Record/></Basis>");
  EXPECT_TRUE(basis->f.Unitati.empty());
  EXPECT_EQ(basis->p[0].Cale, u"<Basis> (1:1)");

  const auto set3 = Ruleaza(Radacina("", "\n  <set3/>"));
  EXPECT_EQ(set3->p[0].Cale, u"<set3> (2:3)");
  EXPECT_EQ(set3->p[0].Linie, 2);
  EXPECT_EQ(set3->f.Unitati.size(), 0u);
}

// FormatVersion=" 2 " is still read as 2, while Series keeps its spaces. ClientColumns is split on
// spaces, tabs and newlines into A, B and C, with the empty pieces dropped. Author is unknown, and
// Formatversion differs only in case, so it gets a suggestion. The root text is reported as not
// allowed here, in quotes.
TEST(FirstPass, RootAttributesAndText) {
  auto r = Ruleaza(Radacina(" FormatVersion=\" 2 \" Content=\"HardwareArticles\" Series=\" S \" Generator=\"G\" "
                            "ClientColumns=\" A\tB\n\nC \" Author=\"me\" Formatversion=\"x\"",
                            "\n  text here\n<Record Code=\"A\"/>"));
  ASSERT_TRUE(r->ok);
  EXPECT_EQ(r->f.Versiune, 2);
  EXPECT_FALSE(r->f.swContinutDedus);
  EXPECT_EQ(r->f.Serie, u" S ");
  EXPECT_EQ(r->f.Generator, u"G");
  EXPECT_EQ(r->f.ColoaneClient, (std::vector<std::u16string>{u"A", u"B", u"C"}));
  // The order of the problems is fixed: the attributes in document order, then the root text.
  ASSERT_EQ(r->p.Count(), 3);
  EXPECT_EQ(r->p[0].Mesaj, fxmAtributNecunoscut);
  EXPECT_EQ(r->p[0].Atribut, u"Author");
  EXPECT_EQ(r->p[0].Severitate, fxvAvertizare);
  EXPECT_EQ(r->p[1].Sugestie, u"FormatVersion");
  EXPECT_EQ(r->p[2].Mesaj, fxmNepermisAici);
  EXPECT_EQ(r->p[2].Parametri, std::vector<std::u16string>{u"\"text here\""});
  EXPECT_EQ(r->p[2].Linie, 4);  // the start tag spans three lines
  EXPECT_EQ(r->p[2].Coloana, 3);

  r = Ruleaza(Radacina(" Author=\"me\"", "<Foo/><Record/>"));  // format 1: silent; Foo settles nothing
  ASSERT_TRUE(r->ok);
  EXPECT_EQ(r->p.Count(), 0);
  EXPECT_EQ(r->f.Versiune, 1);
  EXPECT_TRUE(r->f.swContinutDedus);
}

// Set1 and Set2 end up with one key, so unit 0 counts two appearances and lists index 1 as its
// other one.
TEST(FirstPass, UnitsKeysAndRepetitions) {
  // Format 1: numbered names are units; format 2: they are not, but count.
  auto r = Ruleaza(Radacina("", "<Set1 Opening=\"ttx\"/><Set2 Deschidere=\"OBX\"/>"), fxcSeturi);
  ASSERT_TRUE(r->ok);
  ASSERT_EQ(r->f.Unitati.size(), 2u);
  EXPECT_TRUE(r->f.Unitati[0].swUnitate);
  EXPECT_EQ(r->f.Unitati[0].Cheie, u"OBX\x01\x01\x01");  // resolved to the stored value
  EXPECT_EQ(r->f.Unitati[0].NrAparitii, 2);
  EXPECT_EQ(r->f.Unitati[0].AlteAparitii, std::vector<std::int32_t>{1});
  // In format 2 the numbered Set1 is not a unit and counts nothing, but it still takes ordinal 1,
  // so the next Set is ordinal 2.
  r = Ruleaza(Radacina(" FormatVersion=\"2\"", "<Set1/><Set/>"), fxcSeturi);
  EXPECT_FALSE(r->f.Unitati[0].swUnitate);
  EXPECT_EQ(r->f.Unitati[0].NrAparitii, 0);
  EXPECT_EQ(r->f.Unitati[1].Ordin, 2);

  // Three records share Code A. The record with no code, the empty Cod_Mag alias and the empty
  // DiagramaGreutate record have empty codes and so form a second group of three. The
  // DiagramaGreutate attribute name also sets the alias flag.
  std::string articole;
  for (int i = 0; i < 3; ++i) articole += "<Record Code=\"A\"/>";
  articole += "<Record/><Record Cod_Mag=\"\"/><Record DiagramaGreutate=\"\"/>";
  r = Ruleaza(Radacina("", articole));
  // Every record is a unit, duplicates included, so six records give six units.
  ASSERT_EQ(r->f.Unitati.size(), 6u);
  EXPECT_EQ(r->f.Unitati[0].NrAparitii, 3);
  EXPECT_EQ(r->f.Unitati[0].AlteAparitii, (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(r->f.Unitati[3].NrAparitii, 3);  // the empty key counts like any other
  EXPECT_TRUE(r->f.swAliasDiagramaGreutate);

  // Fifteen identical sets each count 15 appearances, but each list of other appearances stops at
  // 10 indices and leaves out the unit itself. Unit 5 skips 5 and ends at 10, and unit 14 gets the
  // first ten, 0 to 9.
  std::string seturi;
  for (int i = 0; i < 15; ++i) seturi += "<Set Opening=\"TTX\" WD=\"Window\" Mark=\"M\" HardwareSet=\"S\"/>";
  r = Ruleaza(Radacina("", seturi), fxcSeturi);
  for (const auto& u : r->f.Unitati) {
    EXPECT_EQ(u.NrAparitii, 15);
    ASSERT_EQ(u.AlteAparitii.size(), 10u);
  }
  EXPECT_EQ(r->f.Unitati[0].AlteAparitii.back(), 10);
  EXPECT_EQ(r->f.Unitati[5].AlteAparitii, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 6, 7, 8, 9, 10}));
  EXPECT_EQ(r->f.Unitati[14].AlteAparitii, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// The unclosed second Record ends the read with one FisierIncompatibil problem. The complete first
// Record is still kept as a unit, and the progress callback ran exactly once.
TEST(FirstPass, XmlErrorIsAppendedAsItIs) {
  int apeluri = 0;
  const auto r = Ruleaza("<Base><Record/><Record>", fxcArticole, [&](std::int32_t, std::int32_t) { ++apeluri; });
  EXPECT_FALSE(r->ok);
  ASSERT_EQ(r->p.Count(), 1);
  EXPECT_EQ(r->p[0].Mesaj, fxmFisierIncompatibil);
  EXPECT_EQ(r->f.Unitati.size(), 1u);
  EXPECT_EQ(apeluri, 1);
}

// Everything the first pass gives, as one text: the result, the summary, the
// units and the problems.
std::string Tot(const Pas1& r) {
  std::u16string t = r.ok ? u"ok\n" : u"fatal\n";
  t += u"v" + Utf16DinUtf8(std::to_string(r.f.Versiune)) + (r.f.swContinutDedus ? u" dedus" : u"") +
       (r.f.swAliasDiagramaGreutate ? u" alias" : u"") + u" " + r.f.Serie + u"\n";
  // Widens any count to 64 bits before turning it into UTF-16 digits.
  const auto n = [](std::int64_t x) { return Utf16DinUtf8(std::to_string(x)); };
  for (const auto& u : r.f.Unitati) {
    t += n(u.Ordin) + u" " + n(u.Linie) + u":" + n(u.Coloana) + u" " + u.Nume + (u.swUnitate ? u" unit " : u" - ") +
         u.Cheie + u" x" + n(u.NrAparitii);
    for (const auto a : u.AlteAparitii) t += u"," + n(a);
    t += u"\n";
  }
  // Each problem is decoded through operator[], so the texts stored compactly are what gets
  // compared.
  for (std::int32_t i = 0; i < r.p.Count(); ++i) {
    const TFerXmlProblema p = r.p[i];
    t += n(p.Severitate) + u" " + n(p.Mesaj) + u" " + n(p.OrdinUnitate) + u" " + p.Cale + u" " + p.Atribut + u"=" +
         p.Valoare + u" " + n(p.Linie) + u":" + n(p.Coloana) + (p.swAltImport ? u" alt" : u"");
    for (const auto& x : p.Parametri) t += u" [" + x + u"]";
    t += u"\n";
  }
  return Utf8DinUtf16(t);
}

// Same as Ruleaza, but passes the split descriptor. The call writes its verdict into
// impartire.Rezultat.
std::unique_ptr<Pas1> RuleazaImpartit(const std::string& xml, TFerXmlContinut c, TFerXmlImpartirePas1& impartire) {
  auto r = std::make_unique<Pas1>();
  MemoryInputStream in(xml);
  r->ok = FerXmlCitestePas1(in, c, r->p, nullptr, r->f, impartire);
  return r;
}

// Writes numar records starting at inceput, one per line ending sf. Codes cycle through A0 to A6,
// so they repeat. Each description holds a multi-byte UTF-8 character and the record's number.
std::string Articole(int inceput, int numar, const std::string& sf = "\n") {
  std::string t;
  for (int i = inceput; i < inceput + numar; ++i)
    t += "  <Record Code=\"A" + std::to_string(i % 7) + "\" Description=\"d\xC3\xA9" + std::to_string(i) + "\"/>" + sf;
  return t;
}

// Each file is read whole and then split at the anchor, with no minimum size. Rezultat must match
// the case, and Tot must be identical either way. Cuts inside a comment, CDATA, an attribute, a
// unit or past the root are refused, as is an XML error, excess depth or stray root text after the
// cut. Encodings other than UTF-8, a DOCTYPE, or no unit starting a line make the reader keep the
// file whole.
TEST(FirstPass, SecondThreadTakesTheRestOnlyWhenTheCutIsClean) {
  using R = TFerXmlImpartirePas1::TRezultat;
  // The UTF-8 declaration and a root whose start tag runs over two lines, so positions after the
  // cut must still count those lines.
  const std::string antet = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  const std::string baza = "<Base FormatVersion=\"2\" Content=\"HardwareArticles\"\n      Series=\"S\">\n";
  const std::string cap = antet + baza + Articole(0, 6);
  const std::string coada = Articole(20, 6) + "</Base>\n";
  struct Caz {
    const char* ce;
    std::string xml;
    std::string ancora;  // the cut is looked for from here
    TFerXmlContinut c;
    R rezultat;
  };
  const Caz cazuri[] = {
      {"clean", cap + "<!-- cut -->\n" + coada, "<!-- cut", fxcArticole, R::xipImpartit},
      {"CR LF", "\xEF\xBB\xBF" + baza + Articole(0, 6, "\r\n") + Articole(20, 6, "\r\n") + "</Base>",
       "  <Record Code=\"A6\"", fxcArticole, R::xipImpartit},
      {"lone CR", baza + Articole(0, 6, "\r") + "\n" + Articole(20, 6, "\r") + "</Base>", "\n  <Record Code=\"A6",
       fxcArticole, R::xipImpartit},
      {"inside a comment", cap + "<!--\n  <Record Code=\"no\"/>\n-->\n" + coada, "<!--", fxcArticole, R::xipRespins},
      {"inside CDATA", cap + "<![CDATA[\n  <Record Code=\"no\"/>\n]]>\n" + coada, "<![CDATA[", fxcArticole,
       R::xipRespins},
      {"a tag over lines before the cut", cap + "  <Record Code=\"B\"\n  Description=\"x\"\n/>" + coada, "  <Record Code=\"B\"",
       fxcArticole, R::xipImpartit},
      {"attribute with a start tag", cap + "  <Record Code=\"B\" Description=\"x\n  <Record y\"/>\n" + coada,
       "  <Record Code=\"B\"", fxcArticole, R::xipRespins},
      {"inside a unit", cap + "  <Record Code=\"B\">\n  <Record/>\n  </Record>\n" + coada, "  <Record Code=\"B\"",
       fxcArticole, R::xipRespins},
      {"XML error after the cut", cap + "<!-- cut -->\n" + Articole(20, 3) + "  <Record Code=\"x\">\n</Base>\n",
       "<!-- cut", fxcArticole, R::xipRespins},
      {"too deep after the cut",
       cap + "<!-- cut -->\n  <Record>" +
           [] {
             // Thirty-two nested <a> elements inside one Record give the case its excess depth
             // after the cut.
             std::string t;
             for (int i = 0; i < 32; ++i) t += "<a>";
             for (int i = 0; i < 32; ++i) t += "</a>";
             return t;
           }() +
           "</Record>\n" + coada,
       "<!-- cut", fxcArticole, R::xipRespins},
      {"root text after the cut", cap + "<!-- cut -->\n" + Articole(20, 2) + " stray\n" + coada, "<!-- cut",
       fxcArticole, R::xipRespins},
      {"root text before the cut", cap + " stray <![CDATA[]]>\n<!-- cut -->\n" + coada, "<!-- cut", fxcArticole,
       R::xipImpartit},
      {"non-blank text open at the cut", cap + " stray\n" + coada, " stray", fxcArticole, R::xipRespins},
      {"cut after the root", cap + "</Base>\n<!--\n  <Record/>\n-->\n", "</Base>", fxcArticole, R::xipRespins},
      {"content deduced after the cut", "<Base FormatVersion=\"2\">\n  <Foo/>\n<!-- cut -->\n" + coada, "<!-- cut",
       fxcArticole, R::xipImpartit},
      {"format 1", "<Base>\n  <Set1 Opening=\"TTX\"/>\n  <Set2/>\n  <Set3 Mark=\"m\"/>\n</Base>", "\n  <Set2",
       fxcSeturi, R::xipImpartit},
      {"format 2 numbered", "<Base FormatVersion=\"2\">\n  <Set1/>\n  <Set2/>\n  <Set/>\n</Base>", "\n  <Set2",
       fxcSeturi, R::xipImpartit},
      {"sets with rows", "<Base>\n<Set Opening=\"ttx\" HardwareSet=\"1\">\n  <SetRecord/>\n</Set>\n"
                         "<Set Opening=\"ttx\" HardwareSet=\"1\">\n  <SetRecord/>\n</Set>\n</Base>",
       "<SetRecord", fxcSeturi, R::xipImpartit},
      {"namespaces", "<Base xmlns:k=\"urn:k\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
                     "  <Record Code=\"1\" xsi:type=\"t\"/>\n  <Record Code=\"2\" xsi:nil=\"true\" k:x=\"y\"/>\n"
                     "</Base>",
       "Code=\"1\"", fxcArticole, R::xipImpartit},
      {"ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" + baza + Articole(0, 3) + "  <Record "
                     "Description=\"\xE9\"/>\n" + Articole(20, 3) + "</Base>",
       "\n  <Record Code=\"A1", fxcArticole, R::xipIntreg},
      {"windows-1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n" + baza + Articole(0, 3) +
                           Articole(20, 3) + "</Base>",
       "\n  <Record Code=\"A1", fxcArticole, R::xipIntreg},
      {"US-ASCII with a UTF-8 byte", "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\n" + baza + Articole(0, 6) +
                                         "</Base>",
       "\n  <Record Code=\"A1", fxcArticole, R::xipIntreg},
      {"DOCTYPE", "<!DOCTYPE Base>\n" + baza + Articole(0, 6) + "</Base>", "\n  <Record Code=\"A1", fxcArticole,
       R::xipIntreg},
      {"no unit start at a line start", baza + "<Record Code=\"1\"/><Record Code=\"2\"/></Base>", "<Record",
       fxcArticole, R::xipIntreg},
  };
  for (const auto& caz : cazuri) {
    // The anchor's byte offset becomes Inceput, the point from which the reader looks for a cut.
    const size_t ancora = caz.xml.find(caz.ancora);
    ASSERT_NE(ancora, std::string::npos) << caz.ce;
    const auto singur = Ruleaza(caz.xml, caz.c);
    TFerXmlImpartirePas1 impartire;
    // With the minimum size at 0, even these small files may be split.
    impartire.MarimeMinima = 0;
    impartire.Inceput = ancora;
    const auto impartit = RuleazaImpartit(caz.xml, caz.c, impartire);
    EXPECT_EQ(impartire.Rezultat, caz.rezultat) << caz.ce;
    // Whatever the verdict, a split read must give exactly the units and problems of a whole read.
    EXPECT_EQ(Tot(*impartit), Tot(*singur)) << caz.ce;
  }
}

// With the default MarimeMinima this 20-record file is kept whole. Setting MarimeMinima to the
// file's own size allows the split, so a file exactly at the minimum is split.
TEST(FirstPass, SmallFilesAreReadInOnePiece) {
  const std::string xml = "<Base>\n" + Articole(0, 20) + "</Base>";
  TFerXmlImpartirePas1 impartire;
  impartire.Inceput = xml.size() / 2;
  const auto r = RuleazaImpartit(xml, fxcArticole, impartire);
  EXPECT_EQ(impartire.Rezultat, TFerXmlImpartirePas1::xipIntreg);
  EXPECT_EQ(Tot(*r), Tot(*Ruleaza(xml)));
  impartire.MarimeMinima = xml.size();
  EXPECT_EQ(Tot(*RuleazaImpartit(xml, fxcArticole, impartire)), Tot(*r));
  EXPECT_EQ(impartire.Rezultat, TFerXmlImpartirePas1::xipImpartit);
}

// A longer file, cut in the middle, in pieces of every size around the
// reader's reads.
TEST(FirstPass, CutAnywhereGivesTheSameUnits) {
  // Starts run from 60000 up to below 70000 in steps of 997, giving 11 starts: 60000, 60997 and so
  // on up to 69970.
  const std::string xml = "<Base FormatVersion=\"2\">\n" + Articole(0, 4000) + "</Base>\n";
  const std::string singur = Tot(*Ruleaza(xml));
  int impartite = 0;
  for (size_t inceput = 60000; inceput < 70000; inceput += 997) {
    TFerXmlImpartirePas1 impartire;
    impartire.MarimeMinima = 0;
    impartire.Inceput = inceput;
    EXPECT_EQ(Tot(*RuleazaImpartit(xml, fxcArticole, impartire)), singur) << inceput;
    if (impartire.Rezultat == TFerXmlImpartirePas1::xipImpartit) ++impartite;
  }
  // All 11 starts must have led to a split, not just identical output.
  EXPECT_EQ(impartite, 11);
}

// ElementPermis accepts a numbered name only in format 1, only for some bases (Set but not
// CamLocks), and only when digits follow the base exactly. VerificaElement reports a wrong name as
// an error, with a suggestion when one is close. SugestieElement corrects case, keeps the digits
// in format 1, fixes small misspellings and gives nothing for "123". ValoareAtribut matches
// aliases ignoring case, takes the first match and empties v when nothing matches.
TEST(FirstPass, ElementRules) {
  EXPECT_TRUE(ElementPermis(1, u"Set12", u"Set"));
  EXPECT_FALSE(ElementPermis(2, u"Set12", u"Set"));
  EXPECT_FALSE(ElementPermis(1, u"CamLocks12", u"CamLocks"));
  EXPECT_FALSE(ElementPermis(1, u"Set", u"SetRecord"));
  EXPECT_FALSE(ElementPermis(1, u"Setx", u"Set"));

  TFerXmlProbleme p;
  // The model supplies unit ordinal 1, a label and an empty path to every problem added below.
  const TFerXmlProblema model = ModelProblema(1, u"Set 1 (1:1)", u"");
  EXPECT_TRUE(VerificaElement(fxcSeturi, 2, u"SetRecord", p, model, u"SetRecord"));
  EXPECT_FALSE(VerificaElement(fxcSeturi, 2, u"Setrecord", p, model, u"SetRecord"));
  EXPECT_EQ(p[0].Sugestie, u"SetRecord");
  EXPECT_EQ(p[0].Parametri, std::vector<std::u16string>{u"<Setrecord>"});
  EXPECT_EQ(p[0].Severitate, fxvEroare);
  EXPECT_FALSE(VerificaElement(fxcSeturi, 2, u"CamLock", p, model, u"CamLocksRecord"));
  EXPECT_EQ(p[1].Sugestie, u"");
  EXPECT_EQ(SugestieElement(fxcSeturi, 1, u"setrecord12"), u"SetRecord12");
  EXPECT_EQ(SugestieElement(fxcArticole, 2, u"Weightchartrecrd"), u"WeightChartRecord");
  EXPECT_EQ(SugestieElement(fxcArticole, 2, u"123"), u"");

  TFerXmlNod nod;
  nod.Atribute = {{u"deschidere", u"OBX"}, {u"Cod_Mag", u"C"}};
  std::u16string v;
  EXPECT_TRUE(ValoareAtribut(nod, fxeSet, u"Opening", v));
  EXPECT_EQ(v, u"OBX");
  nod.Atribute.push_back({u"COD_MAG", u"D"});
  EXPECT_TRUE(ValoareAtribut(nod, fxeArticol, u"Code", v));
  EXPECT_EQ(v, u"C");  // the first attribute that is an alias, ignoring case
  EXPECT_FALSE(ValoareAtribut(nod, fxeArticol, u"Colour", v));
  EXPECT_EQ(v, u"");
}

}  // namespace
}  // namespace kavelo
