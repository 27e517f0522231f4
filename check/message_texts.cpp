/*
 * Builds the text the checker shows for each import problem. A two-language table holds the tool's
 * own texts, indexed by enum. TXmlCheckTexte tries a fixed order of cases and either picks one of
 * those texts or falls back to the catalogue's message, three of whose entries InlocuiesteMesaje
 * has replaced. Text then adds the attribute, the location and, for "has no effect" warnings, the
 * first matching English explanation. Refused codes, taken from record labels or copied from an
 * articles file, decide whether an article is called missing or refused, so they must be gathered
 * before messages are built.
 */
#include "check/message_texts.h"

#include <algorithm>

#include "format/lookups.h"
#include "platform/ascii.h"
#include "platform/files.h"
#include "platform/text_format.h"

namespace kavelo {

namespace {

// One tool text in both languages.
struct TextDublu {
  const char16_t* Engleza;
  const char16_t* Romana;
};

// Indexed directly by TXmlCheckTextUnealta, so the rows must stay in the enum's order. Some texts
// end in a space because MesajSiSugestie appends the articles file's name to them.
constexpr TextDublu kTexte[] = {
    {u"only X (yes) or an empty value (no) is accepted", u"se acceptă doar X (da) sau o valoare goală (nu)"},
    {u"it has %s characters and the format allows at most %s", u"are %s caractere, iar formatul acceptă cel mult %s"},
    {u"attribute %s is not part of the format", u"atributul %s nu face parte din format"},
    {u"The hardware article with the code '%s' is not in the articles file ",
     u"Articolul de feronerie cu codul '%s' nu există în fișierul de articole "},
    {u"The hardware article with the code '%s' is not in this file: it must already exist in the customer's database",
     u"Articolul de feronerie cu codul '%s' nu este în acest fișier: trebuie să existe deja în baza de date a "
     u"clientului"},
    {u"The hardware article with the code '%s' is a record of this file that is refused (see above)",
     u"Articolul de feronerie cu codul '%s' este o înregistrare refuzată a acestui fișier (vedeți mai sus)"},
    {u"appears %s times in this weight chart", u"apare de %s ori în această diagramă de greutate"},
    {u"is given %s times on this element", u"este dat de %s ori pe acest element"},
    {u"; Kavelo keeps another value as written, but the format does not allow it",
     u"; Kavelo păstrează altă valoare așa cum este scrisă, dar formatul nu o permite"},
    {u"; Kavelo keeps this old value but never reads it",
     u"; Kavelo păstrează această valoare veche, dar nu o citește niciodată"},
    {u"FormatVersion is missing: Kavelo reads the file as format 1 (its older exports: numbered elements such as "
     u"<Set1> are accepted, unknown attributes of Base ignored); a file written for format 2 starts with <Base "
     u"FormatVersion=\"2\" Content=\"%s\">",
     u"FormatVersion lipsește: Kavelo citește fișierul ca format 1 (exporturile lui mai vechi: elemente numerotate "
     u"ca <Set1> sunt acceptate, atributele necunoscute ale lui Base ignorate); un fișier scris pentru formatul 2 "
     u"începe cu <Base FormatVersion=\"2\" Content=\"%s\">"},
    {u"FormatVersion=\"1\": Kavelo reads the file as format 1 (its older exports: numbered elements such as <Set1> "
     u"are accepted, unknown attributes of Base ignored); a file written for format 2 has FormatVersion=\"2\"",
     u"FormatVersion=\"1\": Kavelo citește fișierul ca format 1 (exporturile lui mai vechi: elemente numerotate ca "
     u"<Set1> sunt acceptate, atributele necunoscute ale lui Base ignorate); un fișier scris pentru formatul 2 are "
     u"FormatVersion=\"2\""},
    {u"Content is missing: Kavelo takes the kind of file from its first element; a file written for format 2 has "
     u"Content=\"%s\"",
     u"Content lipsește: Kavelo află felul fișierului din primul lui element; un fișier scris pentru formatul 2 are "
     u"Content=\"%s\""},
    {u"the file has no <%s> element: Kavelo would import nothing",
     u"fișierul nu are niciun element <%s>: Kavelo nu ar importa nimic"},
    {u"a tag or comment is longer than 64 MB", u"o etichetă sau un comentariu are mai mult de 64 MB"},
    {u"The hardware article with the code '%s' is refused in the articles file ",
     u"Articolul de feronerie cu codul '%s' este refuzat în fișierul de articole "},
    {u"The file is empty: export it again.", u"Fișierul este gol: exportați-l din nou."},
    {u"This is a ZIP archive (an Excel or other Office file is one): export the data as XML, not as a workbook.",
     u"Aceasta este o arhivă ZIP (un fișier Excel sau alt fișier Office este una): exportați datele ca XML, nu ca "
     u"registru de lucru."},
    {u"This is a PDF document, not an XML file.", u"Acesta este un document PDF, nu un fișier XML."},
    {u"This is a word-processor or spreadsheet document, not an XML file.",
     u"Acesta este un document de procesor de text sau de foaie de calcul, nu un fișier XML."},
};
// Fails the build when the table and the enum differ in length, but cannot catch two rows that are
// swapped.
static_assert(std::size(kTexte) == xtuDocumentBirou + 1);

// The explanations of "has no effect" warnings; the first rule that matches wins.
enum class Conditie { Niciuna, DEgalCu, DSeTerminaCu, DContine, DIncepeCu };
// A rule matches when the attribute is in Atribute (or Atribute is empty) and the detail, the
// problem's second parameter, meets Cand against D. Conditie::Niciuna ignores the detail.
struct Explicatie {
  std::vector<std::u16string_view> Atribute;  // empty: any attribute
  Conditie Cand;
  std::u16string_view D;
  std::u16string_view Text;  // empty: the attribute + " is read only with EspagnoleteExtensions"
};

// Built once, on first use. Explicatie takes the first rule that matches, so a narrower rule must
// come before a broader one for the same attribute. For example, EspagnoleteExtensionsUp with the
// detail exactly "EspagnoleteExtensions=" hits the DEgalCu rule and gets the empty-Text reply,
// while with "U1, U2" it falls through to the one-code-per-line rule.
const std::vector<Explicatie>& Explicatii() {
  static const std::vector<Explicatie> lista = {
      {{u"Set"}, Conditie::Niciuna, u"",
       u"every set except FS needs a size-range row: a SetRecord with Code=\"XY\", an empty Side and MaxX and MaxY "
       u"greater than 0; without it Kavelo cannot use the set for a sash"},
      {{u"XY"}, Conditie::Niciuna, u"",
       u"the size-range row needs MaxX and MaxY greater than 0, MinX not above MaxX and MinY not above MaxY"},
      {{u"SetRecord"}, Conditie::Niciuna, u"", u"Kavelo never uses a row without Code"},
      {{}, Conditie::DSeTerminaCu, u"; Code=\"XY\"", u"the size-range row (Code=\"XY\") does not read it"},
      {{u"MinX", u"MinY"}, Conditie::Niciuna, u"",
       u"the row applies only to sizes between its limits: a minimum greater than 0 without a maximum, or a minimum "
       u"above the maximum, leaves no size"},
      {{u"MinRabbet"}, Conditie::Niciuna, u"",
       u"the article applies only to rebates between MinRabbet and MaxRabbet: a minimum above the maximum leaves "
       u"none"},
      {{u"Left-Right"}, Conditie::DContine, u"; Opening=",
       u"this opening has no hand, so a row for one hand (L or R) never applies: leave Left-Right empty"},
      {{u"Dimension"}, Conditie::Niciuna, u"", u"Dimension is read only with DimensionIndex=\"-1\""},
      {{u"DimensionIndex"}, Conditie::Niciuna, u"",
       u"DimensionIndex is beyond the cam-lock dimensions of every piece the cam lock can go to, so it is never "
       u"placed"},
      {{u"ForExtensions"}, Conditie::Niciuna, u"",
       u"ForExtensions places the cam lock on the espagnolette extensions, and the row has none"},
      {{u"EspagnoleteExtensions", u"EspagnoleteExtensionsUp"}, Conditie::DIncepeCu, u"FittingType=",
       u"only an article of FittingType Espagnolete, Lock-bolt or RebateReverserEspagnolete takes extensions"},
      {{u"EspagnoleteExtensions", u"EspagnoleteExtensionsUp"}, Conditie::DContine, u"; Length=",
       u"the extension article has no Length greater than 0, so Kavelo never adds it"},
      // Only where the detail says that EspagnoleteExtensions is missing: the
      // lines of EspagnoleteExtensionsUp are explained by the next rule.
      {{u"EspagnoleteExtensionsUp"}, Conditie::DEgalCu, u"EspagnoleteExtensions=", u""},
      {{u"MaxExtensionsLength"}, Conditie::DSeTerminaCu, u"; EspagnoleteExtensions=", u""},
      {{u"EspagnoleteExtensions", u"EspagnoleteExtensionsUp"}, Conditie::Niciuna, u"",
       u"write one code per line: a line with a list or a function is read as one unknown code"},
      {{u"VerifyWeightChart"}, Conditie::Niciuna, u"", u"the weight check needs a MaxWeight greater than 0"},
      {{u"Side"}, Conditie::DSeTerminaCu, u"; Reference=",
       u"the row (or its article) gives a Side but no Reference, so Kavelo never positions the article: give the row "
       u"a Reference"},
      {{u"Side"}, Conditie::Niciuna, u"",
       u"this Side and this Reference do not go together, so Kavelo never positions the article"},
      {{u"ChildParentsIDs"}, Conditie::DIncepeCu, u"ParentID=", u"a row cannot be its own parent"},
      {{u"ChildParentsIDs"}, Conditie::Niciuna, u"",
       u"no row of this set has one of these ParentIDs, so Kavelo removes the row from every sash (an option row of "
       u"the series can also be the parent: they are not checked here)"},
      {{u"Functions"}, Conditie::Niciuna, u"",
       u"only the first call of a line is read, and its parentheses must balance: write one call per line"},
      {{u"WeightChart"}, Conditie::Niciuna, u"", u"the <WeightChart> element wins over WeightChart=\"\""},
      {{u"WeightChartRecord"}, Conditie::Niciuna, u"", u"a curve needs at least three different vertices"},
      {{u"OldCode"}, Conditie::Niciuna, u"",
       u"OldCode is the code the article had before: equal to Code it renames nothing"},
  };
  return lista;
}


}  // namespace

// There is no bounds check, so text must be a listed enumerator. Any language other than xclRomana
// gets English.
std::u16string TextUnealta(TXmlCheckTextUnealta text, TXmlCheckLimba limba) {
  return limba == xclRomana ? kTexte[text].Romana : kTexte[text].Engleza;
}

// Makes the catalogue's own length, unknown-attribute and missing-article messages use the tool's
// wording in the chosen language.
void InlocuiesteMesaje(TKVTrsStringsV2& s, TXmlCheckLimba limba) {
  s.rsImpXmlMotivLungime = TextUnealta(xtuLungime, limba);
  s.rsImpXmlAtributNecunoscut = TextUnealta(xtuAtributNecunoscut, limba);
  s.rsArticolFeronerieInexistent = TextUnealta(xtuMembruLipsa, limba);
}

// The code is whatever lies between the first [Code=" and the label's final closing quote and
// bracket, with escapes kept as written. For example, a label ending [Code="A-1"] gives A-1.
std::u16string CodDinEticheta(std::u16string_view eticheta) {
  const size_t p = eticheta.find(u"[Code=\"");
  if (p == std::u16string_view::npos || !eticheta.ends_with(u"\"]")) return std::u16string();
  const size_t inceput = p + 7, sfarsit = eticheta.size() - 2;
  // The marker and the closing pair can overlap. A label ending in [Code="] puts inceput one past
  // sfarsit, and the result is empty.
  if (sfarsit < inceput) return std::u16string();
  return std::u16string(eticheta.substr(inceput, sfarsit - inceput));
}

// FRS is a reference, so the catalogue must outlive this object. For the articles file only the
// name without its folder is kept, so dir/a.xml becomes a.xml.
TXmlCheckTexte::TXmlCheckTexte(const TKVTrsStringsV2& stringuri, TXmlCheckLimba limba, TXmlCheckTip tip,
                               std::u16string_view fisierArticole)
    : FRS(stringuri), FLimba(limba), FTip(tip), FNumeCatalog(NumeFaraFolder(std::u16string(fisierArticole))) {}

std::u16string TXmlCheckTexte::TextRegula(TXmlCheckTextUnealta text, const std::vector<std::u16string>& parametri) const {
  return FormatSigur(TextUnealta(text), parametri);
}

const TFerXmlColoana* TXmlCheckTexte::CautaColoana(std::u16string_view nume) const {
  // Only elements of this file's kind are searched: article elements for an articles file, the
  // others for a sets file. The first element that has the name, by XML name and then by AliasRO,
  // decides the result. If that column is retired, the result is null and later elements are not
  // tried.
  for (const TFerXmlElement e : {fxeSet, fxeRandSet, fxeBlocator, fxeArticol, fxeDiagrama}) {
    if (EsteElementArticole(e) != (FTip == xctArticoleFeronerie)) continue;
    const TFerXmlColoana* c = ColoanaDupaXml(e, nume);
    if (c == nullptr) c = AliasRO(e, nume);
    if (c != nullptr) return c->swRetras ? nullptr : c;
  }
  return nullptr;
}

const TFerXmlColoana* TXmlCheckTexte::ColoanaEnum(std::u16string_view nume) const {
  const TFerXmlColoana* c = CautaColoana(nume);
  return c != nullptr && c->Tip == fxtEnum ? c : nullptr;
}

bool TXmlCheckTexte::ValoareInAfaraFormatului(const TFerXmlProblema& p, const TFerXmlColoana*& coloana,
                                              bool& vechi) const {
  // Both outputs are reset first. When the result is false, coloana may still be set if an enum
  // column was found but the parameters did not match.
  vechi = false;
  coloana = nullptr;
  if (p.Mesaj != fxmNuExistaIn && p.Mesaj != fxmFaraEfect) return false;
  coloana = ColoanaEnum(p.Atribut);
  if (coloana == nullptr) return false;
  // A value not in the list counts only when the listed values, the third parameter, are exactly
  // the column's accepted values.
  if (p.Mesaj == fxmNuExistaIn) return p.Parametri.size() >= 3 && p.Parametri[2] == ValoriAcceptate(*coloana);
  // A no-effect warning counts when its detail is just Attribute=value in display form. For
  // example, Left-Right="Q" has the detail Left-Right=Q, which marks a value the import keeps but
  // never reads.
  if (p.Parametri.size() >= 2 && p.Parametri[1] == p.Atribut + u"=" + ValoareAfisata(p.Valoare)) {
    vechi = true;
    return true;
  }
  return false;
}

// Cases are tried in order and the first that applies returns. The suggestion stays in its own
// field so Text can add it once.
TMesajSiSugestie TXmlCheckTexte::MesajSiSugestie(const TFerXmlProblema& p) const {
  TMesajSiSugestie r;
  r.Sugestie = p.Sugestie;
  // Relies on enum order: every message from fxmMotivNumar to fxmAtributNecunoscut is shown after
  // Attribute="value", and some later branches turn the prefix on as well.
  r.swPrefixAtribut = p.Mesaj >= fxmMotivNumar && p.Mesaj <= fxmAtributNecunoscut;
  const TFerXmlColoana* coloana = nullptr;
  bool vechi = false;
  // Only an error gets the tool's checkbox text. A warning for the same attribute keeps the
  // catalogue's wording.
  if (p.Severitate == fxvEroare && p.Mesaj == fxmMotivBifa) {
    r.Mesaj = TextUnealta(xtuBifaRefuzata);
    return r;
  }
  // A length problem on an enum column is reworded as the list of accepted values, plus
  // SugestieValoareEnum's suggestion when none was given. For example, Opening="TTXX" gets the
  // list and "TTX".
  if (p.Mesaj == fxmMotivLungime && (coloana = ColoanaEnum(p.Atribut)) != nullptr) {
    if (r.Sugestie.empty()) r.Sugestie = SugestieValoareEnum(*coloana, p.Valoare);
    r.Mesaj = FormatSigur(FRS.rsImpXmlMotivValori, {ValoriAcceptate(*coloana)});
    return r;
  }
  if (ValoareInAfaraFormatului(p, coloana, vechi)) {
    r.swPrefixAtribut = true;
    if (r.Sugestie.empty()) r.Sugestie = SugestieValoareEnum(*coloana, p.Valoare);
    r.Mesaj = FormatSigur(FRS.rsImpXmlMotivValori, {ValoriAcceptate(*coloana)}) +
              TextUnealta(vechi ? xtuValoareVeche : xtuValoareInAfaraFormatului);
    return r;
  }
  // KgPerMP gets the weight-chart text, and any other named attribute except Code gets the
  // per-element text. Code and an empty attribute keep the catalogue's "in the file" text.
  if (p.Mesaj == fxmApareDeMaiMulteOri && !p.Parametri.empty()) {
    if (p.Atribut == u"KgPerMP") {
      r.Mesaj = FormatSigur(TextUnealta(xtuDeMaiMulteOriDiagrama), {p.Parametri[0]});
      return r;
    }
    if (!p.Atribut.empty() && p.Atribut != u"Code") {
      r.Mesaj = FormatSigur(TextUnealta(xtuDeMaiMulteOriElement), {p.Parametri[0]});
      return r;
    }
  }
  if (p.Mesaj == fxmArticolInexistent && !p.Parametri.empty()) {
    // In a sets file checked against an articles file, the code is either refused there or not
    // there, and the file name follows the text's trailing space. Without an articles file, this
    // falls through to the catalogue.
    if (FTip == xctSeturiFeronerie && !FNumeCatalog.empty()) {
      // Label codes are in display form, so the written code is converted before the lookup. The
      // match is exact and case-sensitive.
      const bool refuzat = FCoduriRefuzateCatalog.contains(ValoareAfisata(p.Parametri[0]));
      r.Mesaj = FormatSigur(TextUnealta(refuzat ? xtuArticolRefuzatInFisierArticole : xtuArticolNuInFisierArticole),
                            {p.Parametri[0]}) +
                FNumeCatalog;
      return r;
    }
    // In an articles file, a code already passed to AdaugaCodRefuzat is called refused instead of
    // missing.
    if (FTip == xctArticoleFeronerie) {
      r.Mesaj = FormatSigur(
          TextUnealta(FCoduriRefuzate.contains(ValoareAfisata(p.Parametri[0])) ? xtuMembruRefuzat : xtuMembruLipsa),
          {p.Parametri[0]});
      return r;
    }
  }
  if (p.Mesaj == fxmCotaBlocatorNuENumar) r.swPrefixAtribut = true;
  // The suggestion is cleared on a copy so TextMesaj builds the message alone, while r.Sugestie
  // still holds it.
  TFerXmlProblema copie = p;
  copie.Sugestie.clear();
  r.Mesaj = TextMesaj(copie, FRS);
  return r;
}

std::u16string TXmlCheckTexte::Explicatie(const TFerXmlProblema& p) const {
  if (p.Mesaj != fxmFaraEfect) return std::u16string();
  const std::u16string_view a = p.Atribut;
  // With fewer than two parameters the detail is empty, and every rule with a condition has a
  // non-empty D, so only Conditie::Niciuna rules can match.
  const std::u16string_view d = p.Parametri.size() >= 2 ? std::u16string_view(p.Parametri[1]) : std::u16string_view();
  for (const auto& e : Explicatii()) {
    if (!e.Atribute.empty() && std::find(e.Atribute.begin(), e.Atribute.end(), a) == e.Atribute.end()) continue;
    const bool potrivit = e.Cand == Conditie::Niciuna || (e.Cand == Conditie::DEgalCu && d == e.D) ||
                          (e.Cand == Conditie::DSeTerminaCu && d.ends_with(e.D)) ||
                          (e.Cand == Conditie::DContine && d.find(e.D) != std::u16string_view::npos) ||
                          (e.Cand == Conditie::DIncepeCu && d.starts_with(e.D));
    if (!potrivit) continue;
    if (e.Text.empty()) return std::u16string(a) + u" is read only with EspagnoleteExtensions";
    return std::u16string(e.Text);
  }
  return std::u16string();
}

// Built from the inside out: the message plus its suggestion, then Attribute="value": when asked
// for, then the path, or (line:column) when there is no path and the line is positive, and last
// the explanation after " - ".
std::u16string TXmlCheckTexte::Text(const TFerXmlProblema& p) const {
  const TMesajSiSugestie m = MesajSiSugestie(p);
  std::u16string t = AdaugaSugestie(m.Mesaj, m.Sugestie, FRS);
  if (m.swPrefixAtribut && !p.Atribut.empty()) t = p.Atribut + u"=\"" + ValoareAfisata(p.Valoare) + u"\": " + t;
  if (!p.Cale.empty())
    t = p.Cale + u": " + t;
  else if (p.Linie > 0)
    t = Format(u"(%d:%d) %s", {std::int64_t{p.Linie}, std::int64_t{p.Coloana}, t});
  const std::u16string explicatie = Explicatie(p);
  if (!explicatie.empty()) t += u" - " + explicatie;
  return t;
}

// A label without a [Code="..."] part adds nothing.
void TXmlCheckTexte::AdaugaCodRefuzat(std::u16string_view eticheta) {
  std::u16string c = CodDinEticheta(eticheta);
  if (!c.empty()) FCoduriRefuzate.insert(std::move(c));
}

}  // namespace kavelo
