/*
 * Builds the two lookups that the sets import reads from the host's tables: the article catalog
 * and the suppliers. The catalog stores each distinct code and text once, in text indexes. Each
 * article is kept as numbers into those indexes, and FPrimul holds, per code, the place of its
 * first article still present. Adauga and Retrage must come before Incheie, which puts the present
 * codes into the tolerant and folded form indexes; the constructor that takes a table calls
 * Incheie itself. Cauta tries an exact code first and then the tolerant form; Sugestie uses the
 * folded form.
 */
#include "import/context.h"

#include "import/values.h"
#include "platform/ascii.h"

namespace kavelo {

// Only carriage returns are dropped and tabs become spaces, so "X\r\tY" gives "X Y", a "\r\n"
// keeps its "\n", and nothing is trimmed.
std::u16string FormaToleranta(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (const char16_t c : text)
    if (c != u'\r') out += c == u'\t' ? u' ' : c;
  return out;
}

// Trims first and then upper-cases ASCII letters only, so " \t a-b \r\n" gives "A-B" and "ăx"
// gives "ăX".
std::u16string FormaPliata(std::u16string_view text) {
  std::u16string out(TaieBlancuri(text));
  for (auto& c : out) c = MajusculaAscii(c);
  return out;
}

const std::vector<std::u16string_view>& CampuriCatalog() {
  static const std::vector<std::u16string_view> campuri = {
      u"Cod_Mag",  u"Denumire", u"Culoare",        u"TipArticol",     u"Latura",
      u"Referinta", u"Lungime", u"Cote1Blocatori", u"Cote2Blocatori", u"DiagramaGreutate"};
  return campuri;
}

// IndexCamp gives -1 for a missing field. The order of Texte is the order Articol reads back by
// position, from 0 for Denumire to 6 for Cote2Blocatori.
TFerXmlCatalog::TCampuri TFerXmlCatalog::CampuriDin(const TTabelMemorie& t) {
  TCampuri c;
  c.Cod = t.IndexCamp(u"Cod_Mag");
  c.Texte = {t.IndexCamp(u"Denumire"),  t.IndexCamp(u"Culoare"),        t.IndexCamp(u"TipArticol"),
             t.IndexCamp(u"Latura"),    t.IndexCamp(u"Referinta"),      t.IndexCamp(u"Cote1Blocatori"),
             t.IndexCamp(u"Cote2Blocatori")};
  c.Lungime = t.IndexCamp(u"Lungime");
  c.Diagrama = t.IndexCamp(u"DiagramaGreutate");
  // A DiagramaGreutate field of any type other than blob counts as absent, so its articles never
  // report a chart.
  if (c.Diagrama >= 0 && t.Camp(c.Diagrama).Tip != ftBlob) c.Diagrama = -1;
  return c;
}

// valoare maps a field index to that field's value for the record being added, which lets both a
// cursor and a table's current record feed this. The article's place is its index before
// push_back.
template <typename TValoare>
std::int32_t TFerXmlCatalog::AdaugaArticol(const TValoare& valoare) {
  // A missing field gives an empty text, which is stored in FTexte like any other.
  const auto text = [&](int camp) { return camp < 0 ? std::u16string() : TextCamp(valoare(camp)); };
  TArticol a;
  const auto p = static_cast<std::int32_t>(FArticole.size());
  bool nou = false;
  const std::int32_t k = FCoduri.Insereaza(text(FCampuri.Cod), nou);
  a.Cod = static_cast<std::uint32_t>(k);
  // FPrimul is indexed by the code's number, so a new code must get the next number. A repeated
  // code keeps its first article (B7 "first" wins over "second"), unless that article was
  // withdrawn, in which case this place takes over.
  if (nou)
    FPrimul.push_back(p);
  else if (FPrimul[static_cast<size_t>(k)] < 0)
    FPrimul[static_cast<size_t>(k)] = p;  // the code's article had left
  for (size_t i = 0; i < FCampuri.Texte.size(); ++i)
    a.Texte[i] = static_cast<std::uint32_t>(FTexte.Insereaza(text(FCampuri.Texte[i]), nou));
  // Only a double or an integer value sets the length; a null or any other value leaves 0.
  if (FCampuri.Lungime >= 0) {
    const TValoareCamp& v = valoare(FCampuri.Lungime);
    if (const auto* d = std::get_if<double>(&v)) a.Lungime = *d;
    else if (const auto* i = std::get_if<std::int64_t>(&v)) a.Lungime = static_cast<double>(*i);
  }
  // The flag is set only for a non-empty blob; an empty or null one leaves it false.
  if (FCampuri.Diagrama >= 0) {
    const auto* octeti = std::get_if<std::string>(&valoare(FCampuri.Diagrama));
    a.swDiagrama = octeti != nullptr && !octeti->empty();
  }
  FArticole.push_back(a);
  return p;
}

// With no table, or no Cod_Mag field, the catalog stays empty, and every lookup fails.
TFerXmlCatalog::TFerXmlCatalog(TTabelMemorie* t) {
  if (t == nullptr) return;
  FCampuri = CampuriDin(*t);
  if (FCampuri.Cod < 0) return;
  // A separate cursor walks the records, so the host's table keeps its current record.
  TTabelMemorie::TCursor c(*t);  // the host's table stays on its record
  FArticole.reserve(static_cast<size_t>(t->NrInregistrari()));
  for (c.First(); !c.Eof(); c.Next()) AdaugaArticol([&](int camp) -> const TValoareCamp& { return c.Valoare(camp); });
  Incheie();
}

// Only the field positions are read here; the caller adds the articles one by one with Adauga and
// then calls Incheie.
std::unique_ptr<TFerXmlCatalog> TFerXmlCatalog::DupaCampuri(const TTabelMemorie& campuri) {
  std::unique_ptr<TFerXmlCatalog> catalog(new TFerXmlCatalog());
  catalog->FCampuri = CampuriDin(campuri);
  return catalog;
}

// Without a code field nothing is added and -1 is returned.
std::int32_t TFerXmlCatalog::Adauga(const TTabelMemorie& t) {
  if (FCampuri.Cod < 0) return -1;
  return AdaugaArticol([&](int camp) -> const TValoareCamp& { return t.Valoare(camp); });
}

// An out-of-range place is ignored. Only the code's current first article can be withdrawn;
// withdrawing a later duplicate changes nothing and is not counted in NrArticole.
void TFerXmlCatalog::Retrage(std::int32_t loc) {
  if (loc < 0 || static_cast<size_t>(loc) >= FArticole.size()) return;
  std::int32_t& primul = FPrimul[FArticole[static_cast<size_t>(loc)].Cod];
  if (primul != loc) return;
  primul = -1;
  ++FNrRetrase;
}

bool TFerXmlCatalog::Contine(std::u16string_view cod) const {
  const std::int32_t k = FCoduri.Cauta(cod);
  return k >= 0 && FPrimul[static_cast<size_t>(k)] >= 0;
}

// Only codes with an article present at this point enter the form indexes, so a code withdrawn
// before Incheie is never found by its tolerant or folded form.
void TFerXmlCatalog::Incheie() {
  for (std::int32_t k = 0; k < FCoduri.Nr(); ++k)
    if (FPrimul[static_cast<size_t>(k)] >= 0) {
      FTolerant.Adauga(k);
      FPliat.Adauga(k);
    }
}

// cod is a code number whose FPrimul entry must be at least 0; the article returned is that code's
// first article.
TFerXmlArticolCatalog TFerXmlCatalog::Articol(std::int32_t cod) const {
  const TArticol& a = FArticole[static_cast<size_t>(FPrimul[static_cast<size_t>(cod)])];
  const auto text = [&](size_t i) { return std::u16string(FTexte.Text(static_cast<std::int32_t>(a.Texte[i]))); };
  TFerXmlArticolCatalog r;
  r.Cod = std::u16string(FCoduri.Text(static_cast<std::int32_t>(a.Cod)));
  r.Denumire = text(0);
  r.Culoare = text(1);
  r.TipArticol = text(2);
  r.Latura = text(3);
  r.Referinta = text(4);
  r.Cote1 = text(5);
  r.Cote2 = text(6);
  r.Lungime = a.Lungime;
  r.swDiagrama = a.swDiagrama;
  return r;
}

// An exact match needs no Incheie, but the tolerant match does. A tolerant form shared by two
// codes is treated as not found. On failure articol is reset to the defaults, so no fields from an
// earlier lookup survive.
bool TFerXmlCatalog::Cauta(std::u16string_view codCautat, TFerXmlArticolCatalog& articol,
                           bool& swPrinToleranta) const {
  swPrinToleranta = false;
  if (Contine(codCautat)) {
    articol = Articol(FCoduri.Cauta(codCautat));
    return true;
  }
  bool ambiguu = false;
  if (const std::int32_t k = FTolerant.Cauta(FormaToleranta(codCautat), ambiguu); k >= 0 && !ambiguu) {
    articol = Articol(k);
    swPrinToleranta = true;
    return true;
  }
  articol = TFerXmlArticolCatalog();
  return false;
}

// A blank code, a folded form shared by two codes (A-1 and a-1), or a code written exactly as
// stored ("K 1") gives no suggestion. "b7" gives "B7", because the two B7 articles share one code.
std::u16string TFerXmlCatalog::Sugestie(std::u16string_view codCautat) const {
  if (TaieBlancuri(codCautat).empty()) return std::u16string();
  bool ambiguu = false;
  const std::int32_t k = FPliat.Cauta(FormaPliata(codCautat), ambiguu);
  if (k < 0 || ambiguu) return std::u16string();
  const std::u16string_view cod = FCoduri.Text(k);
  return cod != codCautat ? std::u16string(cod) : std::u16string();
}

// Without a Marca field there are no brands. Without a Vizibil field every brand is visible;
// otherwise a brand is visible when that field's text is not empty.
TFerXmlFurnizori::TFerXmlFurnizori(TTabelMemorie* t) {
  if (t == nullptr) return;
  const int marca = t->IndexCamp(u"Marca");
  if (marca < 0) return;
  const int vizibil = t->IndexCamp(u"Vizibil");
  TTabelMemorie::TCursor c(*t);
  for (c.First(); !c.Eof(); c.Next()) {
    const std::u16string m = TextCamp(c.Valoare(marca));
    // emplace keeps the first record of a brand, so "Nord" with an empty Vizibil followed by
    // "Nord" with "X" stays invisible.
    FVizibil.emplace(m, vizibil < 0 || !TextCamp(c.Valoare(vizibil)).empty());
    // The first spelling of a folded form wins: after "Sud", the record "SUD" maps nothing new.
    FPliat.emplace(FormaPliata(m), m);
  }
}

bool TFerXmlFurnizori::Exista(std::u16string_view marca, bool& swEsteVizibil) const {
  const auto it = FVizibil.find(std::u16string(marca));
  swEsteVizibil = it != FVizibil.end() && it->second;
  return it != FVizibil.end();
}

// Unlike the catalog's Sugestie, there is no ambiguity check here. The stored spelling is returned
// only when it differs from the text asked, so "SUD" gives "Sud" and "Sud" gives nothing.
std::u16string TFerXmlFurnizori::Varianta(std::u16string_view marca) const {
  const auto it = FPliat.find(FormaPliata(marca));
  return it != FPliat.end() && it->second != marca ? it->second : std::u16string();
}

}  // namespace kavelo
