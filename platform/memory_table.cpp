/*
 * An in-memory table of typed fields and records with a dataset-style current position. Append or
 * Edit fills the buffer FTampon, SeteazaValoare checks each value against its field's type, and
 * Post stores the buffer while keeping the unique primary index and the sort order current.
 * FInregistrari owns the records, and FOrdine holds pointers to them in sort order; FOrdine is
 * rebuilt lazily whenever swOrdineValida is false. FLoc maps fields to stored slots, so a field
 * can be left unstored or kept only as presence. Adding fields, posting, deleting, emptying and
 * loading bump FVersiune, which each TCursor checks before rebuilding its own order.
 */
#include "platform/memory_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/ascii.h"
#include "platform/decimal_text.h"
#include "platform/saved_table.h"
#include "platform/utf.h"

namespace kavelo {

namespace {

// The type names are listed in TTipCamp order, so an enum value indexes its name. The
// static_assert below keeps the two counts equal.
constexpr const char16_t* kNumeTipuri[] = {
    u"String",   u"FixedChar", u"WideString", u"FixedWideChar", u"Memo",     u"FmtMemo",  u"WideMemo",
    u"Blob",     u"Smallint",  u"Shortint",   u"Byte",          u"Word",     u"Integer",  u"LongWord",
    u"Largeint", u"AutoInc",   u"Float",      u"Single",        u"Extended", u"Currency", u"BCD",
    u"FMTBcd",   u"Boolean",   u"Date",       u"Time",          u"DateTime", u"TimeStamp",
};
static_assert(std::size(kNumeTipuri) == ftTimeStamp + 1);

// A shared null, returned by reference for unstored fields or when there is no current record.
const TValoareCamp kNul;

[[noreturn]] void Eroare(std::u16string mesaj) { throw Exceptie(std::move(mesaj)); }

std::string TextReal(double v) { return TextZecimal(v); }

bool CitesteReal(std::string_view text, double& v) { return CitesteZecimal(text, v) == std::errc(); }

// Only a text that is wholly an integer is accepted. "12" gives 12, while "12a", an empty text and
// out-of-range digits fail.
bool CitesteIntreg(std::string_view text, std::int64_t& v) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  return ec == std::errc() && p == text.data() + text.size() && !text.empty();
}

}  // namespace

// tip must be a valid TTipCamp, since it indexes the array directly.
std::u16string NumeTipCamp(TTipCamp tip) { return kNumeTipuri[tip]; }

// The match is exact and case-sensitive. tip is left untouched when no name matches.
bool TipCampDupaNume(std::u16string_view nume, TTipCamp& tip) {
  for (size_t i = 0; i < std::size(kNumeTipuri); ++i)
    if (nume == kNumeTipuri[i]) {
      tip = static_cast<TTipCamp>(i);
      return true;
    }
  return false;
}

bool EsteTipIntreg(TTipCamp t) {
  return t == ftSmallint || t == ftShortint || t == ftByte || t == ftWord || t == ftInteger || t == ftLongWord ||
         t == ftLargeint || t == ftAutoInc;
}
bool EsteTipReal(TTipCamp t) {
  return t == ftFloat || t == ftSingle || t == ftExtended || t == ftCurrency || t == ftBCD || t == ftFMTBcd;
}
bool EsteTipDataOra(TTipCamp t) { return t == ftDate || t == ftTime || t == ftDateTime || t == ftTimeStamp; }
bool EsteTipText(TTipCamp t) {
  return t == ftString || t == ftFixedChar || t == ftWideString || t == ftFixedWideChar;
}
bool EsteTipMemo(TTipCamp t) { return t == ftBlob || t == ftMemo || t == ftFmtMemo || t == ftWideMemo; }

// Gives the inclusive range for an integer type. Types not listed, such as Integer and AutoInc,
// get the 32-bit signed range.
void DomeniuIntreg(TTipCamp tip, std::int64_t& minim, std::int64_t& maxim) {
  switch (tip) {
    case ftSmallint: minim = -32768; maxim = 32767; return;
    case ftShortint: minim = -128; maxim = 127; return;
    case ftByte: minim = 0; maxim = 255; return;
    case ftWord: minim = 0; maxim = 65535; return;
    case ftLongWord: minim = 0; maxim = 4294967295LL; return;
    case ftLargeint: minim = INT64_MIN; maxim = INT64_MAX; return;
    default: minim = INT32_MIN; maxim = INT32_MAX; return;
  }
}

TTabelMemorie::TTabelMemorie() = default;
TTabelMemorie::~TTabelMemorie() = default;

// Fields can be added only while there are no records. When FLoc is in use, the new field takes
// the slot after the stored ones: with FLoc {0,-1,1} it gets slot 2.
int TTabelMemorie::AdaugaCamp(std::u16string nume, TTipCamp tip, int marime) {
  if (!FInregistrari.empty()) Eroare(u"Cannot add a field to a table that has records");
  if (IndexCamp(nume) >= 0) Eroare(u"Duplicate field name '" + nume + u"'");
  FCampuri.push_back({std::move(nume), tip, marime});
  if (!FLoc.empty())
    FLoc.push_back(static_cast<int>(std::count_if(FLoc.begin(), FLoc.end(), [](int l) { return l >= 0; })));
  if (!FPrezenta.empty()) FPrezenta.push_back(false);
  ++FVersiune;
  return NrCampuri() - 1;
}

// Names are compared without regard to case, so AdaugaCamp also refuses a name that differs only
// in case.
int TTabelMemorie::IndexCamp(std::u16string_view nume) const {
  for (size_t i = 0; i < FCampuri.size(); ++i)
    if (EgalFaraCaz(FCampuri[i].Nume, nume)) return static_cast<int>(i);
  return -1;
}

int TTabelMemorie::CampDupaNume(std::u16string_view nume) const {
  const int i = IndexCamp(nume);
  if (i < 0) Eroare(u"Field '" + std::u16string(nume) + u"' not found");
  return i;
}

// Stops storing a field. Its FLoc entry becomes -1 and the stored fields are renumbered into
// consecutive slots: dropping field 1 of three gives {0,-1,1}.
void TTabelMemorie::NuPastraValori(int camp) {
  if (!FInregistrari.empty()) Eroare(u"Cannot change a field of a table that has records");
  if (camp < 0 || camp >= NrCampuri()) Eroare(u"Field index out of range");
  if (camp == FCampIndex) Eroare(u"The field of the primary index keeps its values");
  // New entries start at 0, and the loop below gives every stored field its slot in order.
  FLoc.resize(FCampuri.size(), 0);
  FLoc[static_cast<size_t>(camp)] = -1;
  int loc = 0;
  for (int& l : FLoc)
    if (l >= 0) l = loc++;
}

// Marks a blob as kept for presence only: Pastrate replaces its non-empty bytes with a one-byte
// marker. FLoc is filled with the identity mapping when unused, because Pastrate returns before
// the marker step while FLoc is empty.
void TTabelMemorie::PastreazaDoarPrezenta(int camp) {
  if (!FInregistrari.empty()) Eroare(u"Cannot change a field of a table that has records");
  if (camp < 0 || camp >= NrCampuri()) Eroare(u"Field index out of range");
  if (FCampuri[static_cast<size_t>(camp)].Tip != ftBlob) Eroare(u"Only a blob field can keep its presence only");
  FPrezenta.resize(FCampuri.size(), false);
  FPrezenta[static_cast<size_t>(camp)] = true;
  if (FLoc.empty()) {
    FLoc.resize(FCampuri.size());
    for (size_t c = 0; c < FLoc.size(); ++c) FLoc[c] = static_cast<int>(c);
  }
}

// Reads a field through its stored slot. An unstored field reads as the shared null.
const TValoareCamp& TTabelMemorie::Din(const TInregistrare& r, int camp) const {
  if (FLoc.empty()) return r.Valori[static_cast<size_t>(camp)];
  const int loc = FLoc[static_cast<size_t>(camp)];
  return loc < 0 ? kNul : r.Valori[static_cast<size_t>(loc)];
}

// Spreads the stored slots back to one value per field, with null for unstored fields, so the edit
// buffer is indexed by field.
std::vector<TValoareCamp> TTabelMemorie::Extinde(const std::vector<TValoareCamp>& pastrate) const {
  if (FLoc.empty()) return pastrate;
  std::vector<TValoareCamp> toate(FCampuri.size());
  for (size_t c = 0; c < FLoc.size(); ++c)
    if (FLoc[c] >= 0) toate[c] = pastrate[static_cast<size_t>(FLoc[c])];
  return toate;
}

// The inverse of Extinde: keeps the stored fields only, moving their values out of toate.
std::vector<TValoareCamp> TTabelMemorie::Pastrate(std::vector<TValoareCamp> toate) const {
  if (FLoc.empty()) return toate;
  std::vector<TValoareCamp> pastrate;
  pastrate.reserve(static_cast<size_t>(std::count_if(FLoc.begin(), FLoc.end(), [](int l) { return l >= 0; })));
  for (size_t c = 0; c < FLoc.size(); ++c) {
    if (FLoc[c] < 0) continue;
    pastrate.push_back(std::move(toate[c]));
    if (DoarPrezenta(static_cast<int>(c)))
      if (auto* octeti = std::get_if<std::string>(&pastrate.back()); octeti != nullptr && !octeti->empty())
        std::string(1, '\x01').swap(*octeti);  // the bytes' buffer goes with the swapped-out string
  }
  return pastrate;
}

// Leaves edit or insert mode before a move. A changed buffer is posted; an untouched one is
// dropped.
void TTabelMemorie::VerificaModRasfoire() {
  if (FStare == dsBrowse) return;
  if (swModificat)
    Post();
  else
    Cancel();
}

// A new buffer starts with every field null and mark 0. Post gives the record its real mark.
void TTabelMemorie::Append() {
  VerificaModRasfoire();
  FTampon.Semn = 0;
  FTampon.Valori.assign(FCampuri.size(), TValoareCamp());
  FStare = dsInsert;
  swModificat = false;
}

// Outside browse mode this does nothing, so a second Edit keeps the changes already in the buffer.
void TTabelMemorie::Edit() {
  if (FStare != dsBrowse) return;
  if (FPozitie < 0) Eroare(u"Cannot edit: the table has no current record");
  const TInregistrare& r = *FOrdine[static_cast<size_t>(FPozitie)];
  FTampon.Semn = r.Semn;
  FTampon.Valori = Extinde(r.Valori);
  FStare = dsEdit;
  swModificat = false;
}

// Turns a value into the text key of the primary index. Booleans become True or False, date-times
// become their day count as a real, and bytes become text through Utf16DinNumeSistem.
std::u16string TTabelMemorie::CheieIndex(const TValoareCamp& v) const {
  if (const auto* s = std::get_if<std::u16string>(&v)) return *s;
  if (const auto* i = std::get_if<std::int64_t>(&v)) return TextNumar(*i);
  if (const auto* d = std::get_if<double>(&v)) return Utf16DinUtf8(TextReal(*d));
  if (const auto* b = std::get_if<bool>(&v)) return *b ? u"True" : u"False";
  if (const auto* t = std::get_if<TDataOra>(&v)) return Utf16DinUtf8(TextReal(t->Zile));
  if (const auto* o = std::get_if<std::string>(&v)) return Utf16DinNumeSistem(*o);
  return std::u16string();
}

// The key is checked before anything changes, so a duplicate throws EKeyViolation with the table
// untouched and still in edit or insert mode.
void TTabelMemorie::Post() {
  if (FStare == dsBrowse) return;
  TInregistrare* curent = FStare == dsEdit ? FOrdine[static_cast<size_t>(FPozitie)] : nullptr;
  std::u16string cheie;
  const bool indexat = FCampIndex >= 0 && !EsteNul(FTampon.Valori[static_cast<size_t>(FCampIndex)]);
  if (indexat) {
    cheie = CheieIndex(FTampon.Valori[static_cast<size_t>(FCampIndex)]);
    const auto it = FIndex.find(cheie);
    // Finding the record being edited is its own key, not a duplicate.
    if (it != FIndex.end() && it->second != curent) throw EKeyViolation();
  }
  // The old key is removed before the new one is added, which lets an edit keep its own key or
  // change it.
  if (FCampIndex >= 0 && curent != nullptr && !EsteNul(Din(*curent, FCampIndex)))
    FIndex.erase(CheieIndex(Din(*curent, FCampIndex)));
  TInregistrare* inregistrare = curent;
  if (curent == nullptr) {
    FInregistrari.push_back(std::make_unique<TInregistrare>());
    inregistrare = FInregistrari.back().get();
    // The counter only grows, so a mark is not handed out twice.
    inregistrare->Semn = FUrmatorulSemn++;
  }
  inregistrare->Valori = Pastrate(std::move(FTampon.Valori));
  if (indexat) FIndex.emplace(std::move(cheie), inregistrare);
  FStare = dsBrowse;
  swModificat = false;
  ++FVersiune;
  // A new record in an already valid order is placed by binary search. An edit may move its
  // record, so the order is re-sorted and the position follows the record.
  if (curent == nullptr && swOrdineValida) {
    // A new record goes after its equals, which keeps the order valid.
    const auto loc = std::upper_bound(FOrdine.begin(), FOrdine.end(), inregistrare,
                                      [this](const TInregistrare* a, const TInregistrare* b) {
                                        return MaiMic(FCampuriOrdine, a, b);
                                      });
    const auto inserat = FOrdine.insert(loc, inregistrare);
    Pozitioneaza(static_cast<int>(inserat - FOrdine.begin()));
  } else {
    swOrdineValida = false;
    ReconstruiesteOrdine();
    Pozitioneaza(static_cast<int>(std::find(FOrdine.begin(), FOrdine.end(), inregistrare) - FOrdine.begin()));
  }
  // The callback runs after the table is back in browse mode and positioned.
  if (DupaPost) DupaPost(*this);
}

// Drops only the buffer; records are never touched, and it may be called in any mode.
void TTabelMemorie::Cancel() {
  FStare = dsBrowse;
  swModificat = false;
  FTampon.Valori.clear();
}

// While inserting, Delete only drops the new buffer. Otherwise the record leaves the index and the
// order before it is destroyed, because its key is read through r.
void TTabelMemorie::Delete() {
  if (FStare == dsInsert) {
    Cancel();
    return;
  }
  Cancel();
  if (FPozitie < 0) Eroare(u"Cannot delete: the table has no current record");
  TInregistrare* r = FOrdine[static_cast<size_t>(FPozitie)];
  if (FCampIndex >= 0 && !EsteNul(Din(*r, FCampIndex))) FIndex.erase(CheieIndex(Din(*r, FCampIndex)));
  FOrdine.erase(FOrdine.begin() + FPozitie);
  std::erase_if(FInregistrari, [r](const auto& p) { return p.get() == r; });
  ++FVersiune;
  // The position stays on the same index, which is now the next record, or moves to the new last
  // one. Deleting position 2 of 3 goes to 1; deleting the only record gives -1.
  Pozitioneaza(std::min(FPozitie, static_cast<int>(FOrdine.size()) - 1));
}

// Fields, the index field and the sort fields stay. Only the records and the index entries go.
void TTabelMemorie::Goleste() {
  Cancel();
  FInregistrari.clear();
  FOrdine.clear();
  FIndex.clear();
  swOrdineValida = true;
  ++FVersiune;
  Pozitioneaza(-1);
}

// In edit or insert mode this reads the buffer, so values set before Post are already seen.
const TValoareCamp& TTabelMemorie::Valoare(int camp) const {
  if (camp < 0 || camp >= NrCampuri()) Eroare(u"Field index out of range");
  if (FStare != dsBrowse) return FTampon.Valori[static_cast<size_t>(camp)];
  if (FPozitie < 0) return kNul;
  return Din(*FOrdine[static_cast<size_t>(FPozitie)], camp);
}

// Null fits any field. An integer must lie in its type's range: 300 fails for Byte's 0..255.
// Integers widen to reals, reals to date-times, and UTF-16 text to UTF-8 bytes for blobs.
void TTabelMemorie::SeteazaValoare(int camp, TValoareCamp v) {
  if (FStare == dsBrowse) Eroare(u"The table is not in edit or insert mode");
  if (camp < 0 || camp >= NrCampuri()) Eroare(u"Field index out of range");
  const TDefinitieCamp& c = FCampuri[static_cast<size_t>(camp)];
  const TTipCamp t = c.Tip;
  bool potrivit = EsteNul(v);
  if (!potrivit) {
    if (EsteTipIntreg(t)) {
      if (const auto* i = std::get_if<std::int64_t>(&v)) {
        std::int64_t minim, maxim;
        DomeniuIntreg(t, minim, maxim);
        if (*i < minim || *i > maxim)
          Eroare(TextNumar(*i) + u" is not a valid value for field '" + c.Nume + u"'");
        potrivit = true;
      }
    } else if (EsteTipReal(t)) {
      if (const auto* i = std::get_if<std::int64_t>(&v)) v = static_cast<double>(*i);
      potrivit = std::holds_alternative<double>(v);
    } else if (t == ftBoolean) {
      potrivit = std::holds_alternative<bool>(v);
    } else if (EsteTipDataOra(t)) {
      if (const auto* d = std::get_if<double>(&v)) v = TDataOra{*d};
      potrivit = std::holds_alternative<TDataOra>(v);
    } else if (t == ftBlob) {
      if (const auto* s = std::get_if<std::u16string>(&v)) v = Utf8DinUtf16(*s);
      potrivit = std::holds_alternative<std::string>(v);
    } else {
      potrivit = std::holds_alternative<std::u16string>(v);
    }
  }
  if (!potrivit) Eroare(u"Field '" + c.Nume + u"' cannot hold this kind of value");
  FTampon.Valori[static_cast<size_t>(camp)] = std::move(v);
  swModificat = true;
}

// Nulls sort first. Numbers, date-times and booleans compare as doubles, so true equals 1 and 3
// equals 3.0. Texts and byte strings compare lexically, and any other mix compares by variant
// index.
int TTabelMemorie::Compara(const TValoareCamp& a, const TValoareCamp& b) {
  if (EsteNul(a) || EsteNul(b)) return EsteNul(a) == EsteNul(b) ? 0 : (EsteNul(a) ? -1 : 1);
  const auto numar = [](const TValoareCamp& v, double& d) {
    if (const auto* i = std::get_if<std::int64_t>(&v)) d = static_cast<double>(*i);
    else if (const auto* r = std::get_if<double>(&v)) d = *r;
    else if (const auto* t = std::get_if<TDataOra>(&v)) d = t->Zile;
    else if (const auto* b = std::get_if<bool>(&v)) d = *b ? 1 : 0;
    else return false;
    return true;
  };
  // Two integers are compared exactly, because converting to double would merge values above 2^53.
  if (const auto* ia = std::get_if<std::int64_t>(&a))
    if (const auto* ib = std::get_if<std::int64_t>(&b)) return *ia < *ib ? -1 : (*ia > *ib ? 1 : 0);
  double da, db;
  if (numar(a, da) && numar(b, db)) return da < db ? -1 : (da > db ? 1 : 0);
  if (const auto* sa = std::get_if<std::u16string>(&a))
    if (const auto* sb = std::get_if<std::u16string>(&b)) return sa->compare(*sb) < 0 ? -1 : (*sa == *sb ? 0 : 1);
  if (const auto* oa = std::get_if<std::string>(&a))
    if (const auto* ob = std::get_if<std::string>(&b)) return oa->compare(*ob) < 0 ? -1 : (*oa == *ob ? 0 : 1);
  return a.index() < b.index() ? -1 : (a.index() > b.index() ? 1 : 0);
}

// Compares field by field, lexicographically. Records equal on every listed field are not less,
// which the stable sort and upper_bound rely on.
bool TTabelMemorie::MaiMic(const std::vector<int>& campuri, const TInregistrare* a, const TInregistrare* b) const {
  for (const int c : campuri) {
    const int r = Compara(Din(*a, c), Din(*b, c));
    if (r != 0) return r < 0;
  }
  return false;
}

// Sorting starts from storage order, so the stable sort keeps records with equal keys in their
// insertion order.
void TTabelMemorie::ReconstruiesteOrdine() {
  if (swOrdineValida) return;
  FOrdine.clear();
  FOrdine.reserve(FInregistrari.size());
  for (const auto& r : FInregistrari) FOrdine.push_back(r.get());
  if (!FCampuriOrdine.empty())
    std::stable_sort(FOrdine.begin(), FOrdine.end(),
                     [this](const TInregistrare* a, const TInregistrare* b) { return MaiMic(FCampuriOrdine, a, b); });
  swOrdineValida = true;
}

void TTabelMemorie::Pozitioneaza(int pozitie) {
  // The position is clamped into range. With no records it is -1, and both Bof and Eof are set.
  FPozitie = FOrdine.empty() ? -1 : std::clamp(pozitie, 0, static_cast<int>(FOrdine.size()) - 1);
  swEof = FOrdine.empty();
  swBof = FOrdine.empty();
}

void TTabelMemorie::First() {
  Cancel();
  ReconstruiesteOrdine();
  Pozitioneaza(0);
  // Bof is set even when there are records.
  swBof = true;
}

void TTabelMemorie::Last() {
  Cancel();
  ReconstruiesteOrdine();
  Pozitioneaza(static_cast<int>(FOrdine.size()) - 1);
  swEof = true;
}

// Moving past the last record sets Eof and leaves the position on that last record.
void TTabelMemorie::Next() {
  VerificaModRasfoire();
  ReconstruiesteOrdine();
  swBof = false;
  if (FPozitie + 1 >= static_cast<int>(FOrdine.size())) {
    swEof = true;
    return;
  }
  ++FPozitie;
  swEof = false;
}

void TTabelMemorie::Prior() {
  VerificaModRasfoire();
  ReconstruiesteOrdine();
  swEof = false;
  if (FPozitie <= 0) {
    swBof = true;
    return;
  }
  --FPozitie;
  swBof = false;
}

// With no current record this returns 0, which SemnValid treats as invalid.
TTabelMemorie::TSemn TTabelMemorie::Semn() const {
  return FPozitie < 0 ? 0 : FOrdine[static_cast<size_t>(FPozitie)]->Semn;
}

bool TTabelMemorie::SemnValid(TSemn semn) const {
  return semn != 0 && std::any_of(FInregistrari.begin(), FInregistrari.end(),
                                  [semn](const auto& r) { return r->Semn == semn; });
}

// A linear search in the current order. The position is unchanged when the mark is not found.
bool TTabelMemorie::MergiLaSemn(TSemn semn) {
  Cancel();
  ReconstruiesteOrdine();
  for (size_t i = 0; i < FOrdine.size(); ++i)
    if (FOrdine[i]->Semn == semn) {
      Pozitioneaza(static_cast<int>(i));
      return true;
    }
  return false;
}

// The new index is built on the side and installed only if no two non-null values share a key. A
// duplicate throws and leaves the old index in place.
void TTabelMemorie::IndexPrimarUnic(std::u16string numeIndex, std::u16string_view camp) {
  const int c = CampDupaNume(camp);
  if (!PastreazaValori(c)) Eroare(u"The field of the primary index must keep its values");
  std::unordered_map<std::u16string, TInregistrare*> index;
  for (const auto& r : FInregistrari) {
    const TValoareCamp& v = Din(*r, c);
    if (!EsteNul(v) && !index.emplace(CheieIndex(v), r.get()).second) throw EKeyViolation();
  }
  FNumeIndexPrimar = std::move(numeIndex);
  FCampIndex = c;
  FIndex = std::move(index);
}

namespace {

// Splits a list of field names separated by ;. Empty pieces are skipped, so "A;;B;" gives A and B.
// An unknown name throws.
std::vector<int> CampuriDinLista(const TTabelMemorie& t, std::u16string_view lista) {
  std::vector<int> campuri;
  size_t i = 0;
  while (i < lista.size()) {
    size_t j = lista.find(u';', i);
    if (j == std::u16string_view::npos) j = lista.size();
    if (j > i) campuri.push_back(t.CampDupaNume(lista.substr(i, j - i)));
    i = j + 1;
  }
  return campuri;
}

}  // namespace

// The current record is kept across the re-sort by its mark. Without one, the position goes to the
// first record.
void TTabelMemorie::OrdoneazaDupa(std::u16string_view campuri) {
  Cancel();
  const TSemn semn = Semn();
  FCampuriOrdine = CampuriDinLista(*this, campuri);
  swOrdineValida = false;
  ReconstruiesteOrdine();
  if (!MergiLaSemn(semn)) Pozitioneaza(0);
}

// A binary search in an order sorted by campuri for the first record not less than the keys. Only
// as many fields as there are keys are compared: keys {"B"} over Name;Age find the first record
// whose Name is B. With exact, -1 is returned unless that record matches.
template <typename Ptr>
int TTabelMemorie::CautaPozitie(const std::vector<Ptr>& ordine, const std::vector<int>& campuri,
                                const std::vector<TValoareCamp>& chei, bool exact) const {
  if (campuri.empty()) Eroare(u"No index is active for a search");
  const size_t n = std::min(chei.size(), campuri.size());
  const auto compara = [&](const TInregistrare* r) {
    for (size_t k = 0; k < n; ++k) {
      const int c = Compara(Din(*r, campuri[k]), chei[k]);
      if (c != 0) return c;
    }
    return 0;
  };
  const auto it = std::partition_point(ordine.begin(), ordine.end(), [&](const TInregistrare* r) { return compara(r) < 0; });
  if (exact && (it == ordine.end() || compara(*it) != 0)) return -1;
  return static_cast<int>(it - ordine.begin());
}

bool TTabelMemorie::CautaExact(const std::vector<TValoareCamp>& chei) {
  Cancel();
  ReconstruiesteOrdine();
  const int p = CautaPozitie(FOrdine, FCampuriOrdine, chei, true);
  if (p < 0) return false;
  Pozitioneaza(p);
  return true;
}

void TTabelMemorie::CautaAproape(const std::vector<TValoareCamp>& chei) {
  Cancel();
  ReconstruiesteOrdine();
  const int p = CautaPozitie(FOrdine, FCampuriOrdine, chei, false);
  // When every record is smaller than the keys, the position clamps to the last record and Eof is
  // set.
  if (p >= static_cast<int>(FOrdine.size())) {
    Pozitioneaza(p);
    swEof = true;
  } else {
    Pozitioneaza(p);
  }
}

// Nulls, including unstored fields, are saved as absent. Bytes are saved as lowercase hex, so 0xA5
// becomes "a5". Every other value is saved as its index key text.
std::string TTabelMemorie::Salveaza() const {
  TabelSalvat s;
  for (const auto& c : FCampuri) s.Campuri.push_back({c.Nume, NumeTipCamp(c.Tip), c.Marime});
  for (const auto& r : FInregistrari) {
    auto& rand = s.Randuri.emplace_back();
    for (int c = 0; c < NrCampuri(); ++c) {
      const TValoareCamp& v = Din(*r, c);
      if (EsteNul(v)) {
        rand.emplace_back(std::nullopt);
      } else if (const auto* o = std::get_if<std::string>(&v)) {
        static constexpr char kHex[] = "0123456789abcdef";
        std::u16string hex;
        for (const unsigned char b : *o) {
          hex += static_cast<char16_t>(kHex[b >> 4]);
          hex += static_cast<char16_t>(kHex[b & 15]);
        }
        rand.emplace_back(std::move(hex));
      } else {
        rand.emplace_back(CheieIndex(v));
      }
    }
  }
  return ScrieTabelSalvat(s);
}

void TTabelMemorie::Incarca(std::string_view salvat) {
  std::istringstream in{std::string(salvat)};
  Incarca(in);
}

// Everything is parsed into local vectors first, so a damaged save throws with the fields and
// records unchanged. A successful load drops FLoc, the sort fields and the primary index, and
// gives the records fresh marks.
void TTabelMemorie::Incarca(std::istream& in) {
  const TabelSalvat s = CitesteTabelSalvat(in);
  std::vector<TDefinitieCamp> campuri;
  for (const auto& c : s.Campuri) {
    TTipCamp tip;
    if (!TipCampDupaNume(c.Tip, tip)) Eroare(u"the saved table is damaged: unknown data type " + c.Tip);
    campuri.push_back({c.Nume, tip, c.Marime});
  }
  std::vector<std::unique_ptr<TInregistrare>> inregistrari;
  for (const auto& rand : s.Randuri) {
    auto r = std::make_unique<TInregistrare>();
    r->Semn = FUrmatorulSemn++;
    for (size_t k = 0; k < rand.size(); ++k) {
      if (!rand[k]) {
        r->Valori.emplace_back();
        continue;
      }
      const std::u16string& text = *rand[k];
      const std::string ascii = Utf8DinUtf16(text);
      const TTipCamp t = campuri[k].Tip;
      bool bun = true;
      if (EsteTipIntreg(t)) {
        std::int64_t i = 0;
        bun = CitesteIntreg(ascii, i);
        r->Valori.emplace_back(i);
      } else if (EsteTipReal(t) || EsteTipDataOra(t)) {
        double d = 0;
        bun = CitesteReal(ascii, d);
        if (EsteTipReal(t)) r->Valori.emplace_back(d); else r->Valori.emplace_back(TDataOra{d});
      } else if (t == ftBoolean) {
        // Booleans must read exactly True or False, the texts CheieIndex writes.
        bun = text == u"True" || text == u"False";
        r->Valori.emplace_back(text == u"True");
      } else if (t == ftBlob) {
        std::string octeti;
        bun = ascii.size() % 2 == 0;
        for (size_t i = 0; bun && i < ascii.size(); i += 2) {
          unsigned v = 0;
          // Each pair of hex digits gives one byte. An odd length or a non-hex digit marks the
          // table as damaged.
          auto [p, ec] = std::from_chars(ascii.data() + i, ascii.data() + i + 2, v, 16);
          bun = ec == std::errc() && p == ascii.data() + i + 2;
          octeti.push_back(static_cast<char>(v));
        }
        r->Valori.emplace_back(std::move(octeti));
      } else {
        r->Valori.emplace_back(text);
      }
      if (!bun) Eroare(u"the saved table is damaged: bad value for field " + campuri[k].Nume);
    }
    inregistrari.push_back(std::move(r));
  }
  Cancel();
  FCampuri = std::move(campuri);
  FLoc.clear();
  FPrezenta.clear();
  FInregistrari = std::move(inregistrari);
  FCampuriOrdine.clear();
  FNumeIndexPrimar.clear();
  FCampIndex = -1;
  FIndex.clear();
  swOrdineValida = false;
  ++FVersiune;
  ReconstruiesteOrdine();
  Pozitioneaza(0);
}

// The cursor's own sorted list of pointers is rebuilt only when the table's version has moved. Its
// position is not reset.
void TTabelMemorie::TCursor::Actualizeaza() const {
  if (FVersiune == FTabel.FVersiune) return;
  FOrdine.clear();
  for (const auto& r : FTabel.FInregistrari) FOrdine.push_back(r.get());
  if (!FCampuriOrdine.empty())
    std::stable_sort(FOrdine.begin(), FOrdine.end(), [this](const TInregistrare* a, const TInregistrare* b) {
      return FTabel.MaiMic(FCampuriOrdine, a, b);
    });
  FVersiune = FTabel.FVersiune;
}

void TTabelMemorie::TCursor::OrdoneazaDupa(std::u16string_view campuri) {
  FCampuriOrdine = CampuriDinLista(FTabel, campuri);
  // Marks the cached order as stale, so the next call sorts by the new fields.
  FVersiune = ~0ULL;
  FPozitie = 0;
}

void TTabelMemorie::TCursor::First() {
  Actualizeaza();
  FPozitie = 0;
}

void TTabelMemorie::TCursor::Next() {
  Actualizeaza();
  // The position stops one past the last record, which Eof reports.
  if (FPozitie < static_cast<int>(FOrdine.size())) ++FPozitie;
}

bool TTabelMemorie::TCursor::Eof() const {
  Actualizeaza();
  return FPozitie >= static_cast<int>(FOrdine.size());
}

// Sort fields must first be set by OrdoneazaDupa, or CautaPozitie throws.
bool TTabelMemorie::TCursor::CautaExact(const std::vector<TValoareCamp>& chei) {
  Actualizeaza();
  const int p = FTabel.CautaPozitie(FOrdine, FCampuriOrdine, chei, true);
  if (p < 0) return false;
  FPozitie = p;
  return true;
}

const TValoareCamp& TTabelMemorie::TCursor::Valoare(int camp) const {
  // Eof is checked first, so reading past the end gives null.
  if (Eof()) return kNul;
  if (camp < 0 || camp >= FTabel.NrCampuri()) Eroare(u"Field index out of range");
  return FTabel.Din(*FOrdine[static_cast<size_t>(FPozitie)], camp);
}

TTabelMemorie::TSemn TTabelMemorie::TCursor::Semn() const {
  if (Eof()) return 0;
  return FOrdine[static_cast<size_t>(FPozitie)]->Semn;
}

}  // namespace kavelo
