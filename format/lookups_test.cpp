/*
 * Tests the format's lookup helpers. CheieNume folds a name to a key, and DistantaEditare counts
 * the edits between two keys. SugestieNume proposes a known column name for an unknown one.
 * RezolvaValoareEnum and SugestieValoareEnum match or suggest a column value. CodXmlCamp and
 * CodXmlStocat turn stored values back into XML codes. The columns are fetched with ColoanaDupaXml
 * by element and XML name.
 */
#include "format/lookups.h"

#include <gtest/gtest.h>

#include "platform/utf.h"

namespace kavelo {
namespace {

TEST(Lookups, KeysAndDistances) {
  // Letters are uppercased and digits kept, while the hyphen, the space and ș are dropped.
  EXPECT_EQ(CheieNume(u"Left-Right ș2"), u"LEFTRIGHT2");
  // A name made only of separators yields an empty key.
  EXPECT_EQ(CheieNume(u"--"), u"");
  // K→S, E→I, then an inserted G: three edits.
  EXPECT_EQ(DistantaEditare(u"KITTEN", u"SITTING"), 3);
  // An empty side costs one insertion per character of the other.
  EXPECT_EQ(DistantaEditare(u"", u"ABC"), 3);
  EXPECT_EQ(DistantaEditare(u"ABC", u"ABC"), 0);
}

TEST(Lookups, NameSuggestions) {
  struct Caz {
    TFerXmlContinut c;
    TFerXmlElement e;
    std::u16string nume, sugestie;
  };
  // Each case gives a content, an element, an unknown name and the expected suggestion. An empty
  // suggestion means none is offered, and a name in angle brackets points to another element.
  const Caz cazuri[] = {
      {fxcSeturi, fxeRandSet, u"Quantity", u"Qty"},        // alias table
      {fxcArticole, fxeArticol, u"colour", u"Colour"},     // same key
      {fxcArticole, fxeArticol, u"Color", u"Colour"},
      {fxcSeturi, fxeRandSet, u"hand", u"Left-Right"},
      {fxcSeturi, fxeRandSet, u"-/-", u""},                // no key
      {fxcSeturi, fxeRandSet, u"Descripton", u"Description"},  // distance 1
      {fxcSeturi, fxeRandSet, u"Opening", u"<Set>"},       // another element of the file
      {fxcSeturi, fxeRandSet, u"Cod_Mag", u"Code"},        // Romanian name
      {fxcSeturi, fxeRandSet, u"Xyzzy", u""},
      {fxcArticole, fxeBase, u"Formatversion", u"FormatVersion"},
      {fxcArticole, fxeBase, u"Cod", u""},                 // Base looks only at Base
      {fxcArticole, fxeDiagrama, u"X10", u""},             // X1 and X0 at the same distance... of one name each
  };
  // The name is narrowed one code unit per byte only for the failure message, which holds for
  // these ASCII names.
  for (const auto& c : cazuri) EXPECT_EQ(SugestieNume(c.c, c.e, c.nume), c.sugestie) << std::string(c.nume.begin(), c.nume.end());
}

TEST(Lookups, EnumResolution) {
  const TFerXmlColoana& opening = *ColoanaDupaXml(fxeSet, u"Opening");
  // The value is trimmed and matched regardless of case to the XML code TTX. It resolves to the
  // stored value OBX, and swCititCa marks that translation.
  auto r = RezolvaValoareEnum(opening, u" ttx ");
  EXPECT_TRUE(r.swSucces);
  EXPECT_EQ(r.Valoare, u"OBX");
  EXPECT_TRUE(r.swCititCa);
  // The stored code written as is resolves without the read-as flag.
  r = RezolvaValoareEnum(opening, u"OBX");
  EXPECT_EQ(r.Valoare, u"OBX");
  EXPECT_FALSE(r.swCititCa);
  EXPECT_FALSE(RezolvaValoareEnum(opening, u"OBD").swSucces);
  // A blank value succeeds as an empty value.
  r = RezolvaValoareEnum(opening, u"  ");
  EXPECT_TRUE(r.swSucces);
  EXPECT_EQ(r.Valoare, u"");

  const TFerXmlColoana& side = *ColoanaDupaXml(fxeRandSet, u"Side");
  EXPECT_EQ(RezolvaValoareEnum(side, u"opposite handle").Valoare, u"OpusManer");
  const TFerXmlColoana& reference = *ColoanaDupaXml(fxeRandSet, u"Reference");
  // The free value is kept untrimmed, with swLiber set.
  r = RezolvaValoareEnum(reference, u" 1/2");
  EXPECT_TRUE(r.swSucces && r.swLiber);
  EXPECT_EQ(r.Valoare, u" 1/2");
  const TFerXmlColoana& hand = *ColoanaDupaXml(fxeRandSet, u"Left-Right");
  // One unknown letter passes as free, but two letters are refused.
  r = RezolvaValoareEnum(hand, u"Q");
  EXPECT_TRUE(r.swSucces && r.swLiber);
  EXPECT_FALSE(RezolvaValoareEnum(hand, u"QQ").swSucces);

  const TFerXmlColoana& use = *ColoanaDupaXml(fxeArticol, u"Use");
  EXPECT_EQ(RezolvaValoareEnum(use, u"Window").Valoare, u"Fereastra");
  // Use matches case-sensitively, so "window" is kept as a free value rather than mapped to
  // Fereastra.
  r = RezolvaValoareEnum(use, u"window");
  EXPECT_TRUE(r.swSucces && r.swLiber);
  EXPECT_EQ(r.Valoare, u"window");

}

TEST(Lookups, RawValuesReadAsIntegers) {
  const TFerXmlColoana& brut = *ColoanaDupaXml(fxeRandSet, u"UseCamLocksDimensions2");
  struct Caz {
    std::u16string text;
    bool succes;
    std::u16string valoare;
    bool cititCa;
  };
  // Some values are kept as written, some are rewritten as read-as (01→1, +2→X), and some are
  // refused: out of range, or too large even beyond 64 bits.
  const Caz cazuri[] = {
      {u"", true, u"", false},
      {u"1-2", true, u"1-2", false},
      {u"x", true, u"x", false},
      {u"X", true, u"X", false},
      {u"2", true, u"2", false},
      {u"01", true, u"1", true},
      {u"+1", true, u"1", true},
      {u"+2", true, u"X", true},
      {u"abc", true, u"X", true},
      {u"3", false, u"", false},
      {u"-1", false, u"", false},
      {u"0", false, u"", false},
      {u"99999999999", false, u"", false},
      {u"99999999999999999999999", false, u"", false},  // beyond 64 bits, still a number
      {u"-99999999999999999999999", false, u"", false},
  };
  for (const auto& c : cazuri) {
    const TRezolvareEnum r = RezolvaValoareEnum(brut, c.text);
    EXPECT_EQ(r.swSucces, c.succes) << Utf8DinUtf16(c.text);
    // A refused value has no expected result to compare.
    if (!c.succes) continue;
    EXPECT_EQ(r.Valoare, c.valoare) << Utf8DinUtf16(c.text);
    EXPECT_EQ(r.swCititCa, c.cititCa) << Utf8DinUtf16(c.text);
    // This column never takes a free value.
    EXPECT_FALSE(r.swLiber) << Utf8DinUtf16(c.text);
  }
}

TEST(Lookups, ValueSuggestionsAndStoredCodes) {
  const TFerXmlColoana& opening = *ColoanaDupaXml(fxeSet, u"Opening");
  EXPECT_EQ(SugestieValoareEnum(opening, u"OBD"), u"TTX");
  EXPECT_EQ(SugestieValoareEnum(opening, u"TTx1"), u"TTX");
  EXPECT_EQ(SugestieValoareEnum(opening, u"Q"), u"");
  EXPECT_EQ(SugestieValoareEnum(*ColoanaDupaXml(fxeRandSet, u"Left-Right"), u"left"), u"L");
  EXPECT_EQ(SugestieValoareEnum(*ColoanaDupaXml(fxeArticol, u"Use"), u"Grup"), u"!GROUP");
  EXPECT_EQ(SugestieValoareEnum(*ColoanaDupaXml(fxeArticol, u"Use"), u"door"), u"Door");
  EXPECT_EQ(SugestieValoareEnum(*ColoanaDupaXml(fxeRandSet, u"Reference"), u"echidistant"), u"DimensionPercent");
  EXPECT_EQ(SugestieValoareEnum(*ColoanaDupaXml(fxeRandSet, u"UseCamLocksDimensions2"), u"7"), u"");

  // The accepted XML codes are joined with ", ".
  EXPECT_EQ(ValoriAcceptate(*ColoanaDupaXml(fxeSet, u"WD")), u"Window, Door");
  // A known field maps its stored value to the XML code, and an unknown field returns the value
  // unchanged.
  EXPECT_EQ(CodXmlCamp(u"Deschidere", u"OBX"), u"TTX");
  EXPECT_EQ(CodXmlCamp(u"Denumire", u"x"), u"x");
  EXPECT_EQ(CodXmlCamp(u"Nothing", u"v"), u"v");
  // Opening maps regardless of case, while Use keeps "window" as written.
  EXPECT_EQ(CodXmlStocat(opening, u"ttx"), u"TTX");
  EXPECT_EQ(CodXmlStocat(opening, u"zzz"), u"zzz");
  EXPECT_EQ(CodXmlStocat(*ColoanaDupaXml(fxeArticol, u"Use"), u"window"), u"window");
}

}  // namespace
}  // namespace kavelo
