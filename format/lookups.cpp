/*
 * Turns the names and values a file writes into what the import uses, and suggests the intended
 * name or value when one is not recognised. Names are compared through CheieNume keys, which keep
 * only uppercased ASCII letters and digits. A key is tried first exactly, then through aliases,
 * then by edit distance within DistantaMaxima. RezolvaValoareEnum applies a column's enum rule to
 * a written value, and CodXmlStocat goes from a Romanian value back to its XML code.
 */
#include "format/lookups.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "platform/ascii.h"
#include "platform/numbers.h"

namespace kavelo {

namespace {

// Only these four XML whitespace characters count, so TaieXml keeps other spaces.
bool EsteAlbXml(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

// The longest distance a suggestion may have for a key of this length.
int DistantaMaxima(std::u16string_view cheie) { return cheie.size() > 4 ? 2 : 1; }

struct Candidat {
  std::u16string Cheie;
  const TFerXmlColoana* Coloana;
};

// The names a suggestion is chosen from: the keys of the XML and Romanian
// names of the active columns of a content's elements, or of Base alone.
// The column table never changes, so they are made once.
const std::vector<Candidat>& Candidati(TFerXmlContinut c, bool doarBase) {
  // Built on the first call into a table indexed by content and by Base-only, so each content
  // value must be below 2. Both the XML name and the Romanian name of a column are entered, and
  // both point at the same column.
  static const auto liste = [] {
    std::array<std::array<std::vector<Candidat>, 2>, 2> l;
    for (const TFerXmlContinut continut : {fxcSeturi, fxcArticole})
      for (const bool base : {false, true}) {
        const std::vector<TFerXmlElement> elemente =
            base ? std::vector<TFerXmlElement>{fxeBase} : ElementeContinut(continut);
        auto& candidati = l[continut][base];
        for (const TFerXmlElement el : elemente)
          for (const auto& col : ColoaneElement(el)) {
            if (!col.Activa()) continue;
            candidati.push_back({CheieNume(col.NumeXML), &col});
            if (!col.NumeRO.empty()) candidati.push_back({CheieNume(col.NumeRO), &col});
          }
      }
    return l;
  }();
  return liste[c][doarBase];
}

// Index of the first entry matching t by equality (exact or ignoring case).
int Potrivire(const TFerXmlColoana& c, std::u16string_view t, bool faraCaz) {
  // The first entry that matches wins, checking both the XML code and the Romanian value.
  for (size_t i = 0; i < c.Valori.size(); ++i) {
    const auto& v = c.Valori[i];
    if (faraCaz ? (EgalFaraCaz(t, v.CodXML) || EgalFaraCaz(t, v.ValoareRO)) : (t == v.CodXML || t == v.ValoareRO))
      return static_cast<int>(i);
  }
  return -1;
}

// The last flag marks a value that was accepted only after it was changed, for example trimmed or
// matched ignoring case.
TRezolvareEnum Succes(std::u16string_view valoare, bool liber, bool cititCa) {
  return TRezolvareEnum{true, std::u16string(valoare), liber, cititCa};
}

}  // namespace

std::u16string_view TaieXml(std::u16string_view text) {
  size_t i = 0, n = text.size();
  while (i < n && EsteAlbXml(text[i])) ++i;
  while (n > i && EsteAlbXml(text[n - 1])) --n;
  return text.substr(i, n - i);
}

std::u16string CheieNume(std::u16string_view text) {
  std::u16string cheie;
  cheie.reserve(text.size());
  // "Left-Right" gives "LEFTRIGHT" and "qty " gives "QTY". A text with no ASCII letters or digits
  // gives an empty key, which SugestieNume answers with no suggestion.
  for (const char16_t c : text)
    if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
      cheie.push_back(MajusculaAscii(c));
  return cheie;
}

// Levenshtein distance kept in one row. diagonala holds the previous row's value at j-1 before it
// is overwritten. For example, "COLOUR" and "COLOR" are 1 apart.
int DistantaEditare(std::u16string_view a, std::u16string_view b) {
  std::vector<int> rand(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) rand[j] = static_cast<int>(j);
  for (size_t i = 1; i <= a.size(); ++i) {
    int diagonala = rand[0];
    rand[0] = static_cast<int>(i);
    for (size_t j = 1; j <= b.size(); ++j) {
      const int sus = rand[j];
      rand[j] = std::min({sus + 1, rand[j - 1] + 1, diagonala + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonala = sus;
    }
  }
  return rand[b.size()];
}

std::u16string SugestieNume(TFerXmlContinut c, TFerXmlElement e, std::u16string_view nume) {
  const std::u16string cheie = CheieNume(nume);
  if (cheie.empty()) return std::u16string();

  const std::vector<Candidat>& candidati = Candidati(c, e == fxeBase);

  std::vector<const Candidat*> alesi;
  for (const auto& k : candidati)
    if (k.Cheie == cheie) alesi.push_back(&k);
  // Aliases are tried only when no key matches exactly. For example, "COLOR" then takes every
  // candidate whose column is Colour.
  if (alesi.empty()) {
    static const std::pair<const char16_t*, const char16_t*> kAliasuri[] = {
        {u"COLOR", u"Colour"}, {u"QUANTITY", u"Qty"}, {u"QUANTITIY", u"Qty"},
        {u"QTY", u"Qty"},      {u"LEFTRIGHT", u"Left-Right"}, {u"HAND", u"Left-Right"},
    };
    for (const auto& [alias, xml] : kAliasuri)
      if (cheie == alias)
        for (const auto& k : candidati)
          if (k.Coloana->NumeXML == xml) alesi.push_back(&k);
  }
  if (alesi.empty()) {
    int minim = std::numeric_limits<int>::max();
    std::vector<std::pair<int, const Candidat*>> distante;
    // Only distances up to the longest allowed count: a key whose length
    // differs by more is at least that far, and is not measured.
    const int maxim = DistantaMaxima(cheie);
    for (const auto& k : candidati) {
      const size_t diferenta = cheie.size() > k.Cheie.size() ? cheie.size() - k.Cheie.size()
                                                               : k.Cheie.size() - cheie.size();
      // A length gap above maxim is recorded as maxim + 1. That can never be chosen, because the
      // minimum must not exceed maxim.
      const int d = diferenta > static_cast<size_t>(maxim) ? maxim + 1 : DistantaEditare(cheie, k.Cheie);
      distante.emplace_back(d, &k);
      minim = std::min(minim, d);
    }
    // Every candidate at the minimum distance is kept, so ties go on to the checks below.
    if (minim <= DistantaMaxima(cheie))
      for (const auto& [d, k] : distante)
        if (d == minim) alesi.push_back(k);
  }
  if (alesi.empty()) return std::u16string();

  // Candidates of the element itself are preferred. If the ones left still name more than one XML
  // name, no suggestion is made.
  if (std::any_of(alesi.begin(), alesi.end(), [&](const Candidat* k) { return k->Coloana->Element == e; }))
    std::erase_if(alesi, [&](const Candidat* k) { return k->Coloana->Element != e; });
  const TFerXmlColoana* primul = alesi.front()->Coloana;
  for (const Candidat* k : alesi)
    if (k->Coloana->NumeXML != primul->NumeXML) return std::u16string();
  // A name found only in another element is suggested as that element's name in angle brackets,
  // not as a column.
  if (primul->Element != e) return u"<" + NumeElement(primul->Element) + u">";
  return primul->NumeXML;
}

TRezolvareEnum RezolvaValoareEnum(const TFerXmlColoana& c, std::u16string_view text) {
  switch (c.RegulaEnum) {
    case fxreNormal:
    case fxreLiteraVeche: {
      // The normal and old-letter rules trim XML whitespace first. The last flag is set when
      // trimming changed the text.
      const std::u16string_view t = TaieXml(text);
      if (t.empty()) return Succes(u"", false, false);
      if (const int i = Potrivire(c, t, false); i >= 0) return Succes(c.Valori[i].ValoareRO, false, t != text);
      if (const int i = Potrivire(c, t, true); i >= 0) return Succes(c.Valori[i].ValoareRO, false, true);
      if (c.swSpatiiInterne) {
        std::u16string fara(t);
        std::erase(fara, u' ');
        if (const int i = Potrivire(c, fara, true); i >= 0) return Succes(c.Valori[i].ValoareRO, false, true);
      }
      // Tolerated values, like free values below, return the original untrimmed text, marked free.
      for (const auto& v : c.ValoriTolerate)
        if (t == v) return Succes(text, true, false);
      // An old-letter column also accepts any single character as free text.
      if ((c.RegulaEnum == fxreLiteraVeche && t.size() == 1) || c.swValoriLibere) return Succes(text, true, false);
      return TRezolvareEnum{};
    }
    case fxreExact: {
      // The exact rule neither trims nor ignores case. A value that is not listed fails unless the
      // column allows free values.
      if (text.empty()) return Succes(u"", false, false);
      if (const int i = Potrivire(c, text, false); i >= 0) return Succes(c.Valori[i].ValoareRO, false, false);
      if (c.swValoriLibere) return Succes(text, true, false);
      return TRezolvareEnum{};
    }
    case fxreBrut: {
      // Empty text and "1-2" pass unchanged. Other text such as "abc" reads as 2 and comes back as
      // "X" with the last flag set, while 3 or an overflowing number fails.
      if (text.empty() || text == u"1-2") return Succes(text, false, false);
      // An integer with an optional sign; one too large for 64 bits is still a
      // number, and not 1 or 2. Any other text counts as 2.
      std::int64_t n = 2;
      const RezultatNumar citit = CitesteIntreg64(text, n);
      if (citit == RezultatNumar::Depasit) return TRezolvareEnum{};
      if (citit == RezultatNumar::Invalid) n = 2;
      if (n != 1 && n != 2) return TRezolvareEnum{};
      if (text == u"X" || text == u"x" || text == u"1" || text == u"2") return Succes(text, false, false);
      return Succes(n == 1 ? u"1" : u"X", false, true);
    }
  }
  return TRezolvareEnum{};
}

std::u16string CodXmlStocat(const TFerXmlColoana& c, std::u16string_view valoare) {
  // Non-enum and raw columns return the value as it is.
  if (c.Tip != fxtEnum || c.RegulaEnum == fxreBrut) return std::u16string(valoare);
  for (const auto& v : c.Valori)
    if (v.ValoareRO == valoare) return v.CodXML;
  if (c.RegulaEnum == fxreExact) return std::u16string(valoare);
  // Under the other rules the value is resolved as if it had been written in the file, so a
  // trimmed or differently cased value still finds its code. Otherwise the value comes back
  // unchanged.
  const TRezolvareEnum r = RezolvaValoareEnum(c, valoare);
  if (r.swSucces && !r.swLiber && !r.Valoare.empty())
    for (const auto& v : c.Valori)
      if (v.ValoareRO == r.Valoare) return v.CodXML;
  return std::u16string(valoare);
}

std::u16string SugestieValoareEnum(const TFerXmlColoana& c, std::u16string_view text) {
  if (c.Tip != fxtEnum || c.RegulaEnum == fxreBrut) return std::u16string();
  const std::u16string_view t = TaieXml(text);
  const std::u16string k = CheieNume(t);
  // Columns named Deschidere and Referinta get fixed suggestions for old names before any general
  // match.
  if (EgalFaraCaz(c.NumeRO, u"Deschidere"))
    for (const auto& d : DeschideriVechi())
      if (EgalFaraCaz(t, d.Nume)) return d.Cod;
  if (EgalFaraCaz(c.NumeRO, u"Referinta") && EgalFaraCaz(t, u"Echidistant")) return u"DimensionPercent";
  // Under the exact rule only a case-insensitive match is suggested, never one found by distance.
  if (c.RegulaEnum == fxreExact) {
    if (EgalFaraCaz(c.NumeRO, u"Utilizare") && (k == u"GROUP" || k == u"GRUP")) return u"!GROUP";
    for (const auto& v : c.Valori)
      if (EgalFaraCaz(t, v.CodXML) || EgalFaraCaz(t, v.ValoareRO)) return v.CodXML;
    return std::u16string();
  }
  if (EgalFaraCaz(c.NumeRO, u"StDr")) {
    if (k == u"LEFT" || k == u"STANGA") return u"L";
    if (k == u"RIGHT" || k == u"DREAPTA") return u"R";
  }
  if (k.empty()) return std::u16string();
  for (const auto& v : c.Valori)
    if (CheieNume(v.CodXML) == k || CheieNume(v.ValoareRO) == k) return v.CodXML;
  int minim = std::numeric_limits<int>::max();
  std::vector<std::pair<int, const std::u16string*>> distante;
  for (const auto& v : c.Valori) {
    const int d = std::min(DistantaEditare(k, CheieNume(v.CodXML)), DistantaEditare(k, CheieNume(v.ValoareRO)));
    distante.emplace_back(d, &v.CodXML);
    minim = std::min(minim, d);
  }
  const std::u16string* ales = nullptr;
  // At the minimum distance all matches must name the same code, or nothing is suggested. With no
  // values, ales stays null and the result is empty.
  for (const auto& [d, cod] : distante) {
    if (d != minim) continue;
    if (ales != nullptr && *ales != *cod) return std::u16string();
    ales = cod;
  }
  if (ales == nullptr || minim > DistantaMaxima(k)) return std::u16string();
  return *ales;
}

std::u16string ValoriAcceptate(const TFerXmlColoana& c) {
  std::u16string text;
  // Codes in column order separated by ", ", or empty when the column lists none.
  for (size_t i = 0; i < c.Valori.size(); ++i) {
    if (i > 0) text += u", ";
    text += c.Valori[i].CodXML;
  }
  return text;
}

std::u16string CodXmlCamp(std::u16string_view numeCamp, std::u16string_view valoare) {
  // The first element in this order with a column of that Romanian name decides. A name found in
  // none of them comes back unchanged.
  for (const TFerXmlElement e : {fxeSet, fxeRandSet, fxeBlocator, fxeArticol, fxeDiagrama})
    if (const TFerXmlColoana* c = ColoanaDupaRO(e, numeCamp))
      return c->Tip == fxtEnum ? CodXmlStocat(*c, valoare) : std::u16string(valoare);
  return std::u16string(valoare);
}

}  // namespace kavelo
