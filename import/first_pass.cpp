#include "import/first_pass.h"

#include <atomic>
#include <cstring>
#include <limits>
#include <optional>
#include <thread>

#include "format/lookups.h"
#include "import/unit_scan.h"
#include "platform/ascii.h"
#include "platform/text_format.h"
#include "platform/threads.h"
#include "platform/utf.h"

namespace kavelo {

namespace {

bool DoarCifre(std::u16string_view s) {
  if (s.empty()) return false;
  for (const char16_t c : s)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// "<Name> (line:column)"
std::u16string CaleElement(std::u16string_view nume, std::int32_t linie, std::int32_t coloana) {
  return Format(u"<%s> (%d:%d)", {std::u16string(nume), std::int64_t{linie}, std::int64_t{coloana}});
}
std::u16string CaleElement(const TFerXmlNod& nod) { return CaleElement(nod.Nume, nod.Linie, nod.Coloana); }

// An optional sign and decimal digits within 64 bits.
bool Intreg64(std::u16string_view t, std::int64_t& v) {
  size_t i = 0;
  bool negativ = false;
  if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) negativ = t[i++] == u'-';
  if (!DoarCifre(t.substr(i))) return false;
  unsigned long long n = 0;
  const unsigned long long limita = negativ ? 9223372036854775808ULL : 9223372036854775807ULL;
  for (; i < t.size(); ++i) {
    const unsigned cifra = t[i] - u'0';
    if (n > (limita - cifra) / 10) return false;
    n = n * 10 + cifra;
  }
  v = negativ ? static_cast<std::int64_t>(0ULL - n) : static_cast<std::int64_t>(n);
  return true;
}

// What the first pass takes of a child of the root before it knows the
// file's version: its key is read when it is a unit in format 1, whose names
// of units include those of format 2. With cautaAlias, alias says whether it
// has an attribute DiagramaGreutate (in any case).
TFerXmlUnitate CitesteUnitate(const TFerXmlNod& nod, std::int32_t ordin, TFerXmlContinut continut, bool cautaAlias,
                              bool& alias) {
  TFerXmlUnitate u;
  u.Ordin = ordin;
  u.Linie = nod.Linie;
  u.Coloana = nod.Coloana;
  u.Nume = nod.Nume;
  u.swUnitate = ElementPermis(1, nod.Nume, NumeElement(ElementUnitate(continut)));
  if (u.swUnitate) {
    std::u16string valoare;
    if (continut == fxcArticole) {
      ValoareAtribut(nod, fxeArticol, u"Code", u.Cheie);
    } else {
      bool primul = true;
      for (const char16_t* nume : {u"Opening", u"WD", u"Mark", u"HardwareSet"}) {
        ValoareAtribut(nod, fxeSet, nume, valoare);
        if (std::u16string_view(nume) == u"Opening" || std::u16string_view(nume) == u"WD") {
          const TRezolvareEnum r = RezolvaValoareEnum(*ColoanaDupaXml(fxeSet, nume), valoare);
          if (r.swSucces) valoare = r.Valoare;
        }
        if (!primul) u.Cheie += u'\x01';
        u.Cheie += valoare;
        primul = false;
      }
    }
  }
  alias = false;
  if (cautaAlias)
    for (const auto& a : nod.Atribute)
      if (EgalFaraCaz(a.first, u"DiagramaGreutate")) alias = true;
  return u;
}

class TFerXmlCititorPas1 {
 public:
  TFerXmlCititorPas1(TFerXmlContinut continut, TFerXmlProbleme& probleme, InputStream& stream,
                     const TFerXmlProgres& progres)
      : FContinut(continut), FProbleme(probleme), FProgres(progres), FStream(stream) {
    Fisier.Continut = continut;
  }

  void Proceseaza(TFerXmlNod& nod, std::int32_t ordin) {
    if (ordin == 0)
      Radacina(nod);
    else if (ordin > 0)
      Unitate(nod, ordin);
    else
      Sfarsit(nod);
  }

  void Finalizeaza();
  // The unit step for a unit read before (CitesteUnitate), the stream then
  // at pozitie.
  void AdaugaUnitate(TFerXmlUnitate u, bool alias, std::uint64_t pozitie);

  TFerXmlFisier Fisier;
  bool swFatal = false;

 private:
  [[noreturn]] void Fatala(const TFerXmlProblema& model, TFerXmlMesaj mesaj, std::u16string_view atribut,
                           std::u16string_view valoare, std::vector<std::u16string> parametri, bool altImport) {
    const std::int32_t i = FProbleme.Adauga(model, fxvFatal, mesaj, atribut, valoare, std::move(parametri), u"");
    if (altImport) FProbleme.MarcheazaAltImport(i);
    swFatal = true;
    throw EFerXmlOprire();
  }

  void Radacina(const TFerXmlNod& nod);
  void Unitate(const TFerXmlNod& nod, std::int32_t ordin);
  void Sfarsit(const TFerXmlNod& nod);

  TFerXmlContinut FContinut;
  TFerXmlProbleme& FProbleme;
  const TFerXmlProgres& FProgres;
  InputStream& FStream;
  TFerXmlUnitati FUnitati;
  bool swContinutDecis = false;
};

void TFerXmlCititorPas1::Radacina(const TFerXmlNod& nod) {
  TFerXmlProblema model = ModelProblema(0, u"", u"");
  if (nod.Nume != u"Base") {
    model.Cale = CaleElement(nod);
    Fatala(model, fxmMotivValori, u"", u"", {u"<Base>"}, false);
  }
  const std::u16string versiuni = u"1, 2";
  std::u16string valoare;
  if (nod.Atribut(u"FormatVersion", valoare)) {
    const std::u16string_view t = TaieXml(valoare);
    std::int64_t v;
    if (Intreg64(t, v)) {
      if (v < 1) Fatala(model, fxmMotivValori, u"FormatVersion", valoare, {versiuni}, false);
      if (v > 2) Fatala(model, fxmVersiuneNoua, u"FormatVersion", valoare, {}, false);
      Fisier.Versiune = static_cast<std::int32_t>(v);
    } else if (DoarCifre(t.starts_with(u'+') ? t.substr(1) : t)) {
      Fatala(model, fxmVersiuneNoua, u"FormatVersion", valoare, {}, false);
    } else {
      Fatala(model, fxmMotivValori, u"FormatVersion", valoare, {versiuni}, false);
    }
  }
  if (nod.Atribut(u"Content", valoare)) {
    const std::u16string_view t = TaieXml(valoare);
    if (t != NumeContinut(FContinut))
      Fatala(model, fxmMotivValori, u"Content", valoare, {NumeContinut(FContinut)},
             t == NumeContinut(ContinutAlt(FContinut)));
    swContinutDecis = true;
  }
  nod.Atribut(u"Series", Fisier.Serie);
  nod.Atribut(u"Generator", Fisier.Generator);
  if (nod.Atribut(u"ClientColumns", valoare)) {
    const std::u16string_view t = TaieXml(valoare);
    size_t i = 0;
    while (i < t.size()) {
      size_t j = i;
      while (j < t.size() && t[j] != u' ' && t[j] != u'\t' && t[j] != u'\n' && t[j] != u'\r') ++j;
      if (j > i) Fisier.ColoaneClient.emplace_back(t.substr(i, j - i));
      i = j + 1;
    }
  }
  if (Fisier.Versiune >= 2)
    for (const auto& [nume, val] : nod.Atribute) {
      if (nume == u"FormatVersion" || nume == u"Content" || nume == u"Series" || nume == u"Generator" ||
          nume == u"ClientColumns")
        continue;
      FProbleme.Adauga(model, fxvAvertizare, fxmAtributNecunoscut, nume, val, {nume},
                       SugestieNume(FContinut, fxeBase, nume));
    }
}

void TFerXmlCititorPas1::Unitate(const TFerXmlNod& nod, std::int32_t ordin) {
  bool alias = false;
  TFerXmlUnitate u =
      CitesteUnitate(nod, ordin, FContinut, FContinut == fxcArticole && !Fisier.swAliasDiagramaGreutate, alias);
  AdaugaUnitate(std::move(u), alias, FStream.Pozitie());
}

void TFerXmlCititorPas1::AdaugaUnitate(TFerXmlUnitate u, bool alias, std::uint64_t pozitie) {
  if (!swContinutDecis) {
    const auto dedus = [&](std::u16string_view prefix) {
      return IncepeCuFaraCaz(u.Nume, prefix) &&
             (u.Nume.size() == prefix.size() || DoarCifre(std::u16string_view(u.Nume).substr(prefix.size())));
    };
    std::optional<TFerXmlContinut> c;
    if (dedus(u"Set"))
      c = fxcSeturi;
    else if (dedus(u"Record"))
      c = fxcArticole;
    if (c) {
      swContinutDecis = true;
      Fisier.swContinutDedus = true;
      if (*c != FContinut) {
        TFerXmlProblema model = ModelProblema(0, u"", CaleElement(u.Nume, u.Linie, u.Coloana));
        model.Linie = u.Linie;
        model.Coloana = u.Coloana;
        Fatala(model, fxmMotivValori, u"", u"", {u"<" + NumeElement(ElementUnitate(FContinut)) + u">"}, true);
      }
    }
  }

  u.swUnitate = ElementPermis(Fisier.Versiune, u.Nume, NumeElement(ElementUnitate(FContinut)));
  if (!u.swUnitate) u.Cheie.clear();
  if (alias && FContinut == fxcArticole) Fisier.swAliasDiagramaGreutate = true;
  FUnitati.Adauga(u);
  if (FProgres) {
    constexpr std::uint64_t kMax = std::numeric_limits<std::int32_t>::max();
    FProgres(static_cast<std::int32_t>(std::min(pozitie / 1024, kMax)),
             static_cast<std::int32_t>(std::min(FStream.Marime() / 1024, kMax)));
  }
}

void TFerXmlCititorPas1::Sfarsit(const TFerXmlNod& nod) {
  if (!nod.swText) return;
  TFerXmlProblema model = ModelProblema(0, u"", u"");
  model.Linie = nod.Linie;
  model.Coloana = nod.Coloana;
  FProbleme.Adauga(model, fxvAvertizare, fxmNepermisAici, u"", u"",
                   {u"\"" + ValoareAfisata(TaieXml(nod.Text)) + u"\""}, u"");
}

void TFerXmlCititorPas1::Finalizeaza() {
  FUnitati.NumaraChei();
  Fisier.Unitati = std::move(FUnitati);
  FUnitati = TFerXmlUnitati();
}

// The bytes of another stream from a position on, after a prefix of their
// own. Its position is that of the other stream's bytes in the file.
class TFluxCuPrefix : public InputStream {
 public:
  TFluxCuPrefix(std::string prefix, std::unique_ptr<InputStream> sursa, std::uint64_t inceput)
      : FPrefix(std::move(prefix)), FSursa(std::move(sursa)), FInceput(inceput) {}
  size_t Read(char* buf, size_t n) override {
    if (FPoz >= FPrefix.size()) return FSursa->Read(buf, n);
    const size_t k = std::min(n, FPrefix.size() - FPoz);
    FPrefix.copy(buf, k, FPoz);
    FPoz += k;
    return k;
  }
  void Rewind() override {
    FPoz = 0;
    FSursa->Rewind();
  }
  std::uint64_t Pozitie() const override { return FInceput + FSursa->Pozitie(); }
  std::uint64_t Marime() const override { return FInceput + FSursa->Marime(); }

 private:
  std::string FPrefix;
  std::unique_ptr<InputStream> FSursa;
  std::uint64_t FInceput;
  size_t FPoz = 0;
};

std::uint64_t PozitieRest(const InputStream& stream, TFerXmlContinut continut, std::uint64_t inceput);

// The second half of the first pass, read on a thread of its own while the
// caller's thread reads the first half. It parses the bytes from its position
// on after the root's start tag, as if they followed it directly, and lists
// their units as the first pass would. That is what the first half would have
// found only when the first half ends between two units of the root with
// nothing else open, in UTF-8; the reader of the first half says whether it
// does (TFerXmlStareOprire). Then, and only when the second half met no XML
// error and no text of the root, its units are handed to the first pass,
// with their lines and ordinals moved to where they are in the file;
// otherwise the first half reads on by itself.
class TRestPas1 : public TFerXmlRest {
 public:
  TRestPas1(InputStream& stream, TFerXmlContinut continut, std::uint64_t pozitie, TFerXmlCititorPas1& cititor,
            bool swRapid, std::uint64_t marimeDouaParti)
      : FStream(stream),
        FContinut(continut),
        FPozitie(pozitie),
        FCititor(cititor),
        swRapid(swRapid),
        FMarimeDouaParti(marimeDouaParti) {}
  TRestPas1(const TRestPas1&) = delete;
  TRestPas1& operator=(const TRestPas1&) = delete;
  ~TRestPas1() override { Anuleaza(); }

  std::uint64_t Pozitie() const override { return FPozitie; }

  void Radacina(std::string_view marcaj) noexcept override {
    if (FFir.joinable()) return;
    try {
      std::unique_ptr<InputStream> sursa = FStream.DeschideDeLa(FPozitie);
      if (sursa == nullptr) return;
      std::string prefix(marcaj);
      prefix += '\n';
      bool dupaCR = false;
      FLiniiPrefix = NumaraLinii(prefix, dupaCR);
      // The quick look starts at the cut, inside the root; the parser reads
      // the root's start tag before it.
      FFlux = std::make_unique<TFluxCuPrefix>(swRapid ? std::string() : std::move(prefix), std::move(sursa), FPozitie);
      // A large file is looked at in two parts at once: this thread's up to
      // a second cut, the caller's from it (in Rest).
      if (swRapid && FStream.Marime() >= FMarimeDouaParti) {
        const std::uint64_t a2 = PozitieRest(FStream, FContinut, FPozitie + (FStream.Marime() - FPozitie) / 2);
        if (a2 > FPozitie) FPozitie2 = a2;
      }
      FFir = std::thread([this] { Citeste(); });
    } catch (...) {
      FFlux.reset();  // no second half: the first one reads on
    }
  }

  bool Rest(const TFerXmlStareOprire& stare, std::int32_t& linieSfarsit, std::int32_t& coloanaSfarsit) override {
    if (!FFir.joinable()) return false;
    if (!stare.swCurat) {
      Anuleaza();
      return false;
    }
    const bool parte2 = FPozitie2 != 0 && CitesteParte2();
    FFir.join();
    swAcceptat = FOk && FSfarsit && !FTextRadacina && (FPozitie2 == 0 || parte2);
    if (!swAcceptat) return false;
    // The line of the byte at FPozitie is FLiniiPrefix + 1 here and stare.Linii + 1 in the file; its column is
    // 1 in both. Lines wrap in 32 bits as the parser's own do.
    const auto mutare = static_cast<std::uint32_t>(stare.Linii - FLiniiPrefix);
    const auto linie = [mutare](std::int32_t l) {
      return static_cast<std::int32_t>(static_cast<std::uint32_t>(l) + mutare);
    };
    FParte1.Preda(FCititor, stare.Ordin, linie);
    if (FPozitie2 != 0) {
      // Line 1 of the second part is the line the first part ended on.
      const auto inceput = static_cast<std::uint32_t>(FLiniiLaSfarsit) - 1;
      const auto linie2 = [&](std::int32_t l) {
        return linie(static_cast<std::int32_t>(static_cast<std::uint32_t>(l) + inceput));
      };
      FParte2.Preda(FCititor, stare.Ordin + static_cast<std::int32_t>(FParte1.Unitati.size()), linie2);
      linieSfarsit = linie2(FLinieSfarsit2);
      coloanaSfarsit = FColoanaSfarsit2;
      return true;
    }
    linieSfarsit = linie(FLinieSfarsit);
    coloanaSfarsit = FColoanaSfarsit;
    return true;
  }

  bool Pornit() const { return FFlux != nullptr; }
  bool Acceptat() const { return swAcceptat; }

 private:
  void Anuleaza() {
    if (!FFir.joinable()) return;
    swAnulat = true;
    FFir.join();
  }

  void Citeste() noexcept {
    try {
      if (swRapid) {
        std::int32_t ordin = 0;
        TFerXmlSfarsitScanare sfarsit;
        FOk = ScaneazaUnitati(
            *FFlux, static_cast<std::int32_t>(FLiniiPrefix + 1), NumePastrate(),
            [&](TFerXmlNod& nod) { Proceseaza(nod, ++ordin); }, sfarsit, FPozitie2 != 0 ? FPozitie2 - FPozitie : 0);
        FSfarsit = FOk;
        FLinieSfarsit = sfarsit.Linie;
        FColoanaSfarsit = sfarsit.Coloana;
        FLiniiLaSfarsit = sfarsit.Linii;
        return;
      }
      TFerXmlProblema problema;
      FOk = CitesteXml(
          *FFlux, [this](TFerXmlNod& nod, std::int32_t ordin) { Proceseaza(nod, ordin); }, problema, true);
    } catch (...) {
      FOk = false;
    }
  }

  // The attributes CitesteUnitate reads, by their names and aliases.
  std::vector<std::string> NumePastrate() const {
    std::vector<std::string> pastrate;
    const auto pastreaza = [&](TFerXmlElement e, const char16_t* nume) {
      pastrate.push_back(Utf8DinUtf16(nume));
      if (const TFerXmlColoana* c = ColoanaDupaXml(e, nume); c != nullptr && !c->NumeRO.empty())
        pastrate.push_back(Utf8DinUtf16(c->NumeRO));
    };
    if (FContinut == fxcArticole) {
      pastreaza(fxeArticol, u"Code");
      pastrate.push_back("DiagramaGreutate");
    } else {
      for (const char16_t* nume : {u"Opening", u"WD", u"Mark", u"HardwareSet"}) pastreaza(fxeSet, nume);
    }
    return pastrate;
  }

  // The second part of a quick look, on the caller's thread: its units with
  // lines from 1 at the second cut. True when it got to the end.
  bool CitesteParte2() {
    try {
      std::unique_ptr<InputStream> flux = FStream.DeschideDeLa(FPozitie2);
      if (flux == nullptr) return false;
      TFerXmlSfarsitScanare sfarsit;
      std::int32_t ordin = 0;
      const bool ok = ScaneazaUnitati(
          *flux, 1, NumePastrate(),
          [&](TFerXmlNod& nod) { FParte2.Adauga(nod, ++ordin, FContinut, FPozitie2 + flux->Pozitie()); },
          sfarsit);
      FLinieSfarsit2 = sfarsit.Linie;
      FColoanaSfarsit2 = sfarsit.Coloana;
      return ok;
    } catch (...) {
      return false;
    }
  }

  void Proceseaza(const TFerXmlNod& nod, std::int32_t ordin) {
    if (swAnulat.load(std::memory_order_relaxed)) throw EFerXmlOprire();
    if (ordin == 0) return;
    if (ordin < 0) {
      FSfarsit = true;
      FTextRadacina = nod.swText;
      FLinieSfarsit = nod.Linie;
      FColoanaSfarsit = nod.Coloana;
      return;
    }
    FParte1.Adauga(nod, ordin, FContinut, FFlux->Pozitie());
  }

  // The units one reading of the rest lists: lines as read there, ordinals
  // from 1, the stream's position after each.
  struct TUnitatiCitite {
    static constexpr size_t kNiciuna = static_cast<size_t>(-1);
    TFerXmlUnitati Unitati;
    std::vector<std::uint64_t> Pozitii;
    size_t PrimulAlias = kNiciuna;  // the first with the old name of the chart attribute

    void Adauga(const TFerXmlNod& nod, std::int32_t ordin, TFerXmlContinut continut, std::uint64_t pozitie) {
      bool alias = false;
      const TFerXmlUnitate u =
          CitesteUnitate(nod, ordin, continut, continut == fxcArticole && PrimulAlias == kNiciuna, alias);
      if (alias) PrimulAlias = Unitati.size();
      Unitati.Adauga(u);
      Pozitii.push_back(pozitie);
    }

    // Hands them to the first pass after ordinals earlier ones, their lines
    // moved by linie.
    template <typename TLinie>
    void Preda(TFerXmlCititorPas1& cititor, std::int32_t ordinale, const TLinie& linie) const {
      for (size_t i = 0; i < Unitati.size(); ++i) {
        TFerXmlUnitate u = Unitati[i];
        u.Ordin += ordinale;
        u.Linie = linie(u.Linie);
        cititor.AdaugaUnitate(std::move(u), i == PrimulAlias, Pozitii[i]);
      }
    }
  };

  InputStream& FStream;
  const TFerXmlContinut FContinut;
  const std::uint64_t FPozitie;
  TFerXmlCititorPas1& FCititor;
  const bool swRapid;
  const std::uint64_t FMarimeDouaParti;
  std::unique_ptr<TFluxCuPrefix> FFlux;
  std::uint64_t FLiniiPrefix = 0;
  std::thread FFir;
  std::atomic<bool> swAnulat{false};
  bool swAcceptat = false;

  // The second half's own, until its thread has ended.
  bool FOk = false;
  bool FSfarsit = false;      // the root's end was read
  bool FTextRadacina = false;  // the root has text of its own there
  std::int32_t FLinieSfarsit = 0;
  std::int32_t FColoanaSfarsit = 0;
  TUnitatiCitite FParte1;  // the units read on the thread
  std::int32_t FLiniiLaSfarsit = 0;  // of a quick look's first part: the line of the second cut

  // A quick look's second part, from the second cut on (0: none), the caller's.
  std::uint64_t FPozitie2 = 0;
  TUnitatiCitite FParte2;  // lines from 1 at the second cut
  std::int32_t FLinieSfarsit2 = 0;
  std::int32_t FColoanaSfarsit2 = 0;
};

// Where the second half of the file begins: at the first line from inceput
// on (within a short stretch) that starts with a unit's start tag, possibly
// indented. 0 when there is none.
std::uint64_t PozitieRest(const InputStream& stream, TFerXmlContinut continut, std::uint64_t inceput) {
  constexpr size_t kFereastra = 256 * 1024;
  std::string octeti(kFereastra, '\0');
  try {
    const std::unique_ptr<InputStream> flux = stream.DeschideDeLa(inceput);
    if (flux == nullptr) return 0;
    size_t citit = 0;
    while (citit < octeti.size()) {
      const size_t n = flux->Read(octeti.data() + citit, octeti.size() - citit);
      if (n == 0) break;
      citit += n;
    }
    octeti.resize(citit);
  } catch (...) {
    return 0;
  }
  const std::string marcaj = "<" + Utf8DinUtf16(NumeElement(ElementUnitate(continut)));
  for (size_t i = octeti.find('\n'); i != std::string::npos; i = octeti.find('\n', i + 1)) {
    size_t j = i + 1;
    while (j < octeti.size() && (octeti[j] == ' ' || octeti[j] == '\t')) ++j;
    if (octeti.compare(j, marcaj.size(), marcaj) != 0) continue;
    j += marcaj.size();
    while (j < octeti.size() && octeti[j] >= '0' && octeti[j] <= '9') ++j;
    if (j < octeti.size() && (octeti[j] == ' ' || octeti[j] == '\t' || octeti[j] == '\r' || octeti[j] == '\n' ||
                              octeti[j] == '/' || octeti[j] == '>'))
      return inceput + i + 1;
  }
  return 0;
}

}  // namespace

std::u16string NumeContinut(TFerXmlContinut c) { return c == fxcSeturi ? u"HardwareSets" : u"HardwareArticles"; }

TFerXmlElement ElementUnitate(TFerXmlContinut c) { return c == fxcSeturi ? fxeSet : fxeArticol; }

bool FerXmlCitestePas1(InputStream& stream, TFerXmlContinut continut, TFerXmlProbleme& probleme,
                       const TFerXmlProgres& progres, TFerXmlFisier& fisier) {
  TFerXmlImpartirePas1 impartire;
  return FerXmlCitestePas1(stream, continut, probleme, progres, fisier, impartire);
}

bool FerXmlCitestePas1(InputStream& stream, TFerXmlContinut continut, TFerXmlProbleme& probleme,
                       const TFerXmlProgres& progres, TFerXmlFisier& fisier, TFerXmlImpartirePas1& impartire) {
  TFerXmlCititorPas1 cititor(continut, probleme, stream, progres);
  TFerXmlProblema problema;
  const TFerXmlProcUnitate proc = [&](TFerXmlNod& nod, std::int32_t ordin) { cititor.Proceseaza(nod, ordin); };
  impartire.Rezultat = TFerXmlImpartirePas1::xipIntreg;
  std::uint64_t pozitie = 0;
  const std::uint64_t marime = stream.Marime();
  if (impartire.swRapid) {
    // The parser reads up to the first unit on a line of its own, the quick
    // look the rest.
    if (FireDisponibile() && marime >= 2) pozitie = PozitieRest(stream, continut, 1);
  } else if (FireDisponibile() && marime >= impartire.MarimeMinima && marime >= 2) {
    pozitie = PozitieRest(stream, continut, impartire.Inceput != 0 ? impartire.Inceput : marime / 2);
  }
  bool ok;
  if (pozitie == 0) {
    ok = CitesteXml(stream, proc, problema, true);
  } else {
    TRestPas1 rest(stream, continut, pozitie, cititor, impartire.swRapid, impartire.MarimeDouaParti);
    ok = CitesteXml(stream, proc, problema, rest);
    if (rest.Pornit()) {
      impartire.Rezultat = rest.Acceptat() ? TFerXmlImpartirePas1::xipImpartit : TFerXmlImpartirePas1::xipRespins;
      if (impartire.swRapid && !rest.Acceptat()) NumaraReluareScanare();
    }
  }
  if (!ok) {
    probleme.Add(std::move(problema));
    cititor.swFatal = true;
  }
  cititor.Finalizeaza();
  fisier = std::move(cititor.Fisier);
  fisier.swNeverificat = impartire.swRapid && impartire.Rezultat == TFerXmlImpartirePas1::xipImpartit;
  return !cititor.swFatal;
}

TFerXmlVerificarePas1::TFerXmlVerificarePas1(const TFerXmlFisier& fisier) : FFisier(fisier) {}

bool TFerXmlVerificarePas1::Unitate(const TFerXmlNod& nod, std::int32_t ordin) {
  bool alias = false;
  TFerXmlUnitate u = CitesteUnitate(nod, ordin, FFisier.Continut, FFisier.Continut == fxcArticole, alias);
  if (alias) swAlias = true;
  if (!ElementPermis(FFisier.Versiune, u.Nume, NumeElement(ElementUnitate(FFisier.Continut)))) u.Cheie.clear();
  const auto index = static_cast<size_t>(ordin - 1);
  return index < FFisier.Unitati.size() && FFisier.Unitati.Cheie(index) == u.Cheie;
}

bool TFerXmlVerificarePas1::Sfarsit() const { return swAlias == FFisier.swAliasDiagramaGreutate; }

bool ElementPermis(std::int32_t versiune, std::u16string_view n, std::u16string_view e) {
  // Called for every element read: names of the same length are compared at
  // once, and only they can be equal (a name with digits after it is longer).
  if (n.size() == e.size()) return n.empty() || std::memcmp(n.data(), e.data(), n.size() * sizeof(char16_t)) == 0;
  if (versiune >= 2) return false;
  if (e != u"Set" && e != u"SetRecord" && e != u"CamLocksRecord" && e != u"Record" && e != u"WeightChartRecord")
    return false;
  return n.starts_with(e) && DoarCifre(n.substr(e.size()));
}

std::u16string SugestieElement(TFerXmlContinut c, std::int32_t versiune, std::u16string_view n) {
  size_t sfarsit = n.size();
  while (sfarsit > 0 && n[sfarsit - 1] >= u'0' && n[sfarsit - 1] <= u'9') --sfarsit;
  const std::u16string cheie = CheieNume(n.substr(0, sfarsit));
  if (cheie.empty()) return std::u16string();
  static const std::vector<std::u16string> kSeturi = {u"Set", u"SetRecord", u"CamLocks", u"CamLocksRecord"};
  static const std::vector<std::u16string> kArticole = {u"Record", u"WeightChart", u"WeightChartRecord"};
  const auto& candidati = c == fxcSeturi ? kSeturi : kArticole;
  std::u16string ales;
  for (const auto& k : candidati)
    if (CheieNume(k) == cheie) {
      ales = k;
      break;
    }
  if (ales.empty()) {
    int minim = std::numeric_limits<int>::max(), laMinim = 0;
    for (const auto& k : candidati) {
      const int d = DistantaEditare(cheie, CheieNume(k));
      if (d < minim) {
        minim = d;
        laMinim = 1;
        ales = k;
      } else if (d == minim) {
        ++laMinim;
      }
    }
    if (laMinim != 1 || minim > (cheie.size() > 4 ? 2 : 1)) return std::u16string();
  }
  if (versiune < 2) ales += n.substr(sfarsit);
  return ales;
}

bool VerificaElement(TFerXmlContinut c, std::int32_t versiune, std::u16string_view n, TFerXmlProbleme& probleme,
                     const TFerXmlProblema& model, std::u16string_view e) {
  if (ElementPermis(versiune, n, e)) return true;
  std::u16string s = SugestieElement(c, versiune, n);
  if (s == n || !ElementPermis(versiune, s, e)) s.clear();
  probleme.Adauga(model, fxvEroare, fxmNepermisAici, u"", u"", {u"<" + std::u16string(n) + u">"}, s);
  return false;
}

bool ValoareAtribut(const TFerXmlNod& nod, TFerXmlElement e, std::u16string_view nume, std::u16string& valoare) {
  if (nod.Atribut(nume, valoare)) return true;
  const TFerXmlColoana* c = ColoanaDupaXml(e, nume);
  if (c != nullptr && !c->NumeRO.empty() && !EgalFaraCaz(c->NumeRO, c->NumeXML))
    for (const auto& [n, v] : nod.Atribute)
      if (EgalFaraCaz(n, c->NumeRO)) {
        valoare = v;
        return true;
      }
  valoare.clear();
  return false;
}

}  // namespace kavelo
