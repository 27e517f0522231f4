/*
 * Pins the checker's final wording. Each case builds a problem from a template, runs it through
 * TXmlCheckTexte for a sets file or an articles file, and compares the whole UTF-8 text. A change
 * to a tool text, a rule's order or a branch of MesajSiSugestie therefore fails here. The fixture
 * applies InlocuiesteMesaje to an English catalogue and to a default-built one used for Romanian.
 */
#include "check/message_texts.h"

#include <gtest/gtest.h>

#include "import/test_messages.h"
#include "platform/utf.h"

namespace kavelo {
namespace {

class MessageTexts : public ::testing::Test {
 protected:
  // Without these calls, the length, unknown-attribute and missing-article cases would show the
  // catalogue's original wording.
  MessageTexts() {
    en = CatalogEnglez();
    InlocuiesteMesaje(*en, xclEngleza);
    InlocuiesteMesaje(ro, xclRomana);
  }
  // Overwrites the template's fields. The second parameter is the detail that Explicatie matches
  // its rules against.
  static TFerXmlProblema P(TFerXmlSeveritate s, TFerXmlMesaj m, std::u16string atribut, std::u16string valoare,
                           std::vector<std::u16string> parametri, std::u16string sugestie = u"") {
    TFerXmlProblema p = ModelProblema(1, u"Record 1 (1:1) [Code=\"A\"]", u"");
    p.Severitate = s;
    p.Mesaj = m;
    p.Atribut = std::move(atribut);
    p.Valoare = std::move(valoare);
    p.Parametri = std::move(parametri);
    p.Sugestie = std::move(sugestie);
    return p;
  }
  std::unique_ptr<TKVTrsStringsV2> en;
  TKVTrsStringsV2 ro;
};

TEST_F(MessageTexts, RewordsForTheWriterOfAFile) {
  // The articles file path puts a.xml at the end of the not-in-articles-file message. articole is
  // not const because refused codes are added to it below.
  const TXmlCheckTexte seturi(*en, xclEngleza, xctSeturiFeronerie, u"dir/a.xml");
  TXmlCheckTexte articole(*en, xclEngleza, xctArticoleFeronerie, u"");
  struct Caz {
    const TXmlCheckTexte* texte;
    TFerXmlProblema p;
    std::string text;
  };
  // Opening has an enum column, so its length error becomes the accepted values plus a suggestion.
  // Mark has none and keeps the replaced length text.
  const Caz cazuri[] = {
      {&seturi, P(fxvEroare, fxmMotivLungime, u"Opening", u"TTXX", {u"4", u"5"}),
       "Opening=\"TTXX\": the accepted values are: TTX, TX, TDown, TUp, TSX, LSX, SX, FS, Gltn, GltnD, Swl, VSwlX, "
       "Prll. Did you mean \"TTX\"?"},
      {&seturi, P(fxvEroare, fxmMotivLungime, u"Mark", u"x", {u"40", u"30"}),
       "Mark=\"x\": it has 40 characters and the format allows at most 30"},
      {&articole, P(fxvEroare, fxmAtributNecunoscut, u"Foo", u"1", {u"Foo"}),
       "Foo=\"1\": attribute Foo is not part of the format"},
      {&articole, P(fxvEroare, fxmMotivBifa, u"DrawingType1", u"N", {}),
       "DrawingType1=\"N\": only X (yes) or an empty value (no) is accepted"},
      {&articole, P(fxvAvertizare, fxmMotivBifa, u"DrawingType1", u"A", {}),
       "DrawingType1=\"A\": Kavelo reads any non-empty value as YES: write X for yes or leave it empty for no"},
      {&articole, P(fxvEroare, fxmApareDeMaiMulteOri, u"KgPerMP", u"20", {u"2"}),
       "KgPerMP=\"20\": appears 2 times in this weight chart"},
      {&articole, P(fxvEroare, fxmApareDeMaiMulteOri, u"Colour", u"R", {u"2"}),
       "Colour=\"R\": is given 2 times on this element"},
      {&articole, P(fxvEroare, fxmApareDeMaiMulteOri, u"Code", u"A", {u"2"}), "Code=\"A\": appears 2 times in the file"},
      {&seturi, P(fxvAvertizare, fxmArticolInexistent, u"Code", u"Q", {u"Q"}),
       "The hardware article with the code 'Q' is not in the articles file a.xml"},
      {&articole, P(fxvAvertizare, fxmNuExistaIn, u"Use", u"Windows", {u"Use", u"Windows", u"Window, Door, !GROUP"}),
       "Use=\"Windows\": the accepted values are: Window, Door, !GROUP; Kavelo keeps another value as written, but "
       "the format does not allow it"},
      {&seturi, P(fxvAvertizare, fxmFaraEfect, u"Left-Right", u"Q", {u"Left-Right", u"Left-Right=Q"}),
       "Left-Right=\"Q\": the accepted values are: L, R; Kavelo keeps this old value but never reads it"},
      {&seturi, P(fxvAvertizare, fxmFaraEfect, u"MinX", u"5", {u"MinX", u"MinX=5; MaxX="}),
       "MinX has no effect in Kavelo (MinX=5; MaxX=) - the row applies only to sizes between its limits: a minimum "
       "greater than 0 without a maximum, or a minimum above the maximum, leaves no size"},
      {&seturi,
       P(fxvAvertizare, fxmFaraEfect, u"MaxExtensionsLength", u"5",
         {u"MaxExtensionsLength", u"MaxExtensionsLength=5; EspagnoleteExtensions="}),
       "MaxExtensionsLength has no effect in Kavelo (MaxExtensionsLength=5; EspagnoleteExtensions=) - "
       "MaxExtensionsLength is read only with EspagnoleteExtensions"},
      {&seturi, P(fxvAvertizare, fxmFaraEfect, u"MaxExtensionsLength", u"5", {u"MaxExtensionsLength", u"x"}),
       "MaxExtensionsLength has no effect in Kavelo (x)"},
      {&seturi,
       P(fxvAvertizare, fxmFaraEfect, u"EspagnoleteExtensionsUp", u"",
         {u"EspagnoleteExtensionsUp", u"EspagnoleteExtensions="}),
       "EspagnoleteExtensionsUp has no effect in Kavelo (EspagnoleteExtensions=) - EspagnoleteExtensionsUp is read "
       "only with EspagnoleteExtensions"},
      // The lines of either attribute: one code per line, whether EspagnoleteExtensions is given or not.
      {&seturi,
       P(fxvAvertizare, fxmFaraEfect, u"EspagnoleteExtensionsUp", u"U1, U2", {u"EspagnoleteExtensionsUp", u"U1, U2"}),
       "EspagnoleteExtensionsUp has no effect in Kavelo (U1, U2) - write one code per line: a line with a list or a "
       "function is read as one unknown code"},
      {&seturi,
       P(fxvAvertizare, fxmFaraEfect, u"EspagnoleteExtensionsUp", u"f(U1)", {u"EspagnoleteExtensionsUp", u"f(U1)"}),
       "EspagnoleteExtensionsUp has no effect in Kavelo (f(U1)) - write one code per line: a line with a list or a "
       "function is read as one unknown code"},
      {&seturi,
       P(fxvAvertizare, fxmFaraEfect, u"EspagnoleteExtensions", u"E1;E2", {u"EspagnoleteExtensions", u"E1;E2"}),
       "EspagnoleteExtensions has no effect in Kavelo (E1;E2) - write one code per line: a line with a list or a "
       "function is read as one unknown code"},
      {&seturi,
       P(fxvAvertizare, fxmFaraEfect, u"EspagnoleteExtensionsUp", u"U1",
         {u"EspagnoleteExtensionsUp", u"Code=\"U1\"; Length="}),
       "EspagnoleteExtensionsUp has no effect in Kavelo (Code=\"U1\"; Length=) - the extension article has no "
       "Length greater than 0, so Kavelo never adds it"},
      {&seturi, P(fxvAvertizare, fxmFaraEfect, u"Side", u"", {u"Side", u"Side=Handle; Reference="}),
       "Side has no effect in Kavelo (Side=Handle; Reference=) - the row (or its article) gives a Side but no "
       "Reference, so Kavelo never positions the article: give the row a Reference"},
      {&articole, P(fxvAvertizare, fxmCotaBlocatorNuENumar, u"CamLockDimensions1", u"12,5", {u"2", u"B"}),
       "CamLockDimensions1=\"12,5\": The cam lock dimension 2 at the piece B is not a number"},
  };
  // Each expected string is the complete output of Text: prefix, message, suggestion and
  // explanation.
  for (const auto& c : cazuri) EXPECT_EQ(Utf8DinUtf16(c.texte->Text(c.p)), c.text);

  // The code contains a quote, so the refused lookup works only because ValoareAfisata gives it
  // the same form as the escaped code in the label.
  const TFerXmlProblema membru = P(fxvAvertizare, fxmArticolInexistent, u"Functions", u"A\"1", {u"A\"1"});
  EXPECT_EQ(Utf8DinUtf16(articole.Mesaj(membru)),
            "The hardware article with the code 'A\"1' is not in this file: it must already exist in the customer's "
            "database");
  // After this, the same problem is reported as refused, not missing.
  articole.AdaugaCodRefuzat(u"Record 3 (4:5) [Code=\"A\\\"1\"]");
  EXPECT_EQ(Utf8DinUtf16(articole.Mesaj(membru)),
            "The hardware article with the code 'A\"1' is a record of this file that is refused (see above)");
}

// The explanations are the tool's own lines, in English whatever the language
// of the messages (as the usage text says).
TEST_F(MessageTexts, RomanianMessagesKeepTheEnglishExplanations) {
  // With Romanian messages, the catalogue's part is Romanian, but the explanation after the dash
  // stays English.
  const TXmlCheckTexte texte(ro, xclRomana, xctArticoleFeronerie, u"");
  const TFerXmlProblema p = P(fxvAvertizare, fxmFaraEfect, u"OldCode", u"A", {u"OldCode", u"OldCode=A; Code=\"A\""});
  EXPECT_EQ(Utf8DinUtf16(texte.Explicatie(p)), "OldCode is the code the article had before: equal to Code it renames nothing");
  EXPECT_EQ(Utf8DinUtf16(texte.Text(p)),
            "OldCode nu are niciun efect în Kavelo (OldCode=A; Code=\"A\") - OldCode is the code the article had "
            "before: equal to Code it renames nothing");
  // The unknown-attribute text comes from the Romanian row that InlocuiesteMesaje put into the
  // catalogue. An empty value still shows as Foo="".
  EXPECT_EQ(Utf8DinUtf16(texte.Text(P(fxvEroare, fxmAtributNecunoscut, u"Foo", u"", {u"Foo"}))),
            "Foo=\"\": atributul Foo nu face parte din format");
}

// A code of the sets that the --articles file refuses is not "not in" that file.
TEST_F(MessageTexts, ACodeRefusedInTheArticlesFile) {
  // Refused codes are collected on the articles object and copied into a new sets object for each
  // language.
  TXmlCheckTexte articole(*en, xclEngleza, xctArticoleFeronerie, u"");
  articole.AdaugaCodRefuzat(u"Record 02 (4:3) [Code=\"NF-H100\"]");
  articole.AdaugaCodRefuzat(u"Record 03 (5:3) [Code=\"A\\\"1\"]");
  for (const TXmlCheckLimba limba : {xclEngleza, xclRomana}) {
    TXmlCheckTexte seturi(limba == xclEngleza ? *en : ro, limba, xctSeturiFeronerie, u"dir/a.xml");
    seturi.PreiaCoduriRefuzateCatalog(articole);
    const bool en = limba == xclEngleza;
    struct Caz {
      std::u16string cod;
      std::string mesaj;
    };
    // The last case shows the lookup is case-sensitive: nf-h100 does not match the refused
    // NF-H100, so it is reported as not in the file.
    const Caz cazuri[] = {
        {u"NF-H100", en ? "The hardware article with the code 'NF-H100' is refused in the articles file a.xml"
                        : "Articolul de feronerie cu codul 'NF-H100' este refuzat în fișierul de articole a.xml"},
        // The label holds the code in display form, the message the code as written.
        {u"A\"1", en ? "The hardware article with the code 'A\"1' is refused in the articles file a.xml"
                     : "Articolul de feronerie cu codul 'A\"1' este refuzat în fișierul de articole a.xml"},
        {u"nf-h100", en ? "The hardware article with the code 'nf-h100' is not in the articles file a.xml"
                        : "Articolul de feronerie cu codul 'nf-h100' nu există în fișierul de articole a.xml"},
    };
    for (const auto& c : cazuri)
      EXPECT_EQ(Utf8DinUtf16(seturi.Mesaj(P(fxvAvertizare, fxmArticolInexistent, u"Code", c.cod, {c.cod}))), c.mesaj);
  }
}

TEST_F(MessageTexts, CodesFromLabels) {
  // An escaped quote and a bracket inside the code are kept, because only the label's final
  // closing pair ends the code. A label without the marker, or one that does not end in the pair,
  // gives an empty code.
  EXPECT_EQ(CodDinEticheta(u"Record 07 (15:3) [Code=\"A-1\"]"), u"A-1");
  EXPECT_EQ(CodDinEticheta(u"Record 07 (15:3) [Code=\"a\\\"]b\"]"), u"a\\\"]b");
  EXPECT_EQ(CodDinEticheta(u"Record 07 (15:3) <Foo>"), u"");
  EXPECT_EQ(CodDinEticheta(u"Set 1 (1:1) [A|B|C|D]"), u"");
}

}  // namespace
}  // namespace kavelo
