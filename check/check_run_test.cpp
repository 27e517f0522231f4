/*
 * Tests of the check run, each working on files the fixture writes into a test folder and read
 * with the English message catalog. One group calls the pieces of Verifica on their own: opening
 * the report file, reading the root element, sorting a fatal problem into its code and hint, the
 * exit code, and the list of format errors. The rest run VerificaFisier on whole files. They check
 * the hints for files that are not XML, the counts and format errors of a plain articles check,
 * and an --articles file turning into the catalog of the sets.
 */
#include "check/check_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "check/format_errors.h"
#include "import/articles_import.h"
#include "import/articles_table.h"
#include "import/test_catalog.h"
#include "import/test_messages.h"
#include "import/xml_reader.h"
#include "platform/files.h"
#include "platform/input_stream.h"
#include "platform/system_error.h"
#include "platform/test_files.h"
#include "platform/utf.h"

namespace kavelo {
namespace {

class CheckRun : public ::testing::Test {
 protected:
  // Verifica makes the same replacement for its language before checking, so the texts here match
  // those of a real run.
  void SetUp() override {
    en = CatalogEnglez();
    InlocuiesteMesaje(*en, xclEngleza);
  }
  // Written in binary, so byte order marks, NUL bytes and CR LF pairs reach the file as given. A
  // second call with the same name overwrites the earlier file.
  std::u16string Fisier(const std::string& nume, const std::string& continut) {
    std::ofstream(dir / nume, std::ios::binary) << continut;
    return Utf16DinNumeSistem((dir / nume).string());
  }
  // The folder is declared before dir, so it already exists when dir is taken from it; swapping
  // the two members would read an unconstructed folder.
  FolderDeTest folder;
  const std::filesystem::path dir = folder.Cale();
  std::unique_ptr<TKVTrsStringsV2> en;
};

// A path under a folder that does not exist fails with the system's message, trimmed. An existing
// file is opened and emptied, not appended to.
TEST_F(CheckRun, ReportFileErrorsAreTheSystemsMessage) {
  std::u16string eroare;
  EXPECT_EQ(DeschideRaport(Utf16DinNumeSistem((dir / "no" / "r.txt").string()), eroare), nullptr);
  // The system's words for a missing folder, without the line break Windows
  // ends its messages with (3 is its code for a path not found).
  EXPECT_EQ(eroare, StilCaleSistem() == StilCale::Posix ? u"No such file or directory" : TextEroareSistem(3));
  auto stream = DeschideRaport(Fisier("r.txt", "old text"), eroare);
  ASSERT_NE(stream, nullptr);
  // The eight bytes of "old text" are gone as soon as the file is opened, before anything is
  // written.
  EXPECT_EQ(std::filesystem::file_size(dir / "r.txt"), 0u);  // emptied
}

TEST_F(CheckRun, RootReadingStopsAtTheRoot) {
  TXmlCheckBaza baza;
  CitesteBaza(Fisier("r.xml", "\n <Base FormatVersion=\" 2\" Content=\"\"><Record></Broken>"), baza);
  EXPECT_TRUE(baza.swCitit);
  EXPECT_EQ(baza.Linie, 2);
  EXPECT_EQ(baza.Coloana, 2);
  EXPECT_EQ(baza.Versiune, u" 2");
  EXPECT_TRUE(baza.swContinut);
  // The second '<' breaks the markup before any element is read, so nothing of the root is marked
  // read.
  CitesteBaza(Fisier("bad.xml", "<<Base/>"), baza);
  EXPECT_FALSE(baza.swCitit);
}

TEST_F(CheckRun, FatalClassificationAndExitCodes) {
  struct Caz {
    TFerXmlMesaj mesaj;
    std::u16string atribut;
    bool altImport;
    std::int32_t linie;
    std::u16string parametru;
    std::u16string cod;
    bool indiciu;
  };
  const Caz cazuri[] = {
      {fxmFisierIncompatibil, u"", false, 0, u"cannot read", u"notReadable", false},
      {fxmFisierIncompatibil, u"", false, 3, u"unknown Encoding", u"notWellFormed", true},
      {fxmFisierIncompatibil, u"", false, 3, std::u16string(kMesajMarcajPreaMare), u"markupTooLarge", true},
      {fxmVersiuneNoua, u"FormatVersion", false, 0, u"", u"newerFormat", false},
      {fxmMotivValori, u"Content", true, 0, u"", u"otherFileType", false},
      {fxmMotivValori, u"FormatVersion", false, 0, u"", u"invalidFormatVersion", false},
      {fxmMotivValori, u"Content", false, 0, u"", u"unknownContent", false},
      {fxmMotivValori, u"", false, 0, u"", u"notAHardwareFile", false},
      {fxmExceptie, u"", false, 0, u"", u"cannotCheck", false},
      {fxmFisierModificat, u"", false, 0, u"", u"fileChanged", false},
  };
  // A fresh articles result per case, so no code or hint carries over from the case before.
  for (const auto& c : cazuri) {
    TXmlCheckFisier r;
    r.Tip = xctArticoleFeronerie;
    TFerXmlProblema p = ModelProblema(0, u"", u"");
    p.Mesaj = c.mesaj;
    p.Atribut = c.atribut;
    p.swAltImport = c.altImport;
    p.Linie = c.linie;
    p.Parametri = {c.parametru};
    ClasificaFatala(r, p);
    EXPECT_EQ(r.CodFatal, c.cod);
    EXPECT_EQ(!r.IndiciuFatal.empty(), c.indiciu);
  }
  // With the --articles flag the hint says the option wants the articles file. Without it, the
  // hint gives the command that checks the file as sets.
  EXPECT_EQ(IndiciuAltTip(xctArticoleFeronerie, u"a.xml", true),
            u"-> --articles needs your hardware-articles file; this is a hardware-sets file");
  EXPECT_EQ(IndiciuAltTip(xctArticoleFeronerie, u"a.xml", false), u"-> KaveloXmlCheck hardware-sets \"a.xml\"");

  // A format error alone gives 1, even when it is in the articles result and the main file is
  // clean. A fatal main file gives 2 whatever the articles gave.
  TXmlCheckFisier bun, eroare, fatal;
  eroare.EroriFormat.emplace_back();
  fatal.swFatal = true;
  EXPECT_EQ(CodIesire(nullptr, bun), 0);
  EXPECT_EQ(CodIesire(&eroare, bun), 1);
  EXPECT_EQ(CodIesire(&eroare, fatal), 2);
}

// Format errors come back whole, in their order, codes and rule texts apart.
TEST(FormatErrorList, KeepsEveryError) {
  // Labels alternate and the fifth entry is an error; only the first three come from the import,
  // and only the last two have rule texts. This way a field that was dropped or swapped shows up
  // as a mismatch.
  std::vector<TXmlCheckEroareFormat> erori(5);
  for (size_t i = 0; i < erori.size(); ++i) {
    TXmlCheckEroareFormat& e = erori[i];
    e.P = ModelProblema(static_cast<std::int32_t>(i), i % 2 == 0 ? u"Record 1 (2:3)" : u"", u"");
    e.P.Severitate = i == 4 ? fxvEroare : fxvAvertizare;
    e.P.Atribut = u"Use";
    e.P.Valoare = u"W\u00e9";
    e.P.Parametri = {u"Windows"};
    e.P.Linie = static_cast<std::int32_t>(i) + 1;
    e.Cod = i < 3 ? u"valueNotInFormat" : u"formatVersion1";
    e.swDinImport = i < 3;
    if (i >= 3) e.TextRegula = i == 3 ? u"rule three" : u"rule four";
  }
  TXmlCheckEroriFormat lista;
  EXPECT_TRUE(lista.empty());
  for (const auto& e : erori) lista.push_back(e);
  ASSERT_EQ(lista.size(), erori.size());
  size_t i = 0;
  for (const auto& e : lista) {
    const TXmlCheckEroareFormat& a = erori[i++];
    EXPECT_EQ(e.Cod, a.Cod);
    EXPECT_EQ(e.TextRegula, a.TextRegula);
    EXPECT_EQ(e.swDinImport, a.swDinImport);
    EXPECT_EQ(e.P.Severitate, a.P.Severitate);
    EXPECT_EQ(e.P.OrdinUnitate, a.P.OrdinUnitate);
    EXPECT_EQ(e.P.EtichetaUnitate, a.P.EtichetaUnitate);
    EXPECT_EQ(e.P.Valoare, a.P.Valoare);
    EXPECT_EQ(e.P.Parametri, a.P.Parametri);
    EXPECT_EQ(e.P.Linie, a.P.Linie);
  }
  EXPECT_EQ(i, erori.size());
}

// A file that is not XML at all keeps its fatal problem, and its hint says
// what the first bytes show it to be; any other file keeps the parser's hint.
TEST_F(CheckRun, HintsForFilesThatAreNotXml) {
  const std::string gol = "The file is empty: export it again.";
  const std::string zip =
      "This is a ZIP archive (an Excel or other Office file is one): export the data as XML, not as a workbook.";
  const std::string pdf = "This is a PDF document, not an XML file.";
  const std::string birou = "This is a word-processor or spreadsheet document, not an XML file.";
  const std::string codificare =
      "Save the file as UTF-8, or declare its real encoding in <?xml version=\"1.0\" encoding=\"...\"?>.";
  struct Caz {
    std::string continut;
    std::string indiciu;
  };
  // 100000 spaces exceed the 64 KiB read buffer, so the blank scan must carry over into a second
  // read. A UTF-16 byte order mark followed by '<' does not count as empty, because byte 2 is not
  // blank.
  const Caz cazuri[] = {
      {"", gol},
      {" \r\n\t\n", gol},
      {"\xEF\xBB\xBF", gol},
      {"\xEF\xBB\xBF\r\n  ", gol},
      {"\xFF\xFE\x20\x00\x0A\x00", gol},
      {"\xFE\xFF", gol},
      {std::string(100000, ' ') + std::string(4, '\0'), gol},
      {"PK\x03\x04\x14\x00\x00\x00", zip},
      {"%PDF-1.7\n%\xE2\xE3\xCF\xD3\n", pdf},
      {"{\\rtf1\\ansi x}", birou},
      {std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0", 10), birou},
      // XML that is only broken, or text that says nothing of what it is.
      {"<!-- nothing -->", ""},
      {std::string(100000, ' ') + "x", ""},
      {"\xEF\xBB\xBFx", ""},
      {"\xFF\xFE<\0", ""},
      {"PK\x05\x06", ""},
      {"<Base>\n<Record Code=\"Fl\xE2r\"/></Base>", codificare},
  };
  // Every case, empty or a foreign document alike, stays fatal as notWellFormed; only the hint
  // differs.
  for (const auto& c : cazuri) {
    const auto r = VerificaFisier(xctArticoleFeronerie, Fisier("f.xml", c.continut), *en, false, u"", nullptr, xclEngleza);
    ASSERT_TRUE(r->swFatal) << c.continut;
    EXPECT_EQ(r->CodFatal, u"notWellFormed") << c.continut;
    EXPECT_EQ(Utf8DinUtf16(r->IndiciuFatal), c.indiciu) << c.continut;
  }
  // In the language of the messages.
  const auto r = VerificaFisier(xctArticoleFeronerie, Fisier("f.xml", "%PDF-"), *en, false, u"", nullptr, xclRomana);
  EXPECT_EQ(Utf8DinUtf16(r->IndiciuFatal), "Acesta este un document PDF, nu un fișier XML.");
}

TEST_F(CheckRun, FormatErrorsAndCounts) {
  const auto r = VerificaFisier(xctArticoleFeronerie,
                                Fisier("f.xml", "<Base>\n<Record Code=\"A\" MU=\"x\" ConsumptionCategory=\"C\" "
                                                "Use=\"Windows\" Foo=\"1\"/><Record Code=\"B\" Foo=\"2\" Bar=\"\" "
                                                "Price=\"x\"/></Base>"),
                                *en, false, u"", nullptr, xclEngleza);
  ASSERT_FALSE(r->swFatal);
  EXPECT_EQ(r->NrUnitati, 2);
  EXPECT_EQ(r->NrRefuzate, 1);
  EXPECT_EQ(r->NrErori, 1);
  ASSERT_EQ(r->EroriFormat.size(), 3u);
  EXPECT_EQ(r->EroriFormat[0].Cod, u"valueNotInFormat");
  EXPECT_TRUE(r->EroriFormat[0].swDinImport);
  EXPECT_EQ(r->EroriFormat[1].Cod, u"formatVersionMissing");
  EXPECT_EQ(r->EroriFormat[2].Cod, u"contentMissing");
  EXPECT_EQ(r->EroriFormat[2].P.Linie, 1);
  EXPECT_EQ(r->NrAvertizari, 1);  // Foo on the accepted article; the refused one's warnings do not count
  EXPECT_EQ(r->Catalog, nullptr);
  EXPECT_TRUE(r->PlanArticole->Articole.empty());
}

// An --articles file keeps of its articles only what the sets read of them:
// the catalog it becomes is the one its whole table gives, and the table is
// left with its fields and no record.
TEST_F(CheckRun, ArticlesFileBecomesTheCatalogItsWholeTableGives) {
  // Among the records are a tab inside a code, a duplicate code, a bad number, a weight chart
  // given as an empty attribute and one chart without all its corners.
  const std::u16string f = Fisier(
      "a.xml",
      "<Base FormatVersion=\"2\" Content=\"HardwareArticles\">\n"
      "<Record Code=\"E600\" Description=\"Espagnolette 600\" Colour=\"RAL 9016\" FittingType=\"Espagnolete\" "
      "Length=\"600\" Side=\"Left\" Reference=\"UpLeft\" CamLockDimensions1=\"100;200\" CamLockDimensions2=\"50\" "
      "Price=\"14.75\" Weight=\"2\"><WeightChart><WeightChartRecord KgPerMP=\"20\" X0=\"400\" Y0=\"400\" "
      "X1=\"1200\" Y1=\"1600\"/></WeightChart></Record>\n"
      "<Record Code=\"E800\" Description=\"Espagnolette 800\" Length=\"800.5\"><WeightChart>"
      "<WeightChartRecord KgPerMP=\"30\" X0=\"400\" Y0=\"400\"/></WeightChart></Record>\n"
      "<Record Code=\"H1\tX\" Description=\"Handle\" Colour=\"RAL 8019\" Price=\"x\"/>\n"
      "<Record Code=\"H2\" Description=\"Handle 2\" Price=\"9.10\" WeightChart=\"\"/>\n"
      "<Record Code=\"H2\" Description=\"Handle 2 again\"/>\n"
      "<Record Code=\"B10\" Description=\"Cam lock\" Length=\"abc\"/>\n"
      "</Base>");
  const auto r = VerificaFisier(xctArticoleFeronerie, f, *en, true, u"", nullptr, xclEngleza);
  ASSERT_FALSE(r->swFatal);
  ASSERT_NE(r->Catalog, nullptr);
  ASSERT_NE(r->CatalogCitit, nullptr);
  // Each article is written straight into the catalog as soon as it is planned, so the table keeps
  // its fields but no record.
  EXPECT_EQ(r->Catalog->NrInregistrari(), 0);

  // A full import of the same file into a table that keeps every field gives the reference
  // catalog.
  auto tabel = TabelArticole();
  TFerXmlContext ctx;
  ctx.Articole = tabel.get();
  FileInputStream in(f);
  const auto plan = ImportaArticole(in, ctx, nullptr);
  AplicaPlanArticole(*plan, *tabel, false);
  const TFerXmlCatalog intreg(tabel.get());
  EXPECT_EQ(r->NrAcceptate, static_cast<std::int32_t>(intreg.NrArticole()));
  // Lookups are compared for the codes listed, including the tab spelling, a lower-case one and a
  // code not in the file.
  ExpectCataloageLaFel(*r->CatalogCitit, intreg, {u"E600", u"E800", u"H1 X", u"H1\tX", u"H2", u"B10", u"e600", u"none"});
  TFerXmlArticolCatalog e600, e800;
  bool t = false;
  ASSERT_TRUE(r->CatalogCitit->Cauta(u"E600", e600, t));
  ASSERT_TRUE(r->CatalogCitit->Cauta(u"E800", e800, t));
  // The table kept only whether each article has a weight chart, yet the catalog still sees one
  // for both espagnoletes. Lengths keep their decimals, and cam-lock dimensions keep their text as
  // written.
  EXPECT_TRUE(e600.swDiagrama);
  EXPECT_TRUE(e800.swDiagrama);
  EXPECT_EQ(e800.Lungime, 800.5);
  EXPECT_EQ(e600.Lungime, 600.0);
  EXPECT_EQ(e600.Cote1, u"100;200");
}

}  // namespace
}  // namespace kavelo
