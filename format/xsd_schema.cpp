#include "format/xsd_schema.h"

#include <vector>

#include "platform/ascii.h"
#include "platform/utf.h"

namespace kavelo {

namespace {

// What each element is, for its documentation.
std::u16string DocumentatieElement(TFerXmlContinut continut, TFerXmlElement e) {
  switch (e) {
    case fxeBase:
      return continut == fxcSeturi ? u"The root of a hardware sets file of format 2: it holds one Set per hardware set."
                                   : u"The root of a hardware articles file of format 2: it holds one Record per "
                                     u"hardware article.";
    case fxeSet:
      return u"One hardware set, identified by Opening, WD, Mark and HardwareSet. It holds one SetRecord per fitting.";
    case fxeRandSet:
      return u"One row of the set: one fitting, or the size-range row (Code=\"XY\"). It may hold the cam locks of "
             u"the fitting in one CamLocks element.";
    case fxeBlocator: return u"One cam lock of the row.";
    case fxeArticol:
      return u"One hardware article, identified by its Code. It may hold its weight chart in one WeightChart "
             u"element.";
    case fxeDiagrama: return u"One row of the weight chart: the curve of one weight per square metre (KgPerMP).";
  }
  return u"";
}

std::u16string DocumentatieContainer(std::u16string_view nume) {
  if (nume == u"CamLocks") return u"The cam locks of the row, one CamLocksRecord each. It carries no attributes.";
  return u"The weight chart of the article, one WeightChartRecord per weight. It carries no attributes.";
}

std::u16string Escapat(std::u16string_view text) {
  std::u16string r;
  for (const char16_t c : text) {
    switch (c) {
      case u'&': r += u"&amp;"; break;
      case u'<': r += u"&lt;"; break;
      case u'>': r += u"&gt;"; break;
      case u'"': r += u"&quot;"; break;
      default: r += c;
    }
  }
  return r;
}

std::u16string Lista(const std::vector<std::u16string>& piese) {
  std::u16string r;
  for (size_t i = 0; i < piese.size(); ++i) {
    if (i > 0) r += i + 1 == piese.size() ? u" or " : u", ";
    r += piese[i];
  }
  return r;
}

std::u16string ListaVirgule(const std::vector<std::u16string>& piese) {
  std::u16string r;
  for (size_t i = 0; i < piese.size(); ++i) {
    if (i > 0) r += u", ";
    r += piese[i];
  }
  return r;
}

// The text that XSD patterns use for the characters the column forbids, as
// the inside of a negated class: "'" "," "\t" "\n\r".
std::u16string ClasaInterzise(TFerXmlCaractere set) {
  std::u16string r;
  if (set & Caracter(fxcApostrof)) r += u"'";
  if (set & Caracter(fxcVirgula)) r += u",";
  if (set & Caracter(fxcTab)) r += u"\\t";
  if (set & Caracter(fxcRandNou)) r += u"\\n\\r";
  return r;
}

class Scriitor {
 public:
  void Linie(int nivel, std::u16string_view text) {
    FText.append(static_cast<size_t>(nivel) * 2, u' ');
    FText += text;
    FText += u'\n';
  }
  void Documentatie(int nivel, std::u16string_view text) {
    Linie(nivel, u"<xs:annotation>");
    Linie(nivel + 1, u"<xs:documentation>" + Escapat(text) + u"</xs:documentation>");
    Linie(nivel, u"</xs:annotation>");
  }
  std::u16string& Text() { return FText; }

 private:
  std::u16string FText;
};

std::u16string Atribut(std::u16string_view nume, std::u16string_view valoare) {
  return std::u16string(u" ") + std::u16string(nume) + u"=\"" + Escapat(valoare) + u"\"";
}

// The restriction of a text column: length, forbidden characters and, when
// the value must not be empty, a minimum length.
void RestrictieText(Scriitor& s, int nivel, const TFerXmlColoana& c) {
  s.Linie(nivel, u"<xs:restriction base=\"xs:string\">");
  if (c.ValoareXSD == fxvxNevida) s.Linie(nivel + 1, u"<xs:minLength value=\"1\"/>");
  if (c.LungimeCanonica > 0 && c.Tip != fxtEnum)
    s.Linie(nivel + 1, u"<xs:maxLength" + Atribut(u"value", TextNumar(c.LungimeCanonica)) + u"/>");
  const std::u16string clasa = ClasaInterzise(c.Interzise);
  if (c.Interzise & Caracter(fxcSteaLaFinal)) {
    const std::u16string oricare = clasa.empty() ? u"[\\s\\S]" : u"[^" + clasa + u"]";
    s.Linie(nivel + 1, u"<xs:pattern" + Atribut(u"value", u"(" + oricare + u"*[^" + clasa + u"*])?") + u"/>");
  } else if (!clasa.empty()) {
    s.Linie(nivel + 1, u"<xs:pattern" + Atribut(u"value", u"[^" + clasa + u"]*") + u"/>");
  }
  s.Linie(nivel, u"</xs:restriction>");
}

// A number type; its blank value (Kavelo reads it as no value) is accepted
// through a union with the type "blank" unless the schema requires a value.
void TipNumar(Scriitor& s, int nivel, const TFerXmlColoana& c) {
  const bool gol = c.ValoareXSD == fxvxOptionala;
  if (gol) {
    s.Linie(nivel, u"<xs:union memberTypes=\"blank\">");
    s.Linie(++nivel, u"<xs:simpleType>");
    ++nivel;
  }
  if (c.Tip == fxtIntreg) {
    s.Linie(nivel, u"<xs:restriction base=\"xs:integer\">");
    s.Linie(nivel + 1, u"<xs:minInclusive" + Atribut(u"value", TextNumar(c.MinInt)) + u"/>");
    s.Linie(nivel + 1, u"<xs:maxInclusive" + Atribut(u"value", TextNumar(c.MaxInt)) + u"/>");
  } else {
    s.Linie(nivel, u"<xs:restriction base=\"xs:double\">");
    s.Linie(nivel + 1, u"<xs:pattern value=\"[+\\-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([Ee][+\\-]?[0-9]+)?\"/>");
    s.Linie(nivel + 1, c.swRealNenegativ ? u"<xs:minInclusive value=\"0\"/>"
                                         : u"<xs:minInclusive value=\"-1.7976931348623157E308\"/>");
    s.Linie(nivel + 1, u"<xs:maxInclusive value=\"1.7976931348623157E308\"/>");
  }
  s.Linie(nivel, u"</xs:restriction>");
  if (gol) {
    s.Linie(--nivel, u"</xs:simpleType>");
    s.Linie(--nivel, u"</xs:union>");
  }
}

// The stored codes that an enumeration accepts besides its XML codes: the
// stored value of each entry that differs from every XML code of the list.
std::vector<std::u16string> CoduriStocate(const TFerXmlColoana& c) {
  std::vector<std::u16string> r;
  for (const auto& v : c.Valori) {
    bool alt = true;
    for (const auto& w : c.Valori) alt = alt && w.CodXML != v.ValoareRO;
    for (const auto& w : r) alt = alt && w != v.ValoareRO;
    if (alt) r.push_back(v.ValoareRO);
  }
  return r;
}

// The XML codes first, for editors to offer, then the codes Kavelo stores,
// which the import accepts as written too. An optional value may be empty;
// where the value is trimmed before it is matched, also blank, which Kavelo
// reads as no value.
void TipEnum(Scriitor& s, int nivel, const TFerXmlColoana& c) {
  const bool gol = c.ValoareXSD == fxvxOptionala && (c.RegulaEnum == fxreNormal || c.RegulaEnum == fxreLiteraVeche);
  if (gol) {
    s.Linie(nivel, u"<xs:union memberTypes=\"blank\">");
    s.Linie(++nivel, u"<xs:simpleType>");
    ++nivel;
  }
  s.Linie(nivel, u"<xs:restriction base=\"xs:string\">");
  for (const auto& v : c.Valori) {
    if (v.ValoareRO == v.CodXML) {
      s.Linie(nivel + 1, u"<xs:enumeration" + Atribut(u"value", v.CodXML) + u"/>");
      continue;
    }
    s.Linie(nivel + 1, u"<xs:enumeration" + Atribut(u"value", v.CodXML) + u">");
    s.Documentatie(nivel + 2, u"stored in Kavelo as " + v.ValoareRO);
    s.Linie(nivel + 1, u"</xs:enumeration>");
  }
  for (const auto& stocat : CoduriStocate(c)) {
    s.Linie(nivel + 1, u"<xs:enumeration" + Atribut(u"value", stocat) + u">");
    s.Documentatie(nivel + 2, u"also accepted: the code Kavelo stores");
    s.Linie(nivel + 1, u"</xs:enumeration>");
  }
  if (c.ValoareXSD == fxvxOptionala && !gol) s.Linie(nivel + 1, u"<xs:enumeration value=\"\"/>");
  s.Linie(nivel, u"</xs:restriction>");
  if (gol) {
    s.Linie(--nivel, u"</xs:simpleType>");
    s.Linie(--nivel, u"</xs:union>");
  }
}

// A checkbox: X or x, with spaces around it. Where Kavelo does not warn about
// other letters, any printable character that it reads as yes.
std::u16string TiparBifa(const TFerXmlColoana& c) {
  return c.swAvertizareLitera ? u"\\s*[Xx]\\s*" : u"\\s*[!-~-[\\-0?FNfn]]\\s*";
}

// The anonymous simple type of an attribute.
void TipAtribut(Scriitor& s, int nivel, TFerXmlContinut continut, const TFerXmlColoana& c) {
  s.Linie(nivel, u"<xs:simpleType>");
  const int n = nivel + 1;
  if (c.Element == fxeBase && c.NumeXML == u"FormatVersion") {
    // A file of this schema is of the newest format the column accepts.
    s.Linie(n, u"<xs:restriction base=\"xs:integer\">");
    s.Linie(n + 1, u"<xs:enumeration" + Atribut(u"value", TextNumar(c.MaxInt)) + u"/>");
    s.Linie(n, u"</xs:restriction>");
  } else if (c.Element == fxeBase && c.NumeXML == u"Content") {
    s.Linie(n, u"<xs:restriction base=\"xs:string\">");
    s.Linie(n + 1, u"<xs:enumeration" + Atribut(u"value", c.Valori.at(continut == fxcSeturi ? 0 : 1).CodXML) + u"/>");
    s.Linie(n, u"</xs:restriction>");
  } else {
    switch (c.Tip) {
      case fxtIntreg:
      case fxtReal: TipNumar(s, n, c); break;
      case fxtEnum: TipEnum(s, n, c); break;
      case fxtBifa:
        s.Linie(n, u"<xs:restriction base=\"xs:string\">");
        s.Linie(n + 1, u"<xs:pattern" +
                           Atribut(u"value", c.ValoareXSD == fxvxOptionala ? u"(" + TiparBifa(c) + u")?" : TiparBifa(c)) +
                           u"/>");
        s.Linie(n, u"</xs:restriction>");
        break;
      case fxtListaIntregi:
        s.Linie(n, u"<xs:restriction base=\"xs:string\">");
        if (c.LungimeCanonica > 0)
          s.Linie(n + 1, u"<xs:maxLength" + Atribut(u"value", TextNumar(c.LungimeCanonica)) + u"/>");
        s.Linie(n + 1, c.ValoareXSD == fxvxOptionala ? u"<xs:pattern value=\"\\s*([1-9][0-9]*( *, *[1-9][0-9]*)*)?\\s*\"/>"
                                                     : u"<xs:pattern value=\"\\s*[1-9][0-9]*( *, *[1-9][0-9]*)*\\s*\"/>");
        s.Linie(n, u"</xs:restriction>");
        break;
      default:
        if (c.ValoareXSD == fxvxNealba) {
          s.Linie(n, u"<xs:restriction>");
          s.Linie(n + 1, u"<xs:simpleType>");
          RestrictieText(s, n + 2, c);
          s.Linie(n + 1, u"</xs:simpleType>");
          s.Linie(n + 1, u"<xs:pattern value=\"[\\s\\S]*\\S[\\s\\S]*\"/>");
          s.Linie(n, u"</xs:restriction>");
        } else {
          RestrictieText(s, n, c);
        }
    }
  }
  s.Linie(nivel, u"</xs:simpleType>");
}

// An attribute that Kavelo reads and does not import: optional, with the type
// of the values it passes over without a word: any value of an ignored column
// of the articles file; only an empty one of an ignored or withdrawn column of
// the sets file; the column of a nested table, written as an attribute by
// older exports, when empty (a weight chart) or blank (cam locks).
void AtributIgnorat(Scriitor& s, int nivel, const TFerXmlColoana& c) {
  std::u16string doc, tip;
  if (c.Tip == fxtImbricat) {
    const bool diagrama = c.Element == fxeArticol;
    doc = u"Older exports write " + c.NumeXML + u"=\"\" here; Kavelo ignores it when it is " +
          (diagrama ? u"empty" : u"blank") + u". The " + (diagrama ? u"weight chart" : u"cam locks") +
          u" of the " + NumeElement(c.Element) + u" are written as the child element <" + c.NumeXML + u">.";
    tip = diagrama ? u"empty" : u"blank";
  } else if (c.swRetras) {
    doc = u"Withdrawn: Kavelo ignores it when it is empty; ";
    doc += c.Inlocuitor.empty() ? u"a value has no effect, with a warning."
                                : u"a value is refused: write " + c.Inlocuitor + u" instead.";
    tip = u"empty";
  } else if (EsteElementArticole(c.Element)) {
    doc = u"Ignored: Kavelo reads it and does not import it, whatever its value. Leave it out of new files.";
    tip = u"xs:string";
  } else {
    doc = u"Ignored: Kavelo does not import it; it passes over it when it is empty, and a value has no effect, "
          u"with a warning. Leave it out of new files.";
    tip = u"empty";
  }
  s.Linie(nivel, u"<xs:attribute" + Atribut(u"name", c.NumeXML) + Atribut(u"type", tip) + u">");
  s.Documentatie(nivel + 1, doc);
  s.Linie(nivel, u"</xs:attribute>");
}

void Atribute(Scriitor& s, int nivel, TFerXmlContinut continut, TFerXmlElement e) {
  for (const auto& c : ColoaneElement(e)) {
    if (!c.swInXSD || c.Tip == fxtImbricat) {
      AtributIgnorat(s, nivel, c);
      continue;
    }
    // A mandatory attribute whose value may be empty (Qty) is needed only by
    // some kinds of the element, which a schema cannot tell apart.
    const bool ceruta = c.swObligatoriu && c.ValoareXSD != fxvxOptionala;
    s.Linie(nivel, u"<xs:attribute" + Atribut(u"name", c.NumeXML) + (ceruta ? u" use=\"required\">" : u">"));
    std::u16string doc = DocumentatieColoana(c);
    if (c.Element == fxeBase && c.NumeXML == u"FormatVersion")
      doc += u" A file of format 2 says FormatVersion=\"" + TextNumar(c.MaxInt) + u"\".";
    else if (c.Element == fxeBase && c.NumeXML == u"Content")
      doc += u" This file says Content=\"" + c.Valori.at(continut == fxcSeturi ? 0 : 1).CodXML + u"\".";
    s.Documentatie(nivel + 1, doc);
    TipAtribut(s, nivel + 1, continut, c);
    s.Linie(nivel, u"</xs:attribute>");
  }
}

// The child of an element: the next element of the content, wrapped in the
// container named after the element's nested column when it has one.
void Element(Scriitor& s, int nivel, TFerXmlContinut continut, size_t index, bool cerut);

void Copii(Scriitor& s, int nivel, TFerXmlContinut continut, TFerXmlElement e, size_t urmator) {
  const auto& elemente = ElementeContinut(continut);
  if (urmator >= elemente.size()) return;
  const TFerXmlColoana* container = nullptr;
  for (const auto& c : ColoaneElement(e))
    if (c.Tip == fxtImbricat) container = &c;
  s.Linie(nivel, u"<xs:sequence>");
  if (container == nullptr) {
    // A file without units would import nothing, and a set without rows is refused.
    Element(s, nivel + 1, continut, urmator, true);
  } else {
    s.Linie(nivel + 1, u"<xs:element" + Atribut(u"name", container->NumeXML) + u" minOccurs=\"0\">");
    s.Documentatie(nivel + 2, DocumentatieContainer(container->NumeXML));
    s.Linie(nivel + 2, u"<xs:complexType>");
    s.Linie(nivel + 3, u"<xs:sequence>");
    Element(s, nivel + 4, continut, urmator, false);
    s.Linie(nivel + 3, u"</xs:sequence>");
    s.Linie(nivel + 2, u"</xs:complexType>");
    s.Linie(nivel + 1, u"</xs:element>");
  }
  s.Linie(nivel, u"</xs:sequence>");
}

void Element(Scriitor& s, int nivel, TFerXmlContinut continut, size_t index, bool cerut) {
  const TFerXmlElement e = ElementeContinut(continut)[index];
  s.Linie(nivel, u"<xs:element" + Atribut(u"name", NumeElement(e)) + (cerut ? u"" : u" minOccurs=\"0\"") +
                     u" maxOccurs=\"unbounded\">");
  s.Documentatie(nivel + 1, DocumentatieElement(continut, e));
  s.Linie(nivel + 1, u"<xs:complexType>");
  Copii(s, nivel + 2, continut, e, index + 1);
  Atribute(s, nivel + 2, continut, e);
  s.Linie(nivel + 1, u"</xs:complexType>");
  s.Linie(nivel, u"</xs:element>");
}

}  // namespace

std::string NumeFisierXsd(TFerXmlContinut continut) {
  return continut == fxcSeturi ? "hardware-sets.xsd" : "hardware-articles.xsd";
}

std::u16string DocumentatieColoana(const TFerXmlColoana& c) {
  std::vector<std::u16string> fraze;
  const std::u16string lungime = TextNumar(c.LungimeCanonica);
  switch (c.Tip) {
    case fxtCheie: fraze.push_back(u"Text, part of the set's key: at most " + lungime + u" characters."); break;
    case fxtIdentitate: fraze.push_back(u"Text: at most " + lungime + u" characters."); break;
    case fxtDescriere:
      fraze.push_back(c.LungimeCanonica > 0
                          ? u"Free text: at most " + lungime + u" characters (Kavelo shortens a longer text)."
                          : std::u16string(u"Free text."));
      break;
    case fxtMemo: fraze.push_back(u"Long free text; it may have several lines."); break;
    case fxtListaCoduri: fraze.push_back(u"A list of article codes, one per line."); break;
    case fxtListaNumere: fraze.push_back(u"A list of numbers, one per line."); break;
    case fxtListaIntregi:
      fraze.push_back(u"A list of positive integers separated by commas, such as 1, 2, 3: at most " + lungime +
                      u" characters.");
      break;
    case fxtIntreg:
      fraze.push_back(u"An integer from " + TextNumar(c.MinInt) + u" to " + TextNumar(c.MaxInt) + u".");
      break;
    case fxtReal:
      fraze.push_back(u"A decimal number written like 12.5, -0.75 or 1.5E3: a decimal point, no thousands "
                      u"separator, no unit.");
      if (c.swRealNenegativ) fraze.push_back(u"It must not be negative.");
      break;
    case fxtBifa:
      fraze.push_back(u"A checkbox: X for yes, empty for no.");
      if (!c.swAvertizareLitera)
        fraze.push_back(u"Kavelo also reads any other single letter, digit or sign as yes, except -, 0, ?, F, N, f "
                        u"and n.");
      break;
    case fxtEnum: {
      std::vector<std::u16string> valori;
      for (const auto& v : c.Valori)
        valori.push_back(v.CodXML == v.ValoareRO ? v.CodXML : v.CodXML + u" (stored as " + v.ValoareRO + u")");
      fraze.push_back(u"One of: " + ListaVirgule(valori) + u".");
      const std::vector<std::u16string> stocate = CoduriStocate(c);
      if (!stocate.empty())
        fraze.push_back(u"Kavelo also accepts the code it stores as written: " + ListaVirgule(stocate) + u".");
      if (c.swValoriLibere)
        fraze.push_back(u"Kavelo keeps another value as written, with a warning, but the format does not allow it.");
      break;
    }
    case fxtImbricat: fraze.push_back(u"Written as the child element <" + c.NumeXML + u">."); break;
    case fxtIgnorat: fraze.push_back(u"Not imported."); break;
  }
  if (!c.ValoriTolerate.empty())
    fraze.push_back(u"Kavelo also reads " + Lista(c.ValoriTolerate) + u", with a warning, but the format does not "
                    u"allow " + (c.ValoriTolerate.size() == 1 ? u"it." : u"them."));

  if (!c.swObligatoriu) {
    fraze.push_back(u"Optional.");
  } else if (c.ValoareXSD == fxvxNevida) {
    fraze.push_back(u"Mandatory, and not empty.");
  } else if (c.ValoareXSD == fxvxNealba) {
    fraze.push_back(u"Mandatory, and not blank.");
  } else {
    fraze.push_back(u"Mandatory where the kind of the " + NumeElement(c.Element) +
                    u" needs it (Kavelo checks that; the schema does not), and its value may be empty.");
  }

  std::vector<std::u16string> interzise;
  if (c.Interzise & Caracter(fxcApostrof)) interzise.push_back(u"an apostrophe (')");
  if (c.Interzise & Caracter(fxcVirgula)) interzise.push_back(u"a comma");
  if (c.Interzise & Caracter(fxcTab)) interzise.push_back(u"a tab");
  if (c.Interzise & Caracter(fxcRandNou)) interzise.push_back(u"a line break");
  if (!interzise.empty()) {
    fraze.push_back(u"It must not contain " + Lista(interzise) +
                    ((c.Interzise & Caracter(fxcSteaLaFinal)) ? u", nor end with an asterisk (*)." : u"."));
  } else if (c.Interzise & Caracter(fxcSteaLaFinal)) {
    fraze.push_back(u"It must not end with an asterisk (*).");
  }

  if (!c.NumeRO.empty() && !EgalFaraCaz(c.NumeRO, c.NumeXML))
    fraze.push_back(u"Kavelo also accepts its Romanian name " + c.NumeRO + u", with a warning.");
  if (c.Proprietar == fxpUtilizator)
    fraze.push_back(u"User-owned: the user maintains this value in Kavelo; when the file would change a value the "
                    u"user has filled in, Kavelo offers to keep the user's value.");

  std::u16string r;
  for (const auto& f : fraze) {
    if (!r.empty()) r += u' ';
    r += f;
  }
  return r;
}

std::string SchemaXsd(TFerXmlContinut continut) {
  Scriitor s;
  const std::u16string nume = Utf16DinUtf8(NumeFisierXsd(continut));
  s.Linie(0, u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  s.Linie(0, u"<!-- " + nume + u": the " +
                 (continut == fxcSeturi ? u"hardware sets" : u"hardware articles") +
                 u" file of the Kavelo hardware XML format 2.");
  s.Linie(0, u"     Generated by kavelo_docs from the column table of KaveloXmlCheck: do not edit. -->");
  s.Linie(0, u"<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">");
  s.Linie(1, u"<xs:simpleType name=\"blank\">");
  s.Documentatie(2, u"An empty value, or one of spaces, tabs and line breaks only: Kavelo reads it as no value.");
  s.Linie(2, u"<xs:restriction base=\"xs:string\">");
  s.Linie(3, u"<xs:pattern value=\"\\s*\"/>");
  s.Linie(2, u"</xs:restriction>");
  s.Linie(1, u"</xs:simpleType>");
  s.Linie(1, u"<xs:simpleType name=\"empty\">");
  s.Documentatie(2, u"An empty value.");
  s.Linie(2, u"<xs:restriction base=\"xs:string\">");
  s.Linie(3, u"<xs:maxLength value=\"0\"/>");
  s.Linie(2, u"</xs:restriction>");
  s.Linie(1, u"</xs:simpleType>");
  s.Linie(1, u"<xs:element name=\"Base\">");
  s.Documentatie(2, DocumentatieElement(continut, fxeBase));
  s.Linie(2, u"<xs:complexType>");
  Copii(s, 3, continut, fxeBase, 0);
  Atribute(s, 3, continut, fxeBase);
  s.Linie(2, u"</xs:complexType>");
  s.Linie(1, u"</xs:element>");
  s.Linie(0, u"</xs:schema>");
  return Utf8DinUtf16(s.Text());
}

}  // namespace kavelo
