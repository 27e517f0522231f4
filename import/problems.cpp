/*
 * Keeps the problems of an import in a compact form. Each TProblemaCompacta in FLista holds the
 * fixed fields and two offsets into a byte store (TOcteti) of fixed-size blocks. The texts are
 * written there as varint-prefixed strings and read back by TCititor when operator[] rebuilds a
 * full TFerXmlProblema. Notifica keeps the fatal count and the error counts per unit in step with
 * every add, replace and removal. The rest of the file builds display text: unit labels, shortened
 * values, and message texts from the catalogue templates.
 */
#include "import/problems.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/ascii.h"
#include "platform/exception.h"
#include "platform/text_format.h"

namespace kavelo {

namespace {

using S = TKVTrsStringsV2;

// The template field of each message kind, in kind order.
constexpr std::u16string S::*kTipare[kNrMesaje] = {
    nullptr,
    nullptr,
    nullptr,
    &S::rsImpXmlMotivNumar,
    &S::rsImpXmlMotivInterval,
    &S::rsImpXmlMotivValori,
    &S::rsImpXmlMotivLungime,
    &S::rsImpXmlNepermisAici,
    &S::rsImpXmlMotivBifa,
    &S::rsImpXmlApareDeMaiMulteOri,
    &S::rsImpXmlAtributNecunoscut,
    &S::rsImpXmlLipseste,
    &S::rsImpXmlCititCa,
    &S::rsImpXmlScurtat,
    &S::rsImpXmlFaraEfect,
    &S::rsImpXmlSpatiiLaCapete,
    &S::rsImpXmlDiferaDeArticol,
    &S::rsImpXmlNuExistaIn,
    &S::rsArticolFeronerieInexistent,
    &S::rsDiagramaDeGreutateLaXNedefinita,
    &S::rsCotaBlocatorXLaPiesaXNuEsteNumar,
    &S::rsImpXmlSetFaraNume,
    &S::rsImpXmlSetInlocuit,
    &S::rsImpXmlImportatiIntaiArticolele,
    &S::rsImpXmlExportVechi,
    &S::rsArticolDublu,
    &S::rsImpXmlFisierModificat,
};

// Throws Exceptie instead of wrapping when the 32-bit sum overflows, so a count can never turn
// negative silently.
std::int32_t AdunaVerificat(std::int32_t a, std::int32_t b) {
  std::int32_t r;
  if (__builtin_add_overflow(a, b, &r)) throw Exceptie(u"Integer overflow");
  return r;
}

std::u16string Uneste(const std::vector<std::u16string>& piese, std::u16string_view separator) {
  std::u16string out;
  for (size_t i = 0; i < piese.size(); ++i) {
    if (i > 0) out += separator;
    out += piese[i];
  }
  return out;
}

// Widens to 64 bits, the integer type passed to Format here.
std::int64_t I(std::int32_t v) { return v; }

}  // namespace

// Appends across fixed-size blocks: each step fills at most to the end of the current block and
// continues in the next. A block is never moved or reallocated, so offsets already handed out stay
// valid.
void TFerXmlProbleme::TOcteti::Scrie(const std::uint8_t* date, size_t n) {
  while (n > 0) {
    const size_t bloc = static_cast<size_t>(FSfarsit / kMarimeBloc);
    const size_t pozitie = static_cast<size_t>(FSfarsit % kMarimeBloc);
    // A new block is allocated only when the end reaches a block that does not exist yet. Existing
    // blocks are written into where they are.
    if (bloc == FBlocuri.size()) FBlocuri.emplace_back(new std::uint8_t[kMarimeBloc]);
    const size_t bucata = std::min(n, kMarimeBloc - pozitie);
    std::memcpy(FBlocuri[bloc].get() + pozitie, date, bucata);
    FSfarsit += bucata;
    date += bucata;
    n -= bucata;
  }
}

namespace {

// How a text is written: its length times four plus one of these.
enum TFelText : std::uint64_t {
  kIngust = 0,      // one byte per character
  kLat = 1,         // two bytes per character
  kCaAtributul = 2,  // the same as the problem's attribute
  kCaValoarea = 3,   // the same as the problem's value
};

// Base-128 varint, low seven bits first, with the high bit set on every byte but the last. For
// example, 300 is written as 0xAC 0x02.
void ScrieNumar(std::vector<std::uint8_t>& o, std::uint64_t v) {
  while (v >= 0x80) {
    o.push_back(static_cast<std::uint8_t>(v | 0x80));
    v >>= 7;
  }
  o.push_back(static_cast<std::uint8_t>(v));
}

// A text of wide characters is kept as they are in memory: the bytes never
// leave this process.
void ScrieText(std::vector<std::uint8_t>& o, std::u16string_view text) {
  // Stored one byte per character when every code unit is below 0x100, which halves the size of
  // most texts.
  const bool ingust = std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x100; });
  ScrieNumar(o, static_cast<std::uint64_t>(text.size()) * 4 + (ingust ? kIngust : kLat));
  const size_t inceput = o.size();
  if (ingust) {
    o.resize(inceput + text.size());
    std::transform(text.begin(), text.end(), o.begin() + static_cast<std::ptrdiff_t>(inceput),
                   [](char16_t c) { return static_cast<std::uint8_t>(c); });
  } else {
    o.resize(inceput + text.size() * 2);
    std::memcpy(o.data() + inceput, text.data(), text.size() * 2);
  }
}

}  // namespace

// Reads back what ScrieNumar and ScrieText wrote, starting at an offset. La supplies a pointer and
// the count of contiguous bytes left in that block, and the reader uses them up before asking
// again.
class TFerXmlProbleme::TCititor {
 public:
  TCititor(const TOcteti& octeti, std::uint64_t pozitie) : FOcteti(octeti), FPozitie(pozitie) {}

  std::uint8_t Octet() {
    // Fetches the next run only once the current one is exhausted, so a read that crosses a block
    // boundary continues in the next block.
    if (FDisponibile == 0) FDate = FOcteti.La(FPozitie, FDisponibile);
    ++FPozitie;
    --FDisponibile;
    return *FDate++;
  }
  std::uint64_t Numar() {
    std::uint64_t v = 0;
    for (int deplasare = 0;; deplasare += 7) {
      const std::uint8_t b = Octet();
      v |= static_cast<std::uint64_t>(b & 0x7F) << deplasare;
      if (b < 0x80) return v;
    }
  }
  // A reuse header returns the attribute or value passed in instead of reading bytes. Without
  // those pointers its zero length reads as an empty text.
  std::u16string Text(const std::u16string* atribut = nullptr, const std::u16string* valoare = nullptr) {
    const std::uint64_t cap = Numar();
    const std::uint64_t fel = cap % 4;
    if (fel == kCaAtributul && atribut != nullptr) return *atribut;
    if (fel == kCaValoarea && valoare != nullptr) return *valoare;
    std::u16string text(static_cast<size_t>(cap / 4), u'\0');
    const size_t octeti = text.size() * (fel == kLat ? 2 : 1);
    // An empty text reads no bytes, so no block is fetched for it.
    if (FDisponibile == 0 && octeti > 0) FDate = FOcteti.La(FPozitie, FDisponibile);
    if (octeti <= FDisponibile) {  // all in this block: copied at once
      if (fel == kLat)
        std::memcpy(text.data(), FDate, octeti);
      else
        std::copy(FDate, FDate + octeti, text.begin());
      FDate += octeti;
      FDisponibile -= octeti;
      FPozitie += octeti;
      return text;
    }
    // The text crosses a block boundary, so it is read byte by byte through Octet, which moves on
    // to the next block.
    if (fel == kLat) {
      auto* date = reinterpret_cast<std::uint8_t*>(text.data());
      for (size_t i = 0; i < octeti; ++i) date[i] = Octet();
    } else {
      for (char16_t& c : text) c = Octet();
    }
    return text;
  }
  // A count followed by that many texts, the same layout ScrieTexte writes for parameters and
  // details.
  std::vector<std::u16string> Texte(const std::u16string* atribut = nullptr, const std::u16string* valoare = nullptr) {
    std::vector<std::u16string> texte(static_cast<size_t>(Numar()));
    for (auto& t : texte) t = Text(atribut, valoare);
    return texte;
  }

 private:
  const TOcteti& FOcteti;
  std::uint64_t FPozitie;
  const std::uint8_t* FDate = nullptr;
  size_t FDisponibile = 0;
};

// Fatal problems add to one total, and errors add to their unit's entry when the unit ordinal is
// at least 1. Warnings and errors outside a unit change nothing. An entry that falls below 1 is
// erased, so the map holds only units that still have errors. Callers pass +1 when a record enters
// and -1 when it leaves.
void TFerXmlProbleme::Notifica(const TProblemaCompacta& p, std::int32_t delta) {
  if (p.Severitate == fxvFatal) {
    FNrFatale = AdunaVerificat(FNrFatale, delta);
  } else if (p.Severitate == fxvEroare && p.OrdinUnitate >= 1) {
    const auto it = FEroriPeUnitate.find(p.OrdinUnitate);
    const std::int32_t nou = AdunaVerificat(it == FEroriPeUnitate.end() ? 0 : it->second, delta);
    if (nou < 1) {
      if (it != FEroriPeUnitate.end()) FEroriPeUnitate.erase(it);
    } else if (it == FEroriPeUnitate.end()) {
      FEroriPeUnitate.emplace(p.OrdinUnitate, nou);
    } else {
      it->second = nou;
    }
  }
}

// Only the last label is remembered, so a run of problems on one unit shares one stored copy, but
// A, B, A writes A twice. An empty label is stored nowhere and gets kFaraEticheta.
std::uint64_t TFerXmlProbleme::ScrieEticheta(std::u16string_view eticheta) {
  if (eticheta.empty()) return kFaraEticheta;
  if (FPozitieUltimaEticheta != kFaraEticheta && eticheta == FUltimaEticheta) return FPozitieUltimaEticheta;
  FTampon.clear();
  ScrieText(FTampon, eticheta);
  FPozitieUltimaEticheta = FOcteti.Sfarsit();
  FUltimaEticheta = eticheta;
  FOcteti.Scrie(FTampon.data(), FTampon.size());
  return FPozitieUltimaEticheta;
}

// Writes, in order, the path, attribute, value, suggestion, parameter count, parameters, detail
// count and details. operator[] reads them back in this same order.
std::uint64_t TFerXmlProbleme::ScrieTexte(std::u16string_view cale, std::u16string_view atribut,
                                          std::u16string_view valoare, const std::vector<std::u16string>& parametri,
                                          std::u16string_view sugestie, const std::vector<std::u16string>& detalii) {
  FTampon.clear();
  ScrieText(FTampon, cale);
  ScrieText(FTampon, atribut);
  ScrieText(FTampon, valoare);
  ScrieText(FTampon, sugestie);
  ScrieNumar(FTampon, parametri.size());
  for (const auto& t : parametri) {
    // A parameter equal to the non-empty attribute or value is stored as a bare reuse marker. The
    // reader puts the text back from the fields it has already read.
    if (!atribut.empty() && t == atribut)
      ScrieNumar(FTampon, kCaAtributul);
    else if (!valoare.empty() && t == valoare)
      ScrieNumar(FTampon, kCaValoarea);
    else
      ScrieText(FTampon, t);
  }
  ScrieNumar(FTampon, detalii.size());
  for (const auto& t : detalii) ScrieText(FTampon, t);
  // Remembered so that Rescrie can cut these texts off again when nothing has been written after
  // them.
  FUltimeleTexte = FOcteti.Sfarsit();
  FOcteti.Scrie(FTampon.data(), FTampon.size());
  return FUltimeleTexte;
}

// Stores the label and the texts, appends the record and then counts it, so the counters always
// cover exactly what is in FLista. Returns the new record's index.
std::int32_t TFerXmlProbleme::Pune(TProblemaCompacta r, std::u16string_view eticheta, std::u16string_view cale,
                                   std::u16string_view atribut, std::u16string_view valoare,
                                   const std::vector<std::u16string>& parametri, std::u16string_view sugestie,
                                   const std::vector<std::u16string>& detalii) {
  r.Eticheta = ScrieEticheta(eticheta);
  r.Texte = ScrieTexte(cale, atribut, valoare, parametri, sugestie, detalii);
  FLista.push_back(r);
  Notifica(FLista.back(), 1);
  return Count() - 1;
}

void TFerXmlProbleme::Rescrie(TProblemaCompacta& r, const TFerXmlProblema& p) {
  // The texts written last are dropped and written again; the label before
  // them stays where it is.
  if (r.Texte == FUltimeleTexte) FOcteti.Trunchiaza(r.Texte);
  r.Eticheta = ScrieEticheta(p.EtichetaUnitate);
  r.Texte = ScrieTexte(p.Cale, p.Atribut, p.Valoare, p.Parametri, p.Sugestie, p.Detalii);
}

// Takes the unit ordinal, label, path and position from the model. When the model has a Loc, the
// label and path are written by Loc->Scrie into reusable buffers. No details are stored, and the
// two flags stay at the record's defaults.
std::int32_t TFerXmlProbleme::Adauga(const TFerXmlProblema& AModel, TFerXmlSeveritate ASeveritate,
                                     TFerXmlMesaj AMesaj, std::u16string_view AAtribut,
                                     std::u16string_view AValoare, std::vector<std::u16string> AParametri,
                                     std::u16string_view ASugestie) {
  TProblemaCompacta r;
  r.Severitate = static_cast<std::uint8_t>(ASeveritate);
  r.Mesaj = static_cast<std::uint8_t>(AMesaj);
  r.OrdinUnitate = AModel.OrdinUnitate;
  r.Linie = AModel.Linie;
  r.Coloana = AModel.Coloana;
  if (AModel.Loc != nullptr) {
    FEticheta.clear();
    FCale.clear();
    AModel.Loc->Scrie(FEticheta, FCale);
    return Pune(r, FEticheta, FCale, AAtribut, AValoare, AParametri, ASugestie, {});
  }
  return Pune(r, AModel.EtichetaUnitate, AModel.Cale, AAtribut, AValoare, AParametri, ASugestie, {});
}

// Copies only the fixed fields. The texts and their offsets are handled by Pune or Rescrie.
void TFerXmlProbleme::CopiazaCampuri(TProblemaCompacta& r, const TFerXmlProblema& problema) {
  r.Severitate = static_cast<std::uint8_t>(problema.Severitate);
  r.Mesaj = static_cast<std::uint8_t>(problema.Mesaj);
  r.OrdinUnitate = problema.OrdinUnitate;
  r.Linie = problema.Linie;
  r.Coloana = problema.Coloana;
  r.swUnitateNeschimbata = problema.swUnitateNeschimbata;
  r.swAltImport = problema.swAltImport;
}

// Like Adauga, but every field of the given problem is stored, details and flags included.
std::int32_t TFerXmlProbleme::Add(const TFerXmlProblema& problema) {
  TProblemaCompacta r;
  CopiazaCampuri(r, problema);
  if (problema.Loc != nullptr) {
    FEticheta.clear();
    FCale.clear();
    problema.Loc->Scrie(FEticheta, FCale);
    return Pune(r, FEticheta, FCale, problema.Atribut, problema.Valoare, problema.Parametri, problema.Sugestie,
                problema.Detalii);
  }
  return Pune(r, problema.EtichetaUnitate, problema.Cale, problema.Atribut, problema.Valoare, problema.Parametri,
              problema.Sugestie, problema.Detalii);
}

// The label is read from its own offset. The parameters are read last and given the decoded
// attribute and value, so the reuse markers resolve. This only works because those two fields are
// read first.
TFerXmlProblema TFerXmlProbleme::operator[](std::int32_t index) const {
  const TProblemaCompacta& r = Rec(index);
  TFerXmlProblema p;
  p.Severitate = static_cast<TFerXmlSeveritate>(r.Severitate);
  p.Mesaj = static_cast<TFerXmlMesaj>(r.Mesaj);
  p.OrdinUnitate = r.OrdinUnitate;
  if (r.Eticheta != kFaraEticheta) p.EtichetaUnitate = TCititor(FOcteti, r.Eticheta).Text();
  TCititor c(FOcteti, r.Texte);
  p.Cale = c.Text();
  p.Atribut = c.Text();
  p.Valoare = c.Text();
  p.Sugestie = c.Text();
  p.Parametri = c.Texte(&p.Atribut, &p.Valoare);
  p.Detalii = c.Texte();
  p.swUnitateNeschimbata = r.swUnitateNeschimbata;
  p.Linie = r.Linie;
  p.Coloana = r.Coloana;
  p.swAltImport = r.swAltImport;
  return p;
}

// Changes only the texts: the fixed fields and the counters stay as they are.
void TFerXmlProbleme::SeteazaDetalii(std::int32_t index, const std::vector<std::u16string>& detalii) {
  TFerXmlProblema p = (*this)[index];
  p.Detalii = detalii;
  Rescrie(Rec(index), p);
}

// The record is uncounted under its old severity and unit and counted again under the new ones, so
// moving an error to another unit keeps both entries right.
void TFerXmlProbleme::Inlocuieste(std::int32_t index, const TFerXmlProblema& problema) {
  TProblemaCompacta& r = Rec(index);
  Notifica(r, -1);
  CopiazaCampuri(r, problema);
  Rescrie(r, problema);
  Notifica(r, 1);
}

// Throws out_of_range for a bad index. The problem is decoded before the record is erased; later
// indices move down by one, and the record's bytes stay in the store.
TFerXmlProblema TFerXmlProbleme::Extract(std::int32_t index) {
  if (index < 0 || index >= Count()) throw std::out_of_range("TFerXmlProbleme::Extract");
  TFerXmlProblema p = (*this)[index];
  Notifica(Rec(index), -1);
  FLista.erase(FLista.begin() + index);
  return p;
}

void TFerXmlProbleme::Delete(std::int32_t index) { Extract(index); }

// The predicate runs once for each index from the clamped start, always with the original indices,
// before anything moves. Records before the start are always kept. Kept records close up in order.
// For example, start 2 with records 0 to 4 and a predicate that is false for 3 leaves records 0,
// 1, 2 and 4.
void TFerXmlProbleme::Pastreaza(const std::function<bool(std::int32_t)>& pastreaza, std::int32_t inceput) {
  const size_t prima = static_cast<size_t>(std::clamp<std::int32_t>(inceput, 0, Count()));
  std::vector<bool> pastrata(FLista.size(), true);
  for (size_t i = prima; i < FLista.size(); ++i) pastrata[i] = pastreaza(static_cast<std::int32_t>(i));
  size_t pastrate = prima;
  for (size_t i = prima; i < FLista.size(); ++i) {
    if (!pastrata[i]) {
      Notifica(FLista[i], -1);
      continue;
    }
    if (pastrate != i) FLista[pastrate] = FLista[i];
    ++pastrate;
  }
  FLista.resize(pastrate);
}

bool TFerXmlProbleme::PrimaFatala(TFerXmlProblema& AProblema) const {
  // The scan is skipped when the counter says there are no fatal problems. When none is found, the
  // output is reset to a default problem.
  if (FNrFatale > 0)
    for (std::int32_t i = 0; i < Count(); ++i)
      if (Rec(i).Severitate == fxvFatal) {
        AProblema = (*this)[i];
        return true;
      }
  AProblema = TFerXmlProblema();
  return false;
}

// A warning is reported only when its unit was not left unchanged and, if it belongs to a unit,
// that unit was not refused.
bool AvertizareRaportabila(const TFerXmlProbleme& probleme, const TFerXmlProblema& p) {
  return p.Severitate == fxvAvertizare && !p.swUnitateNeschimbata &&
         (p.OrdinUnitate < 1 || !probleme.UnitateRefuzata(p.OrdinUnitate));
}

// The same test from the stored fields by index, without decoding any texts.
bool AvertizareRaportabila(const TFerXmlProbleme& probleme, std::int32_t index) {
  const std::int32_t ordin = probleme.OrdinUnitate(index);
  return probleme.Severitate(index) == fxvAvertizare && !probleme.UnitateNeschimbata(index) &&
         (ordin < 1 || !probleme.UnitateRefuzata(ordin));
}

TFerXmlProblema ModelProblema(std::int32_t ordin, std::u16string_view eticheta, std::u16string_view cale) {
  TFerXmlProblema p;
  p.OrdinUnitate = ordin;
  p.EtichetaUnitate = eticheta;
  p.Cale = cale;
  return p;
}

// The width used to zero-pad ordinals: the length of TextNumar's text for the unit count.
std::int32_t LatimeOrdin(std::int32_t nrUnitati) {
  return static_cast<std::int32_t>(TextNumar(nrUnitati).size());
}

// One label per listed other appearance, giving name, padded ordinal and position, plus a "...
// (+n)" line for those beyond the list. With 15 appearances and a list of 10, that is 15 - 1 - 10
// = 4, so "... (+4)".
std::vector<std::u16string> EticheteAlteAparitii(const TFerXmlUnitati& unitati,
                                                 const TFerXmlUnitate& unitate) {
  const std::int64_t latime = LatimeOrdin(static_cast<std::int32_t>(unitati.size()));
  std::vector<std::u16string> etichete;
  for (const std::int32_t index : unitate.AlteAparitii) {
    const TFerXmlUnitate u = unitati[static_cast<size_t>(index)];
    etichete.push_back(Format(u"%s %.*d (%d:%d)", {u.Nume, latime, I(u.Ordin), I(u.Linie), I(u.Coloana)}));
  }
  // Worked out in 64 bits, so a count of 0 gives a negative rest and adds no line instead of
  // overflowing.
  const std::int64_t rest = std::int64_t{unitate.NrAparitii} - 1 - static_cast<std::int64_t>(unitate.AlteAparitii.size());
  if (rest > 0) etichete.push_back(Format(u"... (+%d)", {rest}));
  return etichete;
}

namespace {

// Appends the decimal digits of v.
void AdaugaCifre(std::u16string& text, std::uint64_t v) {
  // Twenty digits are enough for the largest 64-bit unsigned value.
  char16_t cifre[20];
  size_t n = 0;
  do {
    cifre[n++] = static_cast<char16_t>(u'0' + v % 10);
    v /= 10;
  } while (v != 0);
  while (n > 0) text += cifre[--n];
}

void AdaugaNumar(std::u16string& text, std::int64_t v) {
  if (v < 0) text += u'-';
  // Negating in unsigned arithmetic keeps the most negative 64-bit value correct.
  AdaugaCifre(text, v < 0 ? 0ULL - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v));
}

void AdaugaPozitie(std::u16string& text, std::int32_t linie, std::int32_t coloana) {
  text += u'(';
  AdaugaNumar(text, linie);
  text += u':';
  AdaugaNumar(text, coloana);
  text += u')';
}

}  // namespace

std::u16string TextPozitie(std::int32_t linie, std::int32_t coloana) {
  std::u16string text;
  text.reserve(24);
  AdaugaPozitie(text, linie, coloana);
  return text;
}

// Builds by hand the text of "%s %.*d (%d:%d)". A minus sign goes before the zero padding, and
// only the digits count towards the width. For example, "Set", width 3, ordinal 7, position 2:5
// gives "Set 007 (2:5)".
std::u16string NumeOrdinPozitie(std::u16string_view nume, std::int32_t latime, std::int64_t ordin,
                                std::int32_t linie, std::int32_t coloana) {
  std::u16string text;
  text.reserve(nume.size() + 40 + static_cast<size_t>(std::max(latime, 0)));
  text += nume;
  text += u' ';
  const std::u16string cifre = TextNumar(ordin < 0 ? -ordin : ordin);
  if (ordin < 0) text += u'-';
  if (static_cast<std::int64_t>(cifre.size()) < latime) text.append(static_cast<size_t>(latime) - cifre.size(), u'0');
  text += cifre;
  text += u' ';
  AdaugaPozitie(text, linie, coloana);
  return text;
}

// "Set 007 (l:c) [a|b|c|d]", as Format(u"Set %.*d (%d:%d) [%s|%s|%s|%s]") writes it: built for every set.
std::u16string EtichetaSet(std::int32_t latime, const TFerXmlUnitate& u, std::u16string_view deschidere,
                           std::u16string_view destinatie, std::u16string_view marca, std::u16string_view set) {
  std::u16string text = NumeOrdinPozitie(u"Set", latime, u.Ordin, u.Linie, u.Coloana);
  text += u" [";
  AdaugaValoareAfisata(text, deschidere);
  text += u'|';
  AdaugaValoareAfisata(text, destinatie);
  text += u'|';
  AdaugaValoareAfisata(text, marca);
  text += u'|';
  AdaugaValoareAfisata(text, set);
  text += u']';
  return text;
}

std::u16string EtichetaArticol(std::int32_t latime, const TFerXmlUnitate& u, std::u16string_view cod) {
  return NumeOrdinPozitie(u"Record", latime, u.Ordin, u.Linie, u.Coloana) + u" [Code=\"" + ValoareAfisata(cod) +
         u"\"]";
}

std::u16string EtichetaStraina(std::u16string_view prefix, std::int32_t latime, const TFerXmlUnitate& u) {
  return Format(u"%s %.*d (%d:%d) <%s>",
                {std::u16string(prefix), I(latime), I(u.Ordin), I(u.Linie), I(u.Coloana), u.Nume});
}

std::u16string ValoareAfisata(std::u16string_view valoare) {
  std::u16string out;
  out.reserve(std::min<size_t>(valoare.size(), 60) + 8);
  AdaugaValoareAfisata(out, valoare);
  return out;
}

// Keeps at most 60 code units, and only 59 when the 60th is a high surrogate, so a surrogate pair
// is never split. Tab, newline, carriage return and quote are escaped after the cut, so the output
// can be longer than 60. "..." marks a cut.
void AdaugaValoareAfisata(std::u16string& out, std::u16string_view valoare) {
  bool taiat = false;
  if (valoare.size() > 60) {
    const bool surogat = valoare[59] >= 0xD800 && valoare[59] <= 0xDBFF;
    valoare = valoare.substr(0, surogat ? 59 : 60);
    taiat = true;
  }
  for (const char16_t c : valoare) {
    switch (c) {
      case u'\t': out += u"\\t"; break;
      case u'\n': out += u"\\n"; break;
      case u'\r': out += u"\\r"; break;
      case u'"': out += u"\\\""; break;
      default: out.push_back(c);
    }
  }
  if (taiat) out += u"...";
}

// Writes name="value", with the value shortened and escaped as above.
std::u16string AtributAfisat(std::u16string_view nume, std::u16string_view valoare) {
  std::u16string out(nume);
  out += u"=\"";
  out += ValoareAfisata(valoare);
  out += u'"';
  return out;
}

// When IncearcaFormat gives no text, the template is returned unfilled, followed by the arguments
// in brackets, so a bad template or argument count never loses the message.
std::u16string FormatSigur(std::u16string_view tipar, const std::vector<std::u16string>& argumente) {
  const std::vector<ArgumentFormat> args(argumente.begin(), argumente.end());
  if (auto text = IncearcaFormat(tipar, args)) return *text;
  return std::u16string(tipar) + u" [" + Uneste(argumente, u", ") + u"]";
}

const std::u16string* TiparMesaj(TFerXmlMesaj mesaj, const TKVTrsStringsV2& catalog) {
  const auto camp = kTipare[mesaj];
  return camp == nullptr ? nullptr : &(catalog.*camp);
}

// File-level errors and exceptions are their parameters joined by spaces, and a newer version
// shows the attribute and its value. Every other kind fills its catalogue template.
std::u16string TextMesaj(const TFerXmlProblema& p, const TKVTrsStringsV2& catalog) {
  std::u16string t;
  if (p.Mesaj == fxmFisierIncompatibil || p.Mesaj == fxmExceptie)
    t = Uneste(p.Parametri, u" ");
  else if (p.Mesaj == fxmVersiuneNoua)
    t = AtributAfisat(p.Atribut, p.Valoare);
  else
    t = FormatSigur(*TiparMesaj(p.Mesaj, catalog), p.Parametri);
  return AdaugaSugestie(t, p.Sugestie, catalog);
}

// Adds the trimmed "Poate" text after a full stop, unless the text already ends in !, . or ?. A
// blank text returns only the suggestion.
std::u16string AdaugaSugestie(std::u16string_view text, std::u16string_view sugestie,
                              const TKVTrsStringsV2& catalog) {
  if (sugestie.empty()) return std::u16string(text);
  const std::u16string s(TaieBlancuri(FormatSigur(catalog.rsImpXmlPoateX, {std::u16string(sugestie)})));
  std::u16string rezultat(TaieBlancuriDreapta(text));
  if (rezultat.empty()) return s;
  const char16_t ultim = rezultat.back();
  if (ultim != u'!' && ultim != u'.' && ultim != u'?') rezultat += u'.';
  rezultat += u' ';
  rezultat += s;
  return rezultat;
}

std::u16string TextProblema(const TFerXmlProblema& p, const TKVTrsStringsV2& catalog) {
  // A too-new version gives one line: the incompatible-file text with the attribute in
  // parentheses.
  if (p.Severitate == fxvFatal && p.Mesaj == fxmVersiuneNoua)
    return catalog.rsFisierIncompatibil + u" (" + TextMesaj(p, catalog) + u")";
  std::u16string t = TextMesaj(p, catalog);
  // The range relies on the enum order: only the kinds from MotivNumar to AtributNecunoscut get
  // the attribute="value" prefix.
  if (!p.Atribut.empty() && p.Mesaj >= fxmMotivNumar && p.Mesaj <= fxmAtributNecunoscut)
    t = p.Atribut + u"=\"" + ValoareAfisata(p.Valoare) + u"\": " + t;
  // A path takes precedence; the bare (line:column) position is used only when there is no path.
  if (!p.Cale.empty())
    t = p.Cale + u": " + t;
  else if (p.Linie > 0)
    t = Format(u"(%d:%d) %s", {I(p.Linie), I(p.Coloana), t});
  if (p.Severitate == fxvFatal) return catalog.rsFisierIncompatibil + u"\n" + t;
  return t;
}

// The hint goes on a new line, and only when the problem points to the other import and a hint was
// given.
std::u16string TextProblemaAltImport(const TFerXmlProblema& p, const TKVTrsStringsV2& catalog,
                                     std::u16string_view indiciu) {
  std::u16string t = TextProblema(p, catalog);
  if (p.swAltImport && !indiciu.empty()) {
    t += u'\n';
    t += indiciu;
  }
  return t;
}

}  // namespace kavelo
