#include "import/read_ahead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "import/test_nodes.h"
#include "platform/exception.h"
#include "platform/utf.h"

namespace kavelo {
namespace {

// A file of n units of changing shapes: rows with and without cam locks,
// texts, attributes of changing number, so that reused nodes must be emptied.
std::string Fisier(int n) {
  std::string xml = "<?xml version=\"1.0\"?>\n<Base FormatVersion=\"2\" Content=\"HardwareSets\">\n";
  for (int i = 1; i <= n; ++i) {
    xml += "  <Set Opening=\"O" + std::to_string(i) + "\"";
    if (i % 3 == 0) xml += " Mark=\"M &amp; " + std::to_string(i) + "\" WD=\"L\"";
    xml += ">";
    for (int r = 0; r < i % 5; ++r) {
      xml += "<SetRecord Code=\"C" + std::to_string(r) + "\"";
      if (r % 2 == 1) xml += " Qty=\"2\"";
      xml += ">";
      if ((i + r) % 4 == 0) xml += "<CamLocks><CamLocksRecord Code=\"K\"/><CamLocksRecord/></CamLocks>";
      if ((i + r) % 7 == 0) xml += "row text";
      xml += "</SetRecord>";
    }
    if (i % 11 == 0) xml += "<![CDATA[set text]]>";
    xml += "</Set>\n";
  }
  return xml + "</Base>\n";
}

// One way of reading the units.
struct Mod {
  const char* Nume;
  std::function<bool(InputStream&, const TFerXmlProcUnitate&, TFerXmlProblema&)> Citeste;
};

const std::vector<Mod>& Moduri() {
  static const std::vector<Mod> moduri = {
      {"on the caller's thread", CitesteUnitatiPeLoc},
      {"read ahead", [](InputStream& s, const TFerXmlProcUnitate& u,
                        TFerXmlProblema& p) { return CitesteUnitatiInainte(s, u, p); }},
      {"read ahead one unit at a time", [](InputStream& s, const TFerXmlProcUnitate& u,
                                           TFerXmlProblema& p) { return CitesteUnitatiInainte(s, u, p, 1, 1); }},
      {"read ahead in batches of 3", [](InputStream& s, const TFerXmlProcUnitate& u,
                                        TFerXmlProblema& p) { return CitesteUnitatiInainte(s, u, p, 3, 2); }},
      {"read ahead in batches of at most 5 elements",
       [](InputStream& s, const TFerXmlProcUnitate& u, TFerXmlProblema& p) {
         return CitesteUnitatiInainte(s, u, p, 8, 2, 5);
       }},
      {"as the build chooses", CitesteUnitatiXml},
  };
  return moduri;
}

// What the whole reader hands its callback for the units, for comparison.
std::vector<std::string> Referinta(const std::string& xml, bool& ok, TFerXmlProblema& problema) {
  MemoryInputStream in(xml);
  std::vector<std::string> unitati;
  ok = CitesteXml(
      in,
      [&](TFerXmlNod& nod, std::int32_t ordin) {
        if (ordin >= 1) unitati.push_back(std::to_string(ordin) + " " + DescrieNod(nod));
      },
      problema);
  return unitati;
}

// Marks a node and its children; the reader empties a node it reuses, but
// leaves the room its strings have.
void Marcheaza(TFerXmlNod& nod) {
  nod.Text.reserve(1000);
  for (auto& copil : nod.Copii) Marcheaza(*copil);
}

void Numara(const TFerXmlNod& nod, int& noduri, int& marcate) {
  ++noduri;
  if (nod.Text.capacity() >= 1000) ++marcate;
  for (const auto& copil : nod.Copii) Numara(*copil, noduri, marcate);
}

TEST(ReadAhead, EveryWayHandsOverTheSameUnitsInOrder) {
  const std::string xml = Fisier(3000);
  bool okReferinta = false;
  TFerXmlProblema p;
  const std::vector<std::string> referinta = Referinta(xml, okReferinta, p);
  ASSERT_TRUE(okReferinta);
  ASSERT_EQ(referinta.size(), 3000u);
  for (const Mod& mod : Moduri()) {
    MemoryInputStream in(xml);
    TFerXmlProblema problema;
    std::vector<std::string> unitati;
    int noduri = 0, marcate = 0;
    const bool ok = mod.Citeste(
        in,
        [&](TFerXmlNod& nod, std::int32_t ordin) {
          unitati.push_back(std::to_string(ordin) + " " + DescrieNod(nod));
          Numara(nod, noduri, marcate);
          Marcheaza(nod);
        },
        problema);
    EXPECT_TRUE(ok) << mod.Nume;
    EXPECT_TRUE(problema.Parametri.empty()) << mod.Nume;
    EXPECT_EQ(unitati, referinta) << mod.Nume;
    // The units given back are read into again: the nodes of the few units
    // on their way serve the whole file.
    EXPECT_GT(marcate, noduri * 9 / 10) << mod.Nume;
  }
}

TEST(ReadAhead, AFileThatEndsEarlyGivesTheUnitsBeforeThenItsFatalProblem) {
  std::string xml = Fisier(300);
  xml.resize(xml.find("<Set Opening=\"O250\"") + 10);
  bool okReferinta = true;
  TFerXmlProblema referintaProblema;
  const std::vector<std::string> referinta = Referinta(xml, okReferinta, referintaProblema);
  ASSERT_FALSE(okReferinta);
  ASSERT_EQ(referinta.size(), 249u);
  for (const Mod& mod : Moduri()) {
    MemoryInputStream in(xml);
    TFerXmlProblema problema;
    std::vector<std::string> unitati;
    const bool ok = mod.Citeste(
        in, [&](TFerXmlNod& nod, std::int32_t ordin) { unitati.push_back(std::to_string(ordin) + " " + DescrieNod(nod)); },
        problema);
    EXPECT_FALSE(ok) << mod.Nume;
    EXPECT_EQ(unitati, referinta) << mod.Nume;
    EXPECT_EQ(problema.Severitate, fxvFatal);
    EXPECT_EQ(problema.Mesaj, fxmFisierIncompatibil);
    ASSERT_FALSE(problema.Parametri.empty()) << mod.Nume;
    EXPECT_EQ(problema.Parametri, referintaProblema.Parametri) << mod.Nume;
    EXPECT_EQ(problema.Linie, referintaProblema.Linie) << mod.Nume;
    EXPECT_EQ(problema.Coloana, referintaProblema.Coloana) << mod.Nume;
  }
}

// The checks stop the reading, with the parser far ahead or waiting for room:
// the reading ends at once, as a success, and nothing more is handed over.
TEST(ReadAhead, AStopOfTheCallbackEndsTheReadingAsASuccess) {
  // An XML error after the stop is never reached.
  const std::string xml = Fisier(2000) + "<after/>";
  for (const Mod& mod : Moduri()) {
    for (const int oprire : {1, 5, 1500}) {
      MemoryInputStream in(xml);
      TFerXmlProblema problema;
      int apeluri = 0;
      const bool ok = mod.Citeste(
          in,
          [&](TFerXmlNod&, std::int32_t ordin) {
            ++apeluri;
            if (ordin == oprire) throw EFerXmlOprire();
          },
          problema);
      EXPECT_TRUE(ok) << mod.Nume << " " << oprire;
      EXPECT_EQ(apeluri, oprire) << mod.Nume;
      EXPECT_TRUE(problema.Parametri.empty()) << mod.Nume;
    }
  }
}

TEST(ReadAhead, AnExceptionOfTheCallbackPassesOnOnceTheParserHasEnded) {
  const std::string xml = Fisier(2000);
  for (const Mod& mod : Moduri()) {
    MemoryInputStream in(xml);
    TFerXmlProblema problema;
    int apeluri = 0;
    EXPECT_THROW(mod.Citeste(
                     in,
                     [&](TFerXmlNod&, std::int32_t ordin) {
                       ++apeluri;
                       if (ordin == 40) throw std::runtime_error("boom");
                     },
                     problema),
                 std::runtime_error)
        << mod.Nume;
    EXPECT_EQ(apeluri, 40) << mod.Nume;
    EXPECT_TRUE(problema.Parametri.empty()) << mod.Nume;
  }
}

// A stream that fails after so many bytes, with the system's failure (which
// the reader turns into a fatal problem) or with any other exception.
class StreamCareCade : public InputStream {
 public:
  StreamCareCade(std::string data, size_t limita, bool swSistem)
      : FData(std::move(data)), FLimita(limita), swSistem(swSistem) {}
  size_t Read(char* buf, size_t n) override {
    if (FPozitie >= FLimita) {
      if (swSistem) throw Exceptie(u"Input/output error");
      throw std::runtime_error("the stream broke");
    }
    n = std::min({n, FLimita - FPozitie, FData.size() - FPozitie});
    FData.copy(buf, n, FPozitie);
    FPozitie += n;
    return n;
  }
  void Rewind() override { FPozitie = 0; }
  std::uint64_t Pozitie() const override { return FPozitie; }
  std::uint64_t Marime() const override { return FData.size(); }

 private:
  std::string FData;
  size_t FLimita;
  bool swSistem;
  size_t FPozitie = 0;
};

TEST(ReadAhead, AFailureOfTheParserReachesTheReaderAfterTheUnitsBeforeIt) {
  const std::string xml = Fisier(3000);
  const size_t limita = 64 * 1024;  // the parser's first read succeeds, the second fails
  ASSERT_GT(xml.size(), 2 * limita);
  for (const bool swSistem : {true, false}) {
    std::vector<std::string> referinta;
    {
      StreamCareCade in(xml, limita, swSistem);
      TFerXmlProblema problema;
      try {
        CitesteUnitatiPeLoc(
            in, [&](TFerXmlNod& nod, std::int32_t ordin) { referinta.push_back(std::to_string(ordin) + DescrieNod(nod)); },
            problema);
      } catch (const std::runtime_error&) {
      }
    }
    ASSERT_GT(referinta.size(), 100u);
    for (const Mod& mod : Moduri()) {
      StreamCareCade in(xml, limita, swSistem);
      TFerXmlProblema problema;
      std::vector<std::string> unitati;
      const TFerXmlProcUnitate proc = [&](TFerXmlNod& nod, std::int32_t ordin) {
        unitati.push_back(std::to_string(ordin) + DescrieNod(nod));
      };
      if (swSistem) {
        EXPECT_FALSE(mod.Citeste(in, proc, problema)) << mod.Nume;
        EXPECT_EQ(problema.Parametri, std::vector<std::u16string>{u"Input/output error"});
      } else {
        EXPECT_THROW(mod.Citeste(in, proc, problema), std::runtime_error) << mod.Nume;
      }
      EXPECT_EQ(unitati, referinta) << mod.Nume << " " << swSistem;
    }
  }
}

// The queue by itself: a parser's outcome with its exception follows the
// units handed over before it; units of a reader that quit are freed with
// the queue.
TEST(ReadAhead, TheQueueHandsTheOutcomeOverAfterTheLastUnit) {
  TFerXmlCoadaUnitati coada(2, 1);
  std::vector<std::unique_ptr<TFerXmlNod>> folosite;
  for (int i = 1; i <= 3; ++i) {
    auto nod = std::make_unique<TFerXmlNod>();
    nod->Nume = u"Set";
    if (i < 3) {
      coada.Preda(std::move(nod), i, folosite);
    } else {
      // The queue is full: a unit more would wait; the outcome does not.
      TFerXmlProblema p;
      p.Parametri = {u"x"};
      coada.Preda(std::move(nod), i, folosite);
      coada.Termina(false, std::move(p), std::make_exception_ptr(std::runtime_error("late")));
    }
  }
  std::int32_t ordin = 0;
  std::vector<std::int32_t> ordine;
  while (auto nod = coada.Urmatoarea(ordin)) {
    ordine.push_back(ordin);
    coada.Inapoi(std::move(nod));
  }
  EXPECT_EQ(ordine, (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_FALSE(coada.Ok());
  EXPECT_EQ(coada.Problema().Parametri, std::vector<std::u16string>{u"x"});
  EXPECT_TRUE(coada.ExceptieCitire() != nullptr);

  TFerXmlCoadaUnitati parasita(1, 1);
  parasita.Preda(std::make_unique<TFerXmlNod>(), 1, folosite);
  parasita.Renunta();
  EXPECT_THROW(parasita.Preda(std::make_unique<TFerXmlNod>(), 2, folosite), EFerXmlOprire);
}

}  // namespace
}  // namespace kavelo
