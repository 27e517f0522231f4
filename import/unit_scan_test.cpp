#include "import/unit_scan.h"

#include <gtest/gtest.h>

#include "import/articles_import.h"
#include "import/articles_table.h"
#include "import/first_pass.h"
#include "platform/utf.h"

namespace kavelo {
namespace {

// Everything the first pass gives, as one text.
std::string Tot(bool ok, const TFerXmlFisier& f, const TFerXmlProbleme& p) {
  std::u16string t = ok ? u"ok\n" : u"fatal\n";
  t += u"v" + Utf16DinUtf8(std::to_string(f.Versiune)) + (f.swContinutDedus ? u" dedus" : u"") +
       (f.swAliasDiagramaGreutate ? u" alias" : u"") + u" " + f.Serie + u"\n";
  const auto n = [](std::int64_t x) { return Utf16DinUtf8(std::to_string(x)); };
  for (const auto& u : f.Unitati) {
    t += n(u.Ordin) + u" " + n(u.Linie) + u":" + n(u.Coloana) + u" " + u.Nume + (u.swUnitate ? u" unit " : u" - ") +
         u.Cheie + u" x" + n(u.NrAparitii);
    for (const auto a : u.AlteAparitii) t += u"," + n(a);
    t += u"\n";
  }
  for (std::int32_t i = 0; i < p.Count(); ++i) {
    const TFerXmlProblema x = p[i];
    t += n(x.Severitate) + u" " + n(x.Mesaj) + u" " + n(x.OrdinUnitate) + u" " + x.Cale + u" " + x.Atribut + u"=" +
         x.Valoare + u" " + n(x.Linie) + u":" + n(x.Coloana);
    for (const auto& y : x.Parametri) t += u" [" + y + u"]";
    t += u"\n";
  }
  return Utf8DinUtf16(t);
}

std::string Pas1(const std::string& xml, TFerXmlContinut c, bool rapid, TFerXmlImpartirePas1::TRezultat* rezultat,
                 bool* neverificat = nullptr, bool douaParti = false) {
  MemoryInputStream in(xml);
  TFerXmlFisier f;
  TFerXmlProbleme p;
  TFerXmlImpartirePas1 impartire;
  impartire.swRapid = rapid;
  if (douaParti) impartire.MarimeDouaParti = 0;
  const bool ok = FerXmlCitestePas1(in, c, p, nullptr, f, impartire);
  if (rezultat != nullptr) *rezultat = impartire.Rezultat;
  if (neverificat != nullptr) *neverificat = f.swNeverificat;
  return Tot(ok, f, p);
}

const std::string kBaza = "<?xml version=\"1.0\"?>\n<Base FormatVersion=\"2\" Content=\"HardwareArticles\">\n";
const std::string kSeturi = "<Base FormatVersion=\"2\" Content=\"HardwareSets\">\n";

// The quick look lists exactly the units the parser lists; where it cannot
// be sure it gives up, and the parser reads the whole file.
TEST(UnitScan, ListsWhatTheParserLists) {
  using R = TFerXmlImpartirePas1::TRezultat;
  struct Caz {
    const char* ce;
    std::string xml;
    TFerXmlContinut c;
    R rezultat;
  };
  const Caz cazuri[] = {
      {"plain", kBaza + "  <Record Code=\"A\"/>\n  <Record Code=\"B\" Description=\"x\"></Record>\n</Base>\n",
       fxcArticole, R::xipImpartit},
      {"CR LF and a byte order mark",
       "\xEF\xBB\xBF" + kBaza + "\t<Record Code=\"A\"/>\r\n<Record\r\n Code=\"B\r\nC\"/>\r\n</Base>\r\n", fxcArticole,
       R::xipImpartit},
      {"lone CR", kBaza + "<Record Code=\"A\"/>\r<Record Code=\"B\r\r\"/>\r\r<Record Code=\"C\"/></Base>",
       fxcArticole, R::xipImpartit},
      {"units on one line after other characters",
       kBaza + "<Record Code=\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\"/>  <Record Code=\"B\"/><!-- \xC3\xA9 --><Record/>\n</Base>",
       fxcArticole, R::xipImpartit},
      {"references and blanks in values",
       kBaza + "<Record Code='a&amp;b&#65;&#x42;&lt;&gt;&quot;&apos;\tc\nd' Description=\"&#10;&#9;x>y'\"/>\n"
               "<Record Code = \"A\"\n\tDescription\n=\n'z' />\n</Base>",
       fxcArticole, R::xipImpartit},
      {"comments, instructions and CDATA",
       kBaza + "<!-- <Record Code=\"no\"/> -->\n<?pi <Record?>\n<Record Code=\"A\"><![CDATA[</Record><Record>]]>"
               "<!-- </Record> --><?x </Record>?>text &amp; more</Record>\n<Record Code=\"B\"/>\n</Base>\n"
               "<!-- after -->\n<?after?>\n",
       fxcArticole, R::xipImpartit},
      {"charts inside units",
       kBaza + "<Record Code=\"A\">\n  <WeightChart>\n    <WeightChartRecord KgPerMP=\"20\" X0=\"1\"/>\n"
               "  </WeightChart>\n</Record>\n<Foo Code=\"F\"/>\n<Record Code=\"A\" DiagramaGreutate=\"\"/>\n</Base>",
       fxcArticole, R::xipImpartit},
      {"sets with rows and cam locks",
       kSeturi + "<Set Opening=\"ttx\" WD=\"L\" Mark=\"m\" HardwareSet=\"1\">\n  <SetRecord Code=\"A\">\n"
                 "    <CamLocks><CamLocksRecord Code=\"B\"/></CamLocks>\n  </SetRecord>\n</Set>\n"
                 "<Set Opening=\"TTX\" WD=\"l\" Mark=\"m\" HardwareSet=\"1\"/>\n</Base>",
       fxcSeturi, R::xipImpartit},
      {"format 1", "<Base>\n  <Set1 Opening=\"TTX\"/>\n  <Set2/>\n  <Set3 Mark=\"m\"/>\n</Base>", fxcSeturi,
       R::xipImpartit},
      {"content deduced from the units", "<Base FormatVersion=\"2\">\n  <Record Code=\"1\"/>\n</Base>", fxcArticole,
       R::xipImpartit},
      {"units of the other kind", "<Base FormatVersion=\"2\">\n  <Record Code=\"1\"/>\n</Base>", fxcSeturi,
       R::xipIntreg},
      {"no unit", kBaza + "\n</Base>", fxcArticole, R::xipIntreg},
      {"root text", kBaza + "  <Record Code=\"A\"/>\n stray\n</Base>", fxcArticole, R::xipRespins},
      {"root CDATA", kBaza + "  <Record Code=\"A\"/>\n<![CDATA[]]></Base>", fxcArticole, R::xipRespins},
      {"root reference", kBaza + "  <Record Code=\"A\"/>&#32;</Base>", fxcArticole, R::xipRespins},
      {"namespace on a unit", kBaza + "  <Record xmlns:k=\"urn:k\" k:x=\"1\" Code=\"A\"/>\n</Base>", fxcArticole,
       R::xipRespins},
      {"prefixed unit", kBaza + "  <Record Code=\"A\"/>\n  <k:Record xmlns:k=\"urn:k\"/>\n</Base>", fxcArticole,
       R::xipRespins},
      {"other entity", kBaza + "  <Record Code=\"&nbsp;\"/>\n</Base>", fxcArticole, R::xipRespins},
      {"too deep",
       kBaza + "  <Record>" +
           [] {
             std::string t;
             for (int i = 0; i < 32; ++i) t += "<a>";
             for (int i = 0; i < 32; ++i) t += "</a>";
             return t;
           }() +
           "</Record>\n</Base>",
       fxcArticole, R::xipRespins},
      {"unclosed root", kBaza + "  <Record Code=\"A\"/>\n", fxcArticole, R::xipRespins},
      {"element after the root", kBaza + "  <Record Code=\"A\"/>\n</Base><Base/>", fxcArticole, R::xipRespins},
      {"ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Base>\n  <Record Code=\"\xE9\"/>\n</Base>",
       fxcArticole, R::xipIntreg},
  };
  for (const auto& caz : cazuri) {
    R rezultat = R::xipIntreg;
    bool neverificat = false;
    const std::string rapid = Pas1(caz.xml, caz.c, true, &rezultat, &neverificat);
    EXPECT_EQ(rapid, Pas1(caz.xml, caz.c, false, nullptr)) << caz.ce;
    EXPECT_EQ(Pas1(caz.xml, caz.c, true, nullptr, nullptr, true), rapid) << caz.ce;
    EXPECT_EQ(rezultat, caz.rezultat) << caz.ce;
    EXPECT_EQ(neverificat, rezultat == R::xipImpartit) << caz.ce;
  }
}

// Many small documents made of the pieces a file may hold: wherever the
// parser reads the document without an error and the quick look took it,
// both list the same units.
TEST(UnitScan, RandomDocumentsListTheSameUnits) {
  std::uint32_t x = 12345;
  const auto aleator = [&x](std::uint32_t n) {
    x = x * 1103515245U + 12345U;
    return (x >> 16) % n;
  };
  const char* rupturi[] = {"\n", "\r\n", "\r", "\n\t", "\n  "};
  const char* valori[] = {"A",     "a b",    "&amp;x", "&#65;&#x20AC;", "\xC3\xA9\xE2\x82\xAC", "x\ty",
                          "1\r\n2", "'q'",    "<",      "&bogus;",       ">",                  ""};
  const char* nume[] = {"Code", "code", "Description", "DiagramaGreutate", "Cod_Mag", "X"};
  int luate = 0, luate2 = 0;
  for (int d = 0; d < 400; ++d) {
    std::string xml = kBaza;
    const int unitati = 1 + static_cast<int>(aleator(5));
    for (int u = 0; u < unitati; ++u) {
      xml += rupturi[aleator(5)];
      if (aleator(4) == 0) xml += "<!-- <Record Code=\"c\"/> -->";
      if (aleator(6) == 0) xml += "\xC3\xA9";  // text in the root: the parser's
      const std::string element = aleator(8) == 0 ? "Foo" : "Record";
      xml += "<" + element;
      const int atribute = static_cast<int>(aleator(4));
      for (int a = 0; a < atribute; ++a) {
        const char q = aleator(3) == 0 ? '\'' : '"';
        xml += aleator(3) == 0 ? std::string(rupturi[aleator(5)]) : std::string(" ");
        xml += nume[aleator(6)];
        xml += '=';
        xml += q;
        std::string v = valori[aleator(12)];
        if (v.find(q) != std::string::npos) v = "v";
        xml += v;
        xml += q;
      }
      switch (aleator(4)) {
        case 0:
          xml += "/>";
          break;
        case 1:
          xml += "><WeightChart><WeightChartRecord X0=\"1\"/></WeightChart></" + element + ">";
          break;
        case 2:
          xml += "><![CDATA[</Record>]]>text<?pi x?></" + element + ">";
          break;
        default:
          xml += std::string(">") + rupturi[aleator(5)] + "</" + element + ">";
          break;
      }
    }
    xml += rupturi[aleator(5)];
    xml += "</Base>";
    xml += rupturi[aleator(5)];
    TFerXmlImpartirePas1::TRezultat rezultat = TFerXmlImpartirePas1::xipIntreg, rezultat2 = rezultat;
    const std::string clasic = Pas1(xml, fxcArticole, false, nullptr);
    const std::string rapid = Pas1(xml, fxcArticole, true, &rezultat);
    const std::string rapid2 = Pas1(xml, fxcArticole, true, &rezultat2, nullptr, true);
    if (!clasic.starts_with("ok\n")) continue;
    if (rezultat == TFerXmlImpartirePas1::xipImpartit) {
      ++luate;
      EXPECT_EQ(rapid, clasic) << xml;
    }
    if (rezultat2 == TFerXmlImpartirePas1::xipImpartit) {
      ++luate2;
      EXPECT_EQ(rapid2, clasic) << xml;
    }
  }
  EXPECT_GT(luate, 50);
  EXPECT_GT(luate2, 50);
}

// A larger file looked at in two parts at once lists what the parser lists,
// line numbers carried over the second cut; a second cut inside a unit or a
// comment makes the look give up.
TEST(UnitScan, TwoPartsListWhatTheParserLists) {
  using R = TFerXmlImpartirePas1::TRezultat;
  std::string articole = kBaza;
  for (int i = 0; i < 3000; ++i)
    articole += "  <Record Code=\"A" + std::to_string(i % 1000) + "\" Description=\"d\xC3\xA9\r\nx\"/>" +
                (i % 3 == 0 ? "\r\n" : "\n");
  articole += "</Base>\n";
  std::string seturi = kSeturi;
  for (int i = 0; i < 2000; ++i)
    seturi += "<Set Opening=\"ttx\" WD=\"L\" Mark=\"m\" HardwareSet=\"" + std::to_string(i % 700) +
              "\">\n  <SetRecord Code=\"A\"/>\n</Set>\n";
  seturi += "</Base>";
  std::string comentariu = kBaza + "<Record Code=\"A\"/>\n<!--\n";
  for (int i = 0; i < 3000; ++i) comentariu += "<Record Code=\"no\"/>\n";
  comentariu += "-->\n<Record Code=\"B\"/>\n</Base>\n";
  const struct {
    const char* ce;
    const std::string& xml;
    TFerXmlContinut c;
    R rezultat;
  } cazuri[] = {{"articles", articole, fxcArticole, R::xipImpartit},
                {"sets", seturi, fxcSeturi, R::xipImpartit},
                {"second cut in a comment", comentariu, fxcArticole, R::xipRespins}};
  for (const auto& caz : cazuri) {
    R rezultat = R::xipIntreg;
    EXPECT_EQ(Pas1(caz.xml, caz.c, true, &rezultat, nullptr, true), Pas1(caz.xml, caz.c, false, nullptr)) << caz.ce;
    EXPECT_EQ(rezultat, caz.rezultat) << caz.ce;
  }
}

// A sets file of at least n bytes: a unit of three lines each, or all units
// on one line (as minified XML), each with a value of extra bytes.
std::string Seturi(size_t n, bool oLinie, size_t extra = 0) {
  std::string xml = kSeturi;
  const std::string x = extra == 0 ? std::string() : " X=\"" + std::string(extra, 'x') + "\"";
  for (int i = 0; xml.size() < n; ++i)
    xml += "<Set Opening=\"ttx\" WD=\"L\" Mark=\"m" + std::to_string(i) + "\" HardwareSet=\"" +
           std::to_string(i % 7) + "\"" + x + (oLinie ? ">" : ">\n  ") + "<SetRecord Code=\"A\"/>" +
           (oLinie ? "</Set>" : "\n</Set>\n");
  return xml + "\n</Base>\n";
}

// The file with c after the first value of Mark from the byte at pozitie on:
// a quote or apostrophe that opens a value which never ends.
std::string CuGhilimea(std::string xml, size_t pozitie, char c) {
  const size_t i = xml.find("\" HardwareSet=", xml.find("Mark=\"", pozitie));
  xml.insert(i + 1, 1, c);
  return xml;
}

// The file with the start tag of a unit lengthened with blanks so that it
// holds the byte at pozitie.
std::string EtichetaPeste(std::string xml, size_t pozitie) {
  const size_t i = xml.rfind("<Set ", pozitie);
  xml.insert(i + 4, pozitie - i + 8, ' ');
  return xml;
}

// The work of the quick look grows with the file, whatever the file holds:
// the bytes it examines stay within a few times the file's size, and the
// parser reads again at most once what the look had read. (A tag's end
// searched from its start at every '>' after a quote left open, or a column
// counted from the start of a long line for every unit on it, would examine
// a large file many times over.)
TEST(UnitScan, WorkGrowsWithTheFile) {
  using R = TFerXmlImpartirePas1::TRezultat;
  constexpr size_t kMB = 1024 * 1024;
  const std::string curat = Seturi(kMB, false);
  const std::string oLinie = Seturi(kMB, true);
  struct Caz {
    std::string ce;
    std::string xml;
    R rezultat;
    bool douaParti = true;  // also looked at in two parts (a file on one line has no second cut)
  };
  std::vector<Caz> cazuri = {
      {"clean", curat, R::xipImpartit},
      {"every unit on one line", oLinie, R::xipImpartit},
      {"every unit on one line of 16 MB and more", Seturi(17 * kMB, true, 64 * 1024), R::xipRespins, false},
  };
  for (const char c : {'"', '\''})
    for (const double unde : {0.0, 0.5, 0.97}) {
      const std::string ce = std::string(1, c) + " at " + std::to_string(unde);
      const auto pozitie = static_cast<size_t>(static_cast<double>(curat.size()) * unde);
      cazuri.push_back({ce, CuGhilimea(curat, pozitie, c), R::xipRespins});
      cazuri.push_back({ce + " on one line", CuGhilimea(oLinie, pozitie, c), R::xipRespins});
    }
  for (const size_t granita : {size_t{64 * 1024}, kMB}) {
    const std::string ce = "a tag over byte " + std::to_string(granita);
    cazuri.push_back({ce, EtichetaPeste(curat, granita), R::xipImpartit});
    cazuri.push_back({ce + " on one line", EtichetaPeste(oLinie, granita), R::xipImpartit});
    cazuri.push_back({ce + " with a quote left open", CuGhilimea(EtichetaPeste(curat, granita), granita - 64, '"'),
                      R::xipRespins});
  }
  for (const auto& caz : cazuri) {
    const std::string parser = Pas1(caz.xml, fxcSeturi, false, nullptr);
    for (const bool douaParti : {false, true}) {
      if (douaParti && !caz.douaParti) continue;
      const std::string ce = caz.ce + (douaParti ? " (two parts)" : "");
      const TFerXmlLucruScanare inainte = LucruScanare();
      R rezultat = R::xipIntreg;
      EXPECT_EQ(Pas1(caz.xml, fxcSeturi, true, &rezultat, nullptr, douaParti), parser) << ce;
      const TFerXmlLucruScanare dupa = LucruScanare();
      EXPECT_EQ(rezultat, caz.rezultat) << ce;
      EXPECT_LE(dupa.Cercetati - inainte.Cercetati, 8 * caz.xml.size()) << ce;
      EXPECT_EQ(dupa.Reluari - inainte.Reluari, rezultat == R::xipRespins ? 1U : 0U) << ce;
    }
  }
}

// What the quick look does not see, the parser's second pass does: the import
// asks to be done again, and without the quick look it is the parser's.
TEST(UnitScan, ImportIsDoneAgainWhenTheParserReadsOtherwise) {
  struct Caz {
    const char* ce;
    std::string xml;
    bool reluare;
  };
  const Caz cazuri[] = {
      {"well formed", kBaza + "  <Record Code=\"A\"/>\n  <Record Code=\"A\"/>\n</Base>\n", false},
      {"mismatched end tag", kBaza + "  <Record Code=\"A\"><a></b></Record>\n  <Record Code=\"B\"/>\n</Base>\n", true},
      {"bad character", kBaza + "  <Record Code=\"A\" Description=\"\x01\"/>\n</Base>\n", true},
      {"bad end of the root", kBaza + "  <Record Code=\"A\"/>\n</Bases>\n", true},
      {"repeated attribute", kBaza + "  <Record Code=\"A\" Code=\"B\"/>\n</Base>\n", true},
      {"only a bad end", kBaza + "</Bases>\n", false},  // no unit: the parser reads it all
  };
  for (const auto& caz : cazuri) {
    const auto importa = [&](bool rapid) {
      auto tabel = TabelArticole();
      TFerXmlContext ctx;
      ctx.Articole = tabel.get();
      ctx.swPas1Rapid = rapid;
      MemoryInputStream in(caz.xml);
      return ImportaArticole(in, ctx, nullptr);
    };
    const auto rapid = importa(true);
    EXPECT_EQ(rapid->swReluare, caz.reluare) << caz.ce;
    const auto clasic = importa(false);
    EXPECT_FALSE(clasic->swReluare) << caz.ce;
    if (!caz.reluare) {
      TFerXmlFisier gol;
      EXPECT_EQ(Tot(true, gol, rapid->Probleme), Tot(true, gol, clasic->Probleme)) << caz.ce;
    }
  }
}

}  // namespace
}  // namespace kavelo
