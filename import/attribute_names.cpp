/*
 * Resolves the attribute names of XML nodes against the format's columns, the client's own target
 * fields and the columns declared by the file, and reports what each resolution means.
 * SeteazaCampuriTinta fixes which names count as client fields and empties every cache that could
 * hold an older answer, so it must run again whenever the target fields change. RezolvaIn caches
 * resolutions by element and name and reuses a list place that already holds the same name.
 * RezolvaNod resolves a whole node into a per-element list, marks repeated targets and adds
 * problems. VerificaObligatorii then checks required attributes on that list through CautaAtribut.
 */
#include "import/attribute_names.h"

#include "format/lookups.h"
#include "import/first_pass.h"
#include "platform/ascii.h"

namespace kavelo {

namespace {

// The names resolved and the suggestions made are kept for this many names:
// a file's names are few, repeated on every unit.
constexpr size_t kMaxInCache = 4096;

// ASCII-only uppercase copy, used as the key of client fields so that they match without regard to
// case.
std::u16string Majuscule(std::u16string_view text) {
  std::u16string out(text);
  for (auto& c : out) c = MajusculaAscii(c);
  return out;
}

// The first character must be a letter or underscore and the rest letters, digits, '_', '-' or
// '.'; "_a.b" passes, while "2x" and "a b" fail.
bool NumeValid(std::u16string_view nume) {
  const auto litera = [](char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
  if (nume.empty() || !(litera(nume[0]) || nume[0] == u'_')) return false;
  for (const char16_t c : nume.substr(1))
    if (!(litera(c) || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-' || c == u'.')) return false;
  return true;
}

// True when TaieXml leaves nothing of the value.
bool Alb(std::u16string_view v) { return TaieXml(v).empty(); }

// The target key of an attribute, for repetitions: empty for steps that never repeat.
std::u16string_view CheieTinta(const TFerXmlAtribut& a) {
  // Columns reached directly, by alias or as retired all key by the column's XML name, so an alias
  // and its column in one node count as the same target repeated.
  switch (a.Pas) {
    case fxnColoana:
    case fxnAliasRO:
    case fxnRetras: return a.Coloana->NumeXML;
    case fxnColoanaClient: return a.NumeCamp;
    default: return std::u16string_view();
  }
}

// The first element, of the content's then of the other content's, with an
// active column of that XML or Romanian name; Base when none has one.
TFerXmlElement PrimulElementCu(TFerXmlContinut continut, std::u16string_view n) {
  // Each element is tried by XML name first and then by Romanian name, and only an active column
  // counts.
  for (const TFerXmlContinut c : {continut, ContinutAlt(continut)})
    for (const TFerXmlElement e : ElementeContinut(c)) {
      const TFerXmlColoana* col = ColoanaDupaXml(e, n);
      if (col == nullptr || !col->Activa()) col = ColoanaDupaRO(e, n);
      if (col != nullptr && col->Activa()) return e;
    }
  return fxeBase;
}

}  // namespace

TFerXmlNumeAtribute::TFerXmlNumeAtribute(TFerXmlContinut continut, std::vector<std::u16string> coloaneClientDeclarate,
                                         std::int32_t versiune)
    : FContinut(continut), FVersiune(versiune), FColoaneClientDeclarate(std::move(coloaneClientDeclarate)) {}

// The element's character, a 0x01 separator, then the name; for example element 3 with "Code"
// gives "3", 0x01, "Code". RezolvaIn builds the same key into FCheie to reuse its buffer.
std::u16string TFerXmlNumeAtribute::CheieCache(TFerXmlElement element, std::u16string_view nume) {
  std::u16string cheie;
  cheie.reserve(nume.size() + 2);
  cheie += static_cast<char16_t>(u'0' + element);  // the element's number: one digit
  cheie += u'\x01';
  cheie += nume;
  return cheie;
}

// Cached resolutions and list places may name client fields of the previous setting, so all of
// them are dropped, even when the element takes no client fields.
void TFerXmlNumeAtribute::SeteazaCampuriTinta(TFerXmlElement element, const std::vector<std::u16string>& numeCampuri) {
  FCampuriClient[element].clear();
  FRezolvari.clear();
  for (auto& lista : FAtribute) lista.clear();
  if (element != fxeRandSet && element != fxeArticol) return;
  // A name becomes a client field only if no element of the content has a column of that Romanian
  // name or an active column of that XML name in any case. Names differing only in case keep the
  // first one given.
  for (const auto& camp : numeCampuri) {
    if (!NumeValid(camp)) continue;
    bool coloanaFormat = false;
    for (const TFerXmlElement e : ElementeContinut(FContinut)) {
      if (ColoanaDupaRO(e, camp) != nullptr) coloanaFormat = true;
      for (const auto& c : ColoaneElement(e))
        if (c.Activa() && EgalFaraCaz(c.NumeXML, camp)) coloanaFormat = true;
    }
    if (!coloanaFormat) FCampuriClient[element].emplace(Majuscule(camp), camp);
  }
}

bool TFerXmlNumeAtribute::EsteColoanaClient(TFerXmlElement element, std::u16string_view numeCamp) const {
  return FCampuriClient[element].contains(Majuscule(numeCamp));
}

// Resolution order: exact XML column (retired or not), Romanian alias, client field in any case,
// active column in another case, column of another element of the content, column declared by the
// file (version above 1, exact match), else unknown. For example "code" on an article is a case
// variant unless "CODE" was set as a client field.
TFerXmlAtribut TFerXmlNumeAtribute::RezolvaFaraCache(TFerXmlElement e, std::u16string_view n) const {
  TFerXmlAtribut a;
  a.Nume = n;
  a.Element = e;
  if (const TFerXmlColoana* c = ColoanaDupaXml(e, n)) {
    a.Pas = c->swRetras ? fxnRetras : fxnColoana;
    a.Coloana = c;
    return a;
  }
  if (const TFerXmlColoana* c = AliasRO(e, n)) {
    a.Pas = fxnAliasRO;
    a.Coloana = c;
    return a;
  }
  if (const auto it = FCampuriClient[e].find(Majuscule(n)); it != FCampuriClient[e].end()) {
    a.Pas = fxnColoanaClient;
    a.NumeCamp = it->second;
    return a;
  }
  for (const auto& c : ColoaneElement(e))
    if (c.Activa() && EgalFaraCaz(c.NumeXML, n)) {
      a.Pas = fxnVariantaCaz;
      a.Coloana = &c;
      return a;
    }
  // An element found by this name that is this same element does not count as another element.
  if (const TFerXmlElement alt = PrimulElementCu(FContinut, n); alt != fxeBase && alt != e) {
    a.Pas = fxnAltElement;
    a.Element = alt;
    return a;
  }
  if (FVersiune > 1)
    for (const auto& d : FColoaneClientDeclarate)
      if (d == n) {
        a.Pas = fxnClientDeclarat;
        return a;
      }
  a.Pas = fxnNecunoscut;
  return a;
}

// The fresh attribute never matches the reused-place shortcut, so this always goes through the
// cache.
TFerXmlAtribut TFerXmlNumeAtribute::Rezolva(TFerXmlElement element, std::u16string_view nume,
                                            std::u16string_view valoare) {
  TFerXmlAtribut a;
  RezolvaIn(a, element, nume, valoare);
  return a;
}

// Returns true only when the place already held this name; a cache hit still returns false, which
// tells RezolvaNod the node's names differ from the last node's.
bool TFerXmlNumeAtribute::RezolvaIn(TFerXmlAtribut& atribut, TFerXmlElement element, std::u16string_view nume,
                                    std::u16string_view valoare) {
  // The nodes of an element usually have the same attributes in the same
  // order: a place of the list that already holds this name holds its
  // resolution (the lists are emptied when the target fields change).
  if (atribut.Element == element && !nume.empty() && atribut.Nume == nume) {
    // The repetition mark belongs to the previous node; RezolvaNod sets it again for this one.
    atribut.swDublura = false;
    atribut.Valoare.assign(valoare);
    return true;
  }
  FCheie.clear();
  FCheie += static_cast<char16_t>(u'0' + element);
  FCheie += u'\x01';
  FCheie += nume;
  auto it = FRezolvari.find(FCheie);
  if (it == FRezolvari.end()) {
    // Past 4096 cached names each new name is resolved every time and nothing more is stored.
    if (FRezolvari.size() >= kMaxInCache) {
      // A file of ever new names (a million unknown attributes) is resolved
      // without filling memory with them.
      atribut = RezolvaFaraCache(element, nume);
      atribut.Valoare.assign(valoare);
      return false;
    }
    it = FRezolvari.emplace(FCheie, RezolvaFaraCache(element, nume)).first;
  }
  atribut = it->second;
  atribut.Valoare.assign(valoare);
  return false;
}

// Suggestions are cached the same way as resolutions, with the same 4096-entry limit.
std::u16string TFerXmlNumeAtribute::Sugestie(TFerXmlElement element, std::u16string_view nume) {
  const std::u16string cheie = CheieCache(element, nume);
  auto it = FSugestii.find(cheie);
  if (it == FSugestii.end()) {
    if (FSugestii.size() >= kMaxInCache) return SugestieNume(FContinut, element, nume);
    it = FSugestii.emplace(cheie, SugestieNume(FContinut, element, nume)).first;
  }
  return it->second;
}

// The returned list lives in FAtribute and is overwritten by the next node of the same element.
const std::vector<TFerXmlAtribut>& TFerXmlNumeAtribute::RezolvaNod(const TFerXmlNod& nod, TFerXmlElement element,
                                                                   TFerXmlProbleme& probleme,
                                                                   const TFerXmlProblema& model) {
  // Sized once: no reallocation, the keys below view into the elements.
  std::vector<TFerXmlAtribut>& atribute = FAtribute[element];
  // The same names in the same places as the element's last node: the same
  // repetitions of names, which that node's resolution already found.
  bool acelasiNume = atribute.size() == nod.Atribute.size();
  atribute.resize(nod.Atribute.size());
  // Target key -> index of its first attribute; a node has few attributes.
  std::vector<std::pair<std::u16string_view, size_t>>& primele = FPrimele;
  primele.clear();
  const auto prima = [&](std::u16string_view cheie) -> size_t {
    for (const auto& [k, i] : primele)
      if (k == cheie) return i;
    return SIZE_MAX;
  };
  bool repetitii = false;
  size_t k = 0;
  for (const auto& [nume, valoare] : nod.Atribute)
    if (!RezolvaIn(atribute[k++], element, nume, valoare)) acelasiNume = false;
  // The repetition scan is skipped only when this node repeats the last node's names and that node
  // had no repetitions; otherwise it runs and records the answer for the next node.
  if (!acelasiNume || !FFaraRepetitii[element]) {
    for (size_t i = 0; i < atribute.size(); ++i) {
      const std::u16string_view cheie = CheieTinta(atribute[i]);
      if (cheie.empty()) continue;
      if (prima(cheie) != SIZE_MAX)
        repetitii = true;
      else
        primele.emplace_back(cheie, i);
    }
    FFaraRepetitii[element] = !repetitii;
  }

  // For each target key, counted from its first place: the value that counts is the first, unless
  // the first is not a direct column and a later one is, in which case it is that later one. All
  // other places are marked as repeats. For example an alias with "3" followed by its column with
  // "2" keeps "2", marks the alias, and reports an error with count 2 because the values differ;
  // equal values are marked silently.
  if (repetitii)
    for (size_t i = 0; i < atribute.size(); ++i) {
      const std::u16string_view cheie = CheieTinta(atribute[i]);
      if (cheie.empty() || prima(cheie) != i) continue;
      int numar = 1;
      size_t conteaza = i;
      bool diferit = false;
      for (size_t j = i + 1; j < atribute.size(); ++j) {
        if (CheieTinta(atribute[j]) != cheie) continue;
        ++numar;
        if (atribute[conteaza].Pas != fxnColoana && conteaza == i && atribute[j].Pas == fxnColoana) conteaza = j;
        if (atribute[j].Valoare != atribute[i].Valoare) diferit = true;
      }
      if (numar < 2) continue;
      for (size_t j = i; j < atribute.size(); ++j)
        if (j != conteaza && CheieTinta(atribute[j]) == cheie) atribute[j].swDublura = true;
      if (diferit)
        probleme.Adauga(model, fxvEroare, fxmApareDeMaiMulteOri, cheie, atribute[conteaza].Valoare,
                        {TextNumar(numar)}, u"");
    }

  // Each attribute, repeats included, is reported by how it was resolved. Unknown names are
  // warnings before version 2 and errors from version 2 on, with a suggestion; a retired attribute
  // with an empty value is silent.
  for (const auto& a : atribute) {
    switch (a.Pas) {
      case fxnColoana:
      case fxnColoanaClient:
        break;
      case fxnAliasRO:
        if (FVersiune >= 2)
          probleme.Adauga(model, fxvAvertizare, fxmCititCa, a.Nume, a.Valoare,
                          {AtributAfisat(a.Nume, a.Valoare), AtributAfisat(a.Coloana->NumeXML, a.Valoare)}, u"");
        break;
      case fxnAltElement:
        probleme.Adauga(model, fxvEroare, fxmNepermisAici, a.Nume, a.Valoare, {a.Nume},
                        u"<" + NumeElement(a.Element) + u">");
        break;
      case fxnVariantaCaz:
        probleme.Adauga(model, fxvEroare, fxmAtributNecunoscut, a.Nume, a.Valoare, {a.Nume}, a.Coloana->NumeXML);
        break;
      case fxnRetras:
        if (a.Valoare.empty()) break;
        if (!a.Coloana->Inlocuitor.empty())
          probleme.Adauga(model, fxvEroare, fxmNepermisAici, a.Nume, a.Valoare, {a.Nume}, a.Coloana->Inlocuitor);
        else
          probleme.Adauga(model, fxvAvertizare, fxmFaraEfect, a.Nume, a.Valoare,
                          {a.Nume, a.Nume + u"=" + ValoareAfisata(a.Valoare)}, u"");
        break;
      case fxnClientDeclarat:
        probleme.Adauga(model, fxvAvertizare, fxmAtributNecunoscut, a.Nume, a.Valoare, {a.Nume}, u"");
        break;
      case fxnNecunoscut:
        probleme.Adauga(model, FVersiune < 2 ? fxvAvertizare : fxvEroare, fxmAtributNecunoscut, a.Nume, a.Valoare,
                        {a.Nume}, Sugestie(element, a.Nume));
        break;
    }
  }
  return atribute;
}

// Returns true when no problem was added, judged by the problem count before and after.
bool TFerXmlNumeAtribute::VerificaObligatorii(TFerXmlElement element, const TFerXmlNod& nod, TFerXmlProbleme& probleme,
                                              const TFerXmlProblema& model,
                                              const std::vector<TFerXmlAtribut>& atribute) {
  const std::int32_t inainte = probleme.Count();
  const auto lipseste = [&](std::u16string_view nume, std::u16string_view valoare) {
    probleme.Adauga(model, fxvEroare, fxmLipseste, nume, valoare, {std::u16string(nume)}, u"");
  };
  // present and not blank
  const auto cere = [&](std::u16string_view nume) {
    const TFerXmlAtribut* a = CautaAtribut(atribute, nume);
    if (a == nullptr || Alb(a->Valoare)) lipseste(nume, a == nullptr ? u"" : a->Valoare);
  };
  const auto cerePrezent = [&](std::u16string_view nume) {
    if (CautaAtribut(atribute, nume) == nullptr) lipseste(nume, u"");
  };
  switch (element) {
    case fxeBase:
      break;
    case fxeSet: {
      cere(u"Opening");
      cere(u"WD");
      // A missing Mark is reported, and so is a Mark made only of blanks; an empty Mark="" is
      // accepted.
      const TFerXmlAtribut* mark = CautaAtribut(atribute, u"Mark");
      if (mark == nullptr || (!mark->Valoare.empty() && Alb(mark->Valoare)))
        lipseste(u"Mark", mark == nullptr ? u"" : mark->Valoare);
      cerePrezent(u"HardwareSet");
      break;
    }
    case fxeRandSet:
      switch (TipRand(nod, atribute)) {
        case fxrsArticol:
          cere(u"Qty");
          break;
        case fxrsFaraCod:
          cerePrezent(u"Code");
          cere(u"Qty");
          break;
        case fxrsXY:
        case fxrsGol:
          break;
      }
      break;
    case fxeBlocator: {
      const TFerXmlAtribut* cod = CautaAtribut(atribute, u"Code");
      // A non-empty Code without DimensionIndex is an old-export error before version 2 and a
      // plain missing attribute from version 2 on.
      if (cod != nullptr && !cod->Valoare.empty() && CautaAtribut(atribute, u"DimensionIndex") == nullptr) {
        if (FVersiune < 2)
          probleme.Adauga(model, fxvEroare, fxmExportVechi, u"DimensionIndex", u"", {u"2026.0.79", u"DimensionIndex"},
                          u"");
        else
          lipseste(u"DimensionIndex", u"");
      }
      break;
    }
    case fxeArticol:
      cere(u"Code");
      break;
    case fxeDiagrama: {
      // A point X0..X9 or Y0..Y9 given (of each column only one attribute counts).
      bool punct = false;
      for (const auto& a : atribute) {
        // Only the counting attribute of each column is looked at, so a blank repeat cannot hide a
        // given point.
        if (a.swDublura || (a.Pas != fxnColoana && a.Pas != fxnAliasRO)) continue;
        const std::u16string& n = a.Coloana->NumeXML;
        if (n.size() == 2 && (n[0] == u'X' || n[0] == u'Y') && n[1] >= u'0' && n[1] <= u'9' && !Alb(a.Valoare))
          punct = true;
      }
      // KgPerMP is required only when at least one point is given, so an empty chart needs
      // nothing.
      if (punct) cere(u"KgPerMP");
      break;
    }
  }
  return probleme.Count() == inainte;
}

// Finds only non-repeated attributes reached directly or by alias, by the column's XML name, so
// the counting value is returned; client fields, case variants and unknown names are never found.
const TFerXmlAtribut* CautaAtribut(const std::vector<TFerXmlAtribut>& atribute, std::u16string_view nume) {
  for (const auto& a : atribute)
    if (!a.swDublura && (a.Pas == fxnColoana || a.Pas == fxnAliasRO) && a.Coloana->NumeXML == nume) return &a;
  return nullptr;
}

// On a miss the out-parameter is reset to a default attribute, not left as it was.
bool CautaAtribut(const std::vector<TFerXmlAtribut>& atribute, std::u16string_view nume, TFerXmlAtribut& atribut) {
  if (const TFerXmlAtribut* a = CautaAtribut(atribute, nume)) {
    atribut = *a;
    return true;
  }
  atribut = TFerXmlAtribut();
  return false;
}

// A non-blank Code gives XY when it equals "XY" in any case, and an article otherwise. Without
// one, a non-blank Code on a grandchild of the Blocator element, or any non-blank data value
// besides ItemNo, Left-Right, Description, Colour and InactiveOpening, gives a row without code. A
// row with only ItemNo="1" is empty.
TFerXmlTipRandSet TipRand(const TFerXmlNod& rand, const std::vector<TFerXmlAtribut>& atribute) {
  if (const TFerXmlAtribut* cod = CautaAtribut(atribute, u"Code"); cod != nullptr && !Alb(cod->Valoare))
    return EgalFaraCaz(cod->Valoare, u"XY") ? fxrsXY : fxrsArticol;
  std::u16string valoare;
  for (const auto& copil : rand.Copii)
    for (const auto& nepot : copil->Copii)
      if (ValoareAtribut(*nepot, fxeBlocator, u"Code", valoare) && !Alb(valoare)) return fxrsFaraCod;
  for (const auto& a : atribute) {
    if (a.swDublura || Alb(a.Valoare)) continue;
    if (a.Pas == fxnColoanaClient) return fxrsFaraCod;
    if ((a.Pas == fxnColoana || a.Pas == fxnAliasRO) && a.Coloana->Tip != fxtImbricat && a.Coloana->Tip != fxtIgnorat) {
      const std::u16string& n = a.Coloana->NumeXML;
      if (n != u"ItemNo" && n != u"Left-Right" && n != u"Description" && n != u"Colour" && n != u"InactiveOpening")
        return fxrsFaraCod;
    }
  }
  return fxrsGol;
}

}  // namespace kavelo
