/*
 * Imports hardware sets from an XML stream into a memory table and records, for each set, a
 * summary in a TFerXmlPlanSeturi. Executa runs a first pass that splits the stream into units.
 * Pregateste then maps table fields to XML columns, loads optional rows and registers the keys
 * already in the table. A second pass hands each unit to CitesteSet, which reads its rows
 * (CitesteRand) and their cam locks (CitesteBlocatori) into buffers reused from set to set, then
 * runs the set rules and applies the set. Progress runs 0–500 for the first pass and 500–1000 for
 * the second.
 */
#include "import/sets_import.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "format/lookups.h"
#include "import/read_ahead.h"
#include "platform/text_format.h"

namespace kavelo {

namespace {

// Used to quote stray text content of an element in problem messages; the text is trimmed and put
// into display form before quoting.
std::u16string Ghilimele(std::u16string_view text) { return u"\"" + ValoareAfisata(TaieXml(text)) + u"\""; }

// The XML names of the row and cam-lock columns the rules read, in the order
// of their enumerations.
constexpr std::u16string_view kNumeCampuriRand[] = {
    u"ItemNo",  u"Code",     u"MinX",   u"MaxX",        u"MinY",
    u"MaxY",    u"Side",     u"Reference", u"Description", u"Colour",
    u"MaxWeight", u"VerifyWeightChart", u"ParentID", u"ChildParentsIDs", u"Left-Right",
    u"Functions", u"EspagnoleteExtensions", u"EspagnoleteExtensionsUp", u"MaxExtensionsLength",
    u"UseCamLocksDimensions2",
};
// Pregateste resolves each name to a field of the cam-lock model table; a name with no matching
// column gets -1, and AfisareBlocator then returns empty text for it.
constexpr std::u16string_view kNumeCampuriBlocator[] = {
    u"DimensionIndex", u"Dimension", u"Code", u"Left-Right", u"MinX",
    u"MaxX",           u"MinY",      u"MaxY", u"Functions",  u"ForExtensions",
};

// The place of a column among these columns (-1 when it is not one of them).
int LocColoana(const std::vector<TFerXmlColoana>& coloane, const TFerXmlColoana& c) {
  // std::less gives a total order over pointers, so comparing an arbitrary column's address with
  // the vector's storage is well defined.
  const std::less<const TFerXmlColoana*> inainte;
  // Only an element that actually lives inside the vector's storage gets a place; an equal column
  // stored elsewhere gives -1, and callers then fall back to a lookup by name.
  if (coloane.empty() || inainte(&c, coloane.data()) || !inainte(&c, coloane.data() + coloane.size())) return -1;
  // For example, a column at data() + 3 gives 3.
  return static_cast<int>(&c - coloane.data());
}

// Every value null, as assign makes them, touching only those that are not.
void Goleste(std::vector<TValoareCamp>& valori, size_t n) {
  // Rows and cam locks are reused buffers, so their values must be reset before each fill; a size
  // change means a fresh vector of nulls.
  if (valori.size() != n) {
    valori.assign(n, TValoareCamp());
    return;
  }
  // With the size unchanged, only non-null entries are reset, which keeps the existing storage.
  for (auto& v : valori)
    if (!EsteNul(v)) v = TValoareCamp();
}

}  // namespace

// Appends the optional label to eticheta and builds the location path in cale: the SetRecord
// ordinal and position, ItemNo and Code when the row carries them, then the nested element that
// Fel selects.
void TFerXmlLocRand::Scrie(std::u16string& eticheta, std::u16string& cale) const {
  if (Eticheta != nullptr) eticheta += *Eticheta;
  cale += NumeOrdinPozitie(u"SetRecord", Latime, Pozitie, Rand->Linie, Rand->Coloana);
  std::u16string valoare;
  if (ValoareAtribut(*Rand, fxeRandSet, u"ItemNo", valoare)) cale += u" ItemNo=" + ValoareAfisata(valoare);
  if (ValoareAtribut(*Rand, fxeRandSet, u"Code", valoare)) cale += u" " + AtributAfisat(u"Code", valoare);
  switch (Fel) {
    case flRand: break;
    case flBlocatori:
      // flBlocatori names the CamLocks container itself, while flBlocator below numbers one record
      // inside it with its own width and position.
      cale += u" / " + Element->Nume + u" " + TextPozitie(Element->Linie, Element->Coloana);
      break;
    case flBlocator:
      cale += u" / " + NumeOrdinPozitie(u"CamLocksRecord", LatimeElement, PozitieElement, Element->Linie,
                                        Element->Coloana);
      break;
    case flAltElement:
      cale += u" / <" + Element->Nume + u"> " + TextPozitie(Element->Linie, Element->Coloana);
      break;
  }
}

// Joins the four key parts with \x01. Empty parts keep their separator, so {"A","B","","D"} gives
// "A\x01B\x01\x01D". The reserve is the sum of the part lengths plus the 3 separators.
std::u16string UnesteChei(const TCheiSet& c) {
  std::u16string out;
  out.reserve(c[0].size() + c[1].size() + c[2].size() + c[3].size() + 3);
  out += c[0];
  for (size_t k = 1; k < 4; ++k) {
    out += u'\x01';
    out += c[k];
  }
  return out;
}

// Same join, with each part passed through forma first.
std::u16string UnesteChei(const TCheiSet& c, std::u16string (*forma)(std::u16string_view)) {
  std::u16string out = forma(c[0]);
  for (size_t k = 1; k < 4; ++k) {
    out += u'\x01';
    out += forma(c[k]);
  }
  return out;
}

namespace {

// UnesteChei(ImparteChei(cheie), forma), where adauga appends the form of a part.
std::u16string FormaChei(std::u16string_view cheie, void (*adauga)(std::u16string&, std::u16string_view)) {
  std::u16string out;
  out.reserve(cheie.size() + 3);
  size_t i = 0;
  bool sfarsit = false;
  // Always writes exactly 3 separators. When the key holds fewer parts, the missing ones stay
  // empty: "A\x01B" becomes A', B', "", "". The fourth part ends at the next \x01, and anything
  // after it is dropped.
  for (size_t k = 0; k < 4; ++k) {
    if (k > 0) out += u'\x01';
    if (sfarsit) continue;
    const size_t j = cheie.find(u'\x01', i);
    adauga(out, cheie.substr(i, j == std::u16string_view::npos ? std::u16string_view::npos : j - i));
    if (j == std::u16string_view::npos) sfarsit = true;
    // When j is npos, i wraps around, but sfarsit stops any further read of the key.
    i = j + 1;
  }
  return out;
}

// FormaToleranta and FormaPliata of a part, appended.
void AdaugaToleranta(std::u16string& out, std::u16string_view parte) {
  // Drops carriage returns and turns tabs into spaces, leaving other characters as they are.
  for (const char16_t c : parte)
    if (c != u'\r') out += c == u'\t' ? u' ' : c;
}

void AdaugaPliata(std::u16string& out, std::u16string_view parte) {
  // Trims blanks from the part, then upper-cases ASCII letters.
  for (const char16_t c : TaieBlancuri(parte)) out += MajusculaAscii(c);
}

}  // namespace

// Both forms work on each part separately and keep the \x01 separators, so results stay comparable
// with UnesteChei output.
std::u16string CheiTolerante(std::u16string_view cheie) { return FormaChei(cheie, AdaugaToleranta); }

std::u16string CheiPliate(std::u16string_view cheie) { return FormaChei(cheie, AdaugaPliata); }

// Inverse of UnesteChei. Parts not present stay empty ("A\x01B" gives {"A","B","",""}), and text
// after a fourth separator is dropped.
TCheiSet ImparteChei(const std::u16string& cheie) {
  TCheiSet c;
  size_t k = 0, i = 0;
  while (k < 4) {
    const size_t j = cheie.find(u'\x01', i);
    c[k++] = cheie.substr(i, j == std::u16string::npos ? std::u16string::npos : j - i);
    if (j == std::u16string::npos) break;
    i = j + 1;
  }
  return c;
}

// The field order here fixes the indices into every cam lock's Valori. Pregateste matches each
// field name to an XML column of the cam-lock element.
void DefinesteTabelBlocatori(TTabelMemorie& t) {
  t.AdaugaCamp(u"IndexCota", ftSmallint);
  t.AdaugaCamp(u"Cota", ftFloat);
  t.AdaugaCamp(u"Cod", ftWideString, 30);
  t.AdaugaCamp(u"StDr", ftString, 1);
  t.AdaugaCamp(u"MinX", ftSmallint);
  t.AdaugaCamp(u"MaxX", ftSmallint);
  t.AdaugaCamp(u"MinY", ftSmallint);
  t.AdaugaCamp(u"MaxY", ftSmallint);
  t.AdaugaCamp(u"Functii", ftWideMemo);
  t.AdaugaCamp(u"PtPrelungiri", ftString, 1);
}

std::int32_t TFerXmlPlanSeturi::NrSeturi() const {
  // In results-only mode no summaries are kept, so the count comes from the counters
  // PastreazaRezumat maintains.
  return swDoarRezultate ? NrRezumate : static_cast<std::int32_t>(Seturi.size());
}

std::int32_t TFerXmlPlanSeturi::Nr(TFerXmlActiune actiune) const {
  // The counters are updated by PastreazaRezumat from the same Actiune, so both modes give the
  // same number.
  if (swDoarRezultate) return NrPeActiune[static_cast<size_t>(actiune)];
  return static_cast<std::int32_t>(
      std::count_if(Seturi.begin(), Seturi.end(), [&](const TFerXmlSetRezumat& s) { return s.Actiune == actiune; }));
}

bool TFerXmlPlanSeturi::AreOptionaleAplicate() const {
  if (swDoarRezultate) return swOptionaleAplicate;
  return std::any_of(Seturi.begin(), Seturi.end(), [](const TFerXmlSetRezumat& s) {
    // Same condition PastreazaRezumat uses to set swOptionaleAplicate, so both modes agree.
    return s.swCuOptionale && (s.Actiune == fxaNou || s.Actiune == fxaInlocuit);
  });
}

// The plan's problem list goes to the base, so every problem raised during the import ends up in
// the plan.
TFerXmlImportSeturi::TFerXmlImportSeturi(const TFerXmlContext& ctx, TFerXmlProgres progres, TFerXmlPlanSeturi& plan,
                                         TTabelMemorie& tabel)
    : TFerXmlValori(plan.Probleme), FCtx(ctx), FTabel(tabel), FPlan(plan), FProgres(std::move(progres)) {}

void TFerXmlImportSeturi::Progres(std::int64_t valoare) {
  if (!FProgres) return;
  // Clamped to 0–1000 and reported only when it changes, so repeated equal values cause no
  // callbacks.
  valoare = std::clamp<std::int64_t>(valoare, 0, 1000);
  if (valoare == FProgresAnterior) return;
  FProgresAnterior = valoare;
  FProgres(static_cast<std::int32_t>(valoare), 1000);
}

void TFerXmlImportSeturi::Executa(InputStream& stream) {
  const TFerXmlProgres progresPas1 = [this](std::int32_t citit, std::int32_t total) {
    // Maps the first pass to 0–500. For example, 30 of 60 read gives 250; max guards against a
    // zero total.
    Progres(500LL * citit / std::max(total, 1));
  };
  // The second pass must find the file as the first one read it.
  const AmprentaFlux amprenta = stream.Amprenta();
  TFerXmlImpartirePas1 impartire;
  impartire.swRapid = FCtx.swPas1Rapid;
  if (!FerXmlCitestePas1(stream, fxcSeturi, FProbleme, progresPas1, FFisier, impartire)) {
    // A fatal problem of units the quick look listed is the parser's to find.
    if (FFisier.swNeverificat) FPlan.swReluare = true;
    return;
  }
  // Header data is copied before the unit check, so the plan carries it even for a file with no
  // units.
  FPlan.SerieSursa = FFisier.Serie;
  FPlan.Generator = FFisier.Generator;
  FPlan.Versiune = FFisier.Versiune;
  if (FFisier.Unitati.empty()) {
    if (FFisier.swNeverificat) FPlan.swReluare = true;  // no second pass to check the quick look
    return;
  }
  // Must run before any unit is read, since it sets the field indices, column maps and registered
  // keys that CitesteSet relies on.
  Pregateste();
  // Computed once from the unit count and used for every set label.
  FLatimeOrdin = LatimeOrdin(static_cast<std::int32_t>(FFisier.Unitati.size()));
  std::optional<TFerXmlVerificarePas1> verificare;
  // Only an unverified first pass needs its units checked again during the second pass, which may
  // then set swReluare.
  if (FFisier.swNeverificat) verificare.emplace(FFisier);
  // Each unit arrives with its 1-based ordinal, which CitesteSet turns back into an index with n -
  // 1. On failure the import stops before Incheie and the final progress.
  if (!CitesteUnitati(
          stream, FFisier.Unitati, amprenta, [this](TFerXmlNod& nod, std::int32_t ordin) { CitesteSet(nod, ordin); },
          FProbleme, verificare ? &*verificare : nullptr, &FPlan.swReluare))
    return;
  Incheie();
  Progres(1000);
}

void TFerXmlImportSeturi::InregistreazaCheie(const TCheiSet& chei, std::int32_t randuri) {
  bool nou = false;
  // Insereaza reports whether the joined key is new; a repeated key only adds its rows to the
  // existing count.
  const std::int32_t e = FChei.Insereaza(UnesteChei(chei), nou);
  if (!nou) {
    FRanduriChei[static_cast<size_t>(e)] += randuri;
    return;
  }
  // The count is appended, so FRanduriChei is indexed by e only while each new key gets the next
  // index in sequence.
  FRanduriChei.push_back(randuri);
  FCheiTolerante.Adauga(e);
  FCheiPliate.Adauga(e);
}

void TFerXmlImportSeturi::PastreazaRezumat(TFerXmlSetRezumat rezumat) {
  // A full plan keeps every summary; results-only mode folds it into counters and the optionals
  // flag.
  if (!FPlan.swDoarRezultate) {
    FPlan.Seturi.push_back(std::move(rezumat));
    return;
  }
  ++FPlan.NrRezumate;
  ++FPlan.NrPeActiune[static_cast<size_t>(rezumat.Actiune)];
  if (rezumat.swCuOptionale && (rezumat.Actiune == fxaNou || rezumat.Actiune == fxaInlocuit))
    FPlan.swOptionaleAplicate = true;
}

void TFerXmlImportSeturi::Pregateste() {
  // Orders the target table by the four key fields, the same order the key parts take in TCheiSet.
  FTabel.OrdoneazaDupa(u"Deschidere;FU;Marca;SetF");
  FiDeschidere = FTabel.CampDupaNume(u"Deschidere");
  FiFU = FTabel.CampDupaNume(u"FU");
  FiMarca = FTabel.CampDupaNume(u"Marca");
  FiSetF = FTabel.CampDupaNume(u"SetF");
  FiBlocatori = -1;
  FNume = std::make_unique<TFerXmlNumeAtribute>(fxcSeturi, FFisier.ColoaneClient, FFisier.Versiune);
  std::vector<std::u16string> nume;
  for (int i = 0; i < FTabel.NrCampuri(); ++i) nume.push_back(FTabel.Camp(i).Nume);
  FNume->SeteazaCampuriTinta(fxeRandSet, nume);
  FCampuri.assign(nume.size(), TFerXmlCampTinta());
  for (int i = 0; i < FTabel.NrCampuri(); ++i) {
    TFerXmlCampTinta& camp = FCampuri[static_cast<size_t>(i)];
    // Key fields are classified first, so they are filled only from the set's own attributes and
    // never from row attributes.
    if (i == FiDeschidere || i == FiFU || i == FiMarca || i == FiSetF) {
      camp.Tip = ftcCheie;
    } else if (const TFerXmlColoana* c = ColoanaDupaRO(fxeRandSet, nume[static_cast<size_t>(i)])) {
      if (c->Tip == fxtImbricat) {
        camp.Tip = ftcBlocatori;
        FiBlocatori = i;
      } else if (c->Activa()) {
        // Only active columns are indexed by XML name; for any other column CampRand gives -1.
        camp = {ftcRegistru, c};
        FIndexRand[c->NumeXML] = i;
      }
    } else if (FNume->EsteColoanaClient(fxeRandSet, nume[static_cast<size_t>(i)]) && CampScriibil(FTabel.Camp(i))) {
      camp.Tip = ftcClient;
    }
  }
  DefinesteTabelBlocatori(FModelBlocatori);
  for (int i = 0; i < FModelBlocatori.NrCampuri(); ++i) {
    const TFerXmlColoana* c = ColoanaDupaRO(fxeBlocator, FModelBlocatori.Camp(i).Nume);
    // FColBlocatori stays parallel to the model fields, holding nullptr where no column matches.
    FColBlocatori.push_back(c);
    if (c != nullptr) FIndexBlocator[c->NumeXML] = i;
  }
  // Caches the field of each named column; a name that is not indexed gets -1.
  for (int k = 0; k < kNrCampuriRand; ++k) FCampuriRand[static_cast<size_t>(k)] = CampRand(kNumeCampuriRand[k]);
  for (int k = 0; k < kNrCampuriBlocator; ++k)
    FCampuriBlocator[static_cast<size_t>(k)] = CampBlocator(kNumeCampuriBlocator[k]);
  FColoaneRand = &ColoaneElement(fxeRandSet);
  FCampPeColoanaRand.clear();
  // FCampPeColoanaRand is parallel to the element's column list, so a column found by address
  // (LocColoana) maps straight to its field without a name lookup.
  for (const auto& c : *FColoaneRand) FCampPeColoanaRand.push_back(CampRand(c.NumeXML));
  FColoaneBlocator = &ColoaneElement(fxeBlocator);
  FCampPeColoanaBlocator.clear();
  for (const auto& c : *FColoaneBlocator) FCampPeColoanaBlocator.push_back(CampBlocator(c.NumeXML));
  FColReferinta = ColoanaDupaXml(fxeRandSet, u"Reference");
  // The context catalog is used as given; otherwise one is built from the articles and owned by
  // FCatalogPropriu.
  if (FCtx.Catalog != nullptr) {
    FCatalog = FCtx.Catalog;
  } else {
    FCatalogPropriu = std::make_unique<TFerXmlCatalog>(FCtx.Articole);
    FCatalog = FCatalogPropriu.get();
  }
  FFurnizori = std::make_unique<TFerXmlFurnizori>(FCtx.Furnizori);
  swCatalog = FCtx.Articole != nullptr;
  swFurnizori = FCtx.Furnizori != nullptr;
  for (const auto& c : FCtx.CuloriFeronerie) {
    FCulori[c] = true;
    // Keeps each colour both as given and under its folded form, which maps back to the original
    // spelling.
    FCuloriPliate.emplace(FormaPliata(c), c);
  }
  if (TTabelMemorie* o = FCtx.OptionaleFerArt) {
    const int d = o->IndexCamp(u"Deschidere"), f = o->IndexCamp(u"FU"), m = o->IndexCamp(u"Marca"),
              s = o->IndexCamp(u"SetF"), p = o->IndexCamp(u"ParentID");
    // Optional rows are loaded only when all four key fields exist; ParentID may be missing.
    if (d >= 0 && f >= 0 && m >= 0 && s >= 0) {
      TTabelMemorie::TCursor c(*o);
      for (c.First(); !c.Eof(); c.Next()) {
        TFerXmlRandOptional r;
        r.Chei = {TextCamp(c.Valoare(d)), TextCamp(c.Valoare(f)), TextCamp(c.Valoare(m)), TextCamp(c.Valoare(s))};
        if (p >= 0 && !EsteNul(c.Valoare(p))) {
          r.swParentID = true;
          const TValoareCamp& v = c.Valoare(p);
          // Integer and floating values are accepted (a double is truncated toward zero). Any
          // other type sets swParentID but leaves ParentID unchanged.
          if (const auto* i = std::get_if<std::int64_t>(&v)) r.ParentID = static_cast<std::int32_t>(*i);
          else if (const auto* x = std::get_if<double>(&v)) r.ParentID = static_cast<std::int32_t>(*x);
        }
        FOptionale.push_back(std::move(r));
      }
    }
  }
  // Every existing table row counts once toward its key, so duplicate keys already in the table
  // add up.
  TTabelMemorie::TCursor c(FTabel);
  for (c.First(); !c.Eof(); c.Next())
    InregistreazaCheie({TextCamp(c.Valoare(FiDeschidere)), TextCamp(c.Valoare(FiFU)), TextCamp(c.Valoare(FiMarca)),
                        TextCamp(c.Valoare(FiSetF))},
                       1);
}

void TFerXmlImportSeturi::CitesteSet(TFerXmlNod& nod, std::int32_t n) {
  const auto nrUnitati = static_cast<std::int64_t>(FFisier.Unitati.size());
  // Maps the second pass to 500–1000. For example, unit 3 of 6 gives 500 + 1500/6 = 750.
  Progres(500 + n * 500LL / std::max<std::int64_t>(nrUnitati, 1));
  const TFerXmlUnitate& u = FFisier.Unitati[static_cast<size_t>(n - 1)];
  // Marks where this set's problems begin, for AplicaSet.
  const std::int32_t primaProblema = FProbleme.Count();
  swExportVechiInSet = false;
  TFerXmlSetRezumat rezumat;
  rezumat.Ordin = n;
  // Refused is the default; only the rules and AplicaSet can change it.
  rezumat.Actiune = fxaRefuzat;
  // A unit that is not a set is verified as a foreign element and kept as a refused summary, so
  // counts still include it.
  if (!u.swUnitate) {
    rezumat.Eticheta = EtichetaStraina(u"Set", FLatimeOrdin, u);
    VerificaElement(fxcSeturi, FFisier.Versiune, nod.Nume, FProbleme, ModelProblema(n, rezumat.Eticheta, u""), u"Set");
    PastreazaRezumat(std::move(rezumat));
    return;
  }
  std::array<std::u16string, 4> bruta;
  const char16_t* numeChei[] = {u"Opening", u"WD", u"Mark", u"HardwareSet"};
  // Raw attribute values build the label, so it shows the file's text even when conversion fails
  // below.
  for (size_t k = 0; k < 4; ++k) ValoareAtribut(nod, fxeSet, numeChei[k], bruta[k]);
  rezumat.Eticheta = EtichetaSet(FLatimeOrdin, u, bruta[0], bruta[1], bruta[2], bruta[3]);
  const TFerXmlProblema model = ModelProblema(n, rezumat.Eticheta, u"");

  const std::vector<TFerXmlAtribut>& atribute = FNume->RezolvaNod(nod, fxeSet, FProbleme, model);
  FNume->VerificaObligatorii(fxeSet, nod, FProbleme, model, atribute);
  TCheiSet chei;
  bool swMarcaAscunsa = false;
  for (const auto& a : atribute) {
    // Duplicate attributes and names not resolved to a column or alias do not contribute to the
    // key.
    if (a.swDublura || (a.Pas != fxnColoana && a.Pas != fxnAliasRO)) continue;
    const std::u16string& xml = a.Coloana->NumeXML;
    TValoareCamp v;
    if (xml == u"Opening") {
      if (ConvertesteEnum(*a.Coloana, &FTabel.Camp(FiDeschidere), v, model, a.Valoare, a.Nume)) chei[0] = TextCamp(v);
    } else if (xml == u"WD") {
      if (ConvertesteEnum(*a.Coloana, &FTabel.Camp(FiFU), v, model, a.Valoare, a.Nume)) chei[1] = TextCamp(v);
    } else if (xml == u"Mark") {
      if (ConvertesteText(*a.Coloana, &FTabel.Camp(FiMarca), v, model, a.Valoare, a.Nume)) chei[2] = TextCamp(v);
      if (a.Valoare.empty()) AdaugaAvertizare(model, fxmLipseste, u"Mark", u"", {u"Mark"});
    } else if (xml == u"HardwareSet") {
      if (ConvertesteText(*a.Coloana, &FTabel.Camp(FiSetF), v, model, a.Valoare, a.Nume)) chei[3] = TextCamp(v);
      // A set with no name is reported with the other three raw key parts, e.g. [A|B|C].
      if (a.Valoare.empty())
        AdaugaAvertizare(model, fxmSetFaraNume, a.Nume, u"",
                         {Format(u"[%s|%s|%s]", {ValoareAfisata(bruta[0]), ValoareAfisata(bruta[1]),
                                                 ValoareAfisata(bruta[2])})});
    } else if (xml == u"MarkHidden") {
      // Any non-empty converted checkbox text counts as hidden.
      if (ConvertesteBifa(*a.Coloana, v, model, a.Valoare, a.Nume)) swMarcaAscunsa = !TextCamp(v).empty();
    }
  }
  if (nod.swText) AdaugaEroare(model, fxmNepermisAici, u"", u"", {Ghilimele(nod.Text)});
  if (u.NrAparitii >= 2) {
    const std::int32_t i = AdaugaEroare(model, fxmApareDeMaiMulteOri, u"", u"", {TextNumar(u.NrAparitii)});
    // The details list the labels of the unit's other occurrences.
    SeteazaDetalii(i, EticheteAlteAparitii(FFisier.Unitati, u));
  }

  const std::int64_t latime = LatimeOrdin(static_cast<std::int32_t>(nod.Copii.size()));
  swDeschidereFaraMana = !chei[0].empty() && !DeschidereCuMana(chei[0]);
  FNrBlocatori = 0;
  size_t nrRanduri = 0;
  bool areRanduri = false;
  std::int32_t p = 0;
  for (const auto& copil : nod.Copii) {
    ++p;
    // Row slots are reused across sets; a slot advances only when CitesteRand accepts the child,
    // so a rejected child's slot is overwritten by the next one.
    if (nrRanduri == FRanduri.size()) FRanduri.emplace_back();
    if (CitesteRand(*copil, p, latime, n, rezumat.Eticheta, chei[0], FRanduri[nrRanduri])) {
      areRanduri = true;
      ++nrRanduri;
    }
  }
  // Covers only the rows accepted for this set, not stale slots left from earlier sets.
  const TRanduri randuri(FRanduri.begin(), FRanduri.begin() + static_cast<std::ptrdiff_t>(nrRanduri));
  if (!areRanduri) AdaugaEroare(model, fxmLipseste, u"", u"", {u"<SetRecord>"});

  // Rules and application run only if this set has not been refused by the problems raised so far;
  // the summary is kept either way.
  if (!FProbleme.UnitateRefuzata(n)) {
    rezumat.swMarcaAscunsa = swMarcaAscunsa;
    ReguliSet(model, chei, rezumat, randuri);
    AplicaSet(model, chei, swMarcaAscunsa, primaProblema, rezumat, randuri);
  }
  PastreazaRezumat(std::move(rezumat));
}

// Fills rand from one child of the set. Returns false only when the element is not a SetRecord,
// and then nothing in rand is used.
bool TFerXmlImportSeturi::CitesteRand(const TFerXmlNod& copil, std::int32_t pozitie, std::int64_t latime,
                                      std::int32_t n, const std::u16string& eticheta, const std::u16string& deschidere,
                                      TFerXmlRandSetPlan& rand) {
  if (!ElementPermis(FFisier.Versiune, copil.Nume, u"SetRecord")) {
    VerificaElement(fxcSeturi, FFisier.Versiune, copil.Nume, FProbleme,
                    ModelProblema(n, eticheta, u"<" + copil.Nume + u"> " + TextPozitie(copil.Linie, copil.Coloana)),
                    u"SetRecord");
    return false;
  }
  // The row is one used before: everything it holds is set again.
  rand.Loc.Eticheta = &eticheta;
  rand.Loc.Rand = &copil;
  rand.Loc.Latime = static_cast<std::int32_t>(latime);
  rand.Loc.Pozitie = pozitie;
  rand.Loc.Fel = TFerXmlLocRand::flRand;
  rand.Loc.Element = nullptr;
  rand.Model.OrdinUnitate = n;
  rand.Model.Loc = &rand.Loc;
  Goleste(rand.Valori, FCampuri.size());
  // This row's cam locks occupy FBlocatori from the running count onward, which is what
  // Blocatori(r) reads back.
  rand.PrimulBlocator = FNrBlocatori;
  rand.NrBlocatori = 0;
  rand.swArticol = false;
  const TFerXmlProblema& model = rand.Model;
  const std::vector<TFerXmlAtribut>& atribute = FNume->RezolvaNod(copil, fxeRandSet, FProbleme, model);
  FNume->VerificaObligatorii(fxeRandSet, copil, FProbleme, model, atribute);
  rand.Tip = TipRand(copil, atribute);
  rand.swFaraAtributCod = CautaAtribut(atribute, u"Code") == nullptr;
  if (copil.swText) AdaugaEroare(model, fxmNepermisAici, u"", u"", {Ghilimele(copil.Text)});
  // Column attributes go through CitesteAtributRand. Client attributes are stored only in
  // client-kind fields; other fields get a report instead, and unknown field names are skipped.
  for (const auto& a : atribute) {
    if (a.swDublura) continue;
    if (a.Pas == fxnColoana || a.Pas == fxnAliasRO) {
      CitesteAtributRand(rand, a);
    } else if (a.Pas == fxnColoanaClient) {
      const int i = FTabel.IndexCamp(a.NumeCamp);
      if (i < 0) continue;
      if (FCampuri[static_cast<size_t>(i)].Tip == ftcClient) {
        TValoareCamp v;
        if (ConvertesteClient(FTabel.Camp(i), a.Nume, v, model, a.Valoare)) rand.Valori[static_cast<size_t>(i)] = std::move(v);
      } else {
        ClientNeschimbabil(FTabel.Camp(i), a.Nume, model, a.Valoare);
      }
    }
  }
  // An XY row always ends with Code "XY": any other code is replaced, with a warning naming what
  // was read.
  if (const int iCod = CampRand(crCod); rand.Tip == fxrsXY && iCod >= 0) {
    std::u16string tampon;
    const std::u16string_view cod = TextRandVedere(rand, crCod, tampon);
    if (cod != u"XY") {
      const std::u16string citit(cod);
      AdaugaAvertizare(model, fxmCititCa, u"Code", citit, {AtributAfisat(u"Code", citit), u"Code=\"XY\""});
      rand.Valori[static_cast<size_t>(iCod)] = std::u16string(u"XY");
    }
  }
  int blocatori = 0;
  for (const auto& nepot : copil.Copii) {
    // Each nested element gets its own copy of the location, so its path names that element.
    TFerXmlLocRand loc = rand.Loc;
    loc.Element = nepot.get();
    TFerXmlProblema m;
    m.OrdinUnitate = n;
    m.Loc = &loc;
    if (ElementPermis(FFisier.Versiune, nepot->Nume, u"CamLocks")) {
      loc.Fel = TFerXmlLocRand::flBlocatori;
      // Only the first CamLocks element is read; any later one is an error.
      if (blocatori++ == 0)
        CitesteBlocatori(*nepot, m, rand, deschidere);
      else
        AdaugaEroare(m, fxmNepermisAici, u"", u"", {u"<" + nepot->Nume + u">"});
    } else {
      loc.Fel = TFerXmlLocRand::flAltElement;
      VerificaElement(fxcSeturi, FFisier.Versiune, nepot->Nume, FProbleme, m, u"CamLocks");
    }
  }
  // Runs after all values and cam locks are filled, since the row rules may use both.
  ReguliRand(rand, deschidere);
  return true;
}

void TFerXmlImportSeturi::CitesteAtributRand(TFerXmlRandSetPlan& rand, const TFerXmlAtribut& a) {
  const TFerXmlColoana& c = *a.Coloana;
  // Nested and ignored columns have no field. A non-empty value is reported as having no effect;
  // for nested columns, whitespace-only text does not count.
  if (c.Tip == fxtImbricat || c.Tip == fxtIgnorat) {
    const bool scris = c.Tip == fxtImbricat ? !TaieXml(a.Valoare).empty() : !a.Valoare.empty();
    if (scris) AdaugaFaraEfect(rand.Model, a.Nume, a.Nume, a.Nume + u"=" + ValoareAfisata(a.Valoare), a.Valoare);
    return;
  }
  const int i = CampColoanaRand(c);
  // An attribute with no target field is warned about only when it carries a value.
  if (i < 0) {
    if (!a.Valoare.empty()) AdaugaAvertizare(rand.Model, fxmAtributNecunoscut, a.Nume, a.Valoare, {a.Nume});
    return;
  }
  TValoareCamp v;
  // On failed conversion the field stays null from Goleste.
  if (Converteste(c, &FTabel.Camp(i), v, rand.Model, a.Valoare, a.Nume)) rand.Valori[static_cast<size_t>(i)] = std::move(v);
}

void TFerXmlImportSeturi::CitesteBlocatori(const TFerXmlNod& nod, const TFerXmlProblema& model, TFerXmlRandSetPlan& rand,
                                           const std::u16string& deschidere) {
  // The CamLocks container may hold no attributes or text of its own; each one is an error.
  for (const auto& [nume, valoare] : nod.Atribute)
    AdaugaEroare(model, fxmNepermisAici, nume, valoare, {nume}, u"<CamLocksRecord>");
  if (nod.swText) AdaugaEroare(model, fxmNepermisAici, u"", u"", {Ghilimele(nod.Text)});
  const std::int64_t latime = LatimeOrdin(static_cast<std::int32_t>(nod.Copii.size()));
  const std::vector<int>& campPeColoana = FCampPeColoanaBlocator;
  const int iIndex = FCampuriBlocator[cbIndex];
  std::int64_t q = 0;
  for (const auto& copil : nod.Copii) {
    ++q;
    // The cam lock is one used before: everything it holds is set again.
    if (static_cast<size_t>(FNrBlocatori) == FBlocatori.size()) FBlocatori.emplace_back();
    TFerXmlBlocatorPlan& b = FBlocatori[static_cast<size_t>(FNrBlocatori)];
    b.Loc = rand.Loc;
    b.Loc.Fel = TFerXmlLocRand::flBlocator;
    b.Loc.Element = copil.get();
    b.Loc.LatimeElement = static_cast<std::int32_t>(latime);
    b.Loc.PozitieElement = q;
    b.Model.OrdinUnitate = model.OrdinUnitate;
    b.Model.Loc = &b.Loc;
    const TFerXmlProblema& m = b.Model;
    // A rejected element is skipped without advancing the count, so its slot is reused.
    if (!VerificaElement(fxcSeturi, FFisier.Versiune, copil->Nume, FProbleme, m, u"CamLocksRecord")) continue;
    Goleste(b.Valori, static_cast<size_t>(FModelBlocatori.NrCampuri()));
    const std::vector<TFerXmlAtribut>& atribute = FNume->RezolvaNod(*copil, fxeBlocator, FProbleme, m);
    const std::int32_t inainte = FProbleme.Count();
    FNume->VerificaObligatorii(fxeBlocator, *copil, FProbleme, m, atribute);
    // The old-export problem is kept only once per set: a repeat raised by the obligatory check is
    // deleted. CitesteSet resets the flag for each set.
    if (FProbleme.Count() > inainte && FProbleme.Mesaj(FProbleme.Count() - 1) == fxmExportVechi) {
      if (swExportVechiInSet)
        FProbleme.Delete(FProbleme.Count() - 1);
      else
        swExportVechiInSet = true;
    }
    if (copil->swText) AdaugaEroare(m, fxmNepermisAici, u"", u"", {Ghilimele(copil->Text)});
    for (const auto& nepot : copil->Copii) AdaugaEroare(m, fxmNepermisAici, u"", u"", {u"<" + nepot->Nume + u">"});
    bool indexGol = false;
    for (const auto& a : atribute) {
      if (a.swDublura || (a.Pas != fxnColoana && a.Pas != fxnAliasRO)) continue;
      const int locColoana = LocColoana(*FColoaneBlocator, *a.Coloana);
      // Takes the field by the column's place when it belongs to the cam-lock column list,
      // otherwise by XML name.
      const int i = locColoana >= 0 && static_cast<size_t>(locColoana) < campPeColoana.size()
                        ? campPeColoana[static_cast<size_t>(locColoana)]
                        : CampBlocator(a.Coloana->NumeXML);
      if (i < 0) continue;
      TValoareCamp v;
      if (Converteste(*a.Coloana, &FModelBlocatori.Camp(i), v, m, a.Valoare, a.Nume))
        b.Valori[static_cast<size_t>(i)] = std::move(v);
      if (i == iIndex && TaieXml(a.Valoare).empty()) indexGol = true;
    }
    // An empty DimensionIndex on a cam lock that has a code is reported as read as 0.
    if (indexGol && !TextCampGol(ValoareBlocator(b, cbCod)))
      AdaugaAvertizare(m, fxmCititCa, u"DimensionIndex", u"", {u"DimensionIndex=\"\"", u"DimensionIndex=\"0\""});
    ReguliBlocator(rand, b, deschidere);
    ++FNrBlocatori;
    ++rand.NrBlocatori;
  }
}

// The range stays valid only until the slots are refilled by a later set.
TFerXmlImportSeturi::TBlocatori TFerXmlImportSeturi::Blocatori(const TFerXmlRandSetPlan& r) {
  const auto inceput = FBlocatori.begin() + r.PrimulBlocator;
  return {inceput, inceput + r.NrBlocatori};
}

TFerXmlImportSeturi::TBlocatoriCiteste TFerXmlImportSeturi::Blocatori(const TFerXmlRandSetPlan& r) const {
  const auto inceput = FBlocatori.cbegin() + r.PrimulBlocator;
  return {inceput, inceput + r.NrBlocatori};
}

int TFerXmlImportSeturi::CampRand(std::u16string_view numeXml) const {
  const auto it = FIndexRand.find(numeXml);
  return it == FIndexRand.end() ? -1 : it->second;
}

int TFerXmlImportSeturi::CampColoanaRand(const TFerXmlColoana& c) const {
  const int loc = LocColoana(*FColoaneRand, c);
  // Direct map by place when the column is in the row list, name lookup otherwise; -1 when neither
  // finds a field.
  return loc >= 0 && static_cast<size_t>(loc) < FCampPeColoanaRand.size() ? FCampPeColoanaRand[static_cast<size_t>(loc)]
                                                                           : CampRand(c.NumeXML);
}

std::u16string TFerXmlImportSeturi::TextRandCamp(const TFerXmlRandSetPlan& r, TCampRand camp) const {
  return TextCamp(ValoareRand(r, camp));
}

std::u16string_view TFerXmlImportSeturi::TextRandVedere(const TFerXmlRandSetPlan& r, TCampRand camp,
                                                       std::u16string& tampon) const {
  return TextVedere(ValoareRand(r, camp), tampon);
}

// Empty when the field is absent; otherwise the stored value is shown through its column.
std::u16string TFerXmlImportSeturi::AfisareRand(const TFerXmlRandSetPlan& r, TCampRand camp) const {
  const int i = CampRand(camp);
  return i < 0 ? std::u16string()
               : ValoareStocataAfisata(r.Valori[static_cast<size_t>(i)], FCampuri[static_cast<size_t>(i)].Coloana);
}

int TFerXmlImportSeturi::CampBlocator(std::u16string_view numeXml) const {
  const auto it = FIndexBlocator.find(numeXml);
  return it == FIndexBlocator.end() ? -1 : it->second;
}

std::u16string TFerXmlImportSeturi::TextBlocator(const TFerXmlBlocatorPlan& b, TCampBlocator camp) const {
  return TextCamp(ValoareBlocator(b, camp));
}

std::u16string_view TFerXmlImportSeturi::TextBlocatorVedere(const TFerXmlBlocatorPlan& b, TCampBlocator camp,
                                                           std::u16string& tampon) const {
  return TextVedere(ValoareBlocator(b, camp), tampon);
}

std::u16string TFerXmlImportSeturi::AfisareBlocator(const TFerXmlBlocatorPlan& b, TCampBlocator camp) const {
  // Same for cam locks, with FColBlocatori giving the column (nullptr when there is none).
  const int i = FCampuriBlocator[camp];
  return i < 0 ? std::u16string()
               : ValoareStocataAfisata(b.Valori[static_cast<size_t>(i)], FColBlocatori[static_cast<size_t>(i)]);
}

std::unique_ptr<TFerXmlPlanSeturi> FerXmlImportaSeturi(InputStream& stream, const TFerXmlContext& ctx,
                                                       TTabelMemorie& tabel, const TFerXmlProgres& progres,
                                                       bool swDoarRezultate) {
  // The plan is returned even when Executa stopped early, so callers read its problems and
  // swReluare. The import object lives only for this call.
  auto plan = std::make_unique<TFerXmlPlanSeturi>();
  plan->swDoarRezultate = swDoarRezultate;
  TFerXmlImportSeturi import(ctx, progres, *plan, tabel);
  import.Executa(stream);
  return plan;
}

}  // namespace kavelo
