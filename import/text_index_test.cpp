/*
 * Checks that TIndexTexte numbers texts in insertion order and finds them after many table
 * growths, including texts longer than a block. Also checks that TIndexForme returns the first
 * text of a form and marks the form ambiguous once another text shares it.
 */
#include "import/text_index.h"

#include <gtest/gtest.h>

#include "platform/ascii.h"

namespace kavelo {
namespace {

TEST(TextIndex, FindsEveryTextAfterGrowing) {
  TIndexTexte index;
  EXPECT_EQ(index.Cauta(u"A"), -1);
  bool nou = false;
  // Long texts fill blocks and one is longer than a block; the empty text is a text.
  const std::u16string lung(40000, u'x');
  EXPECT_EQ(index.Insereaza(u"", nou), 0);
  EXPECT_TRUE(nou);
  for (int i = 1; i <= 5000; ++i) {
    const std::u16string text = i % 1000 == 0 ? lung + TextNumar(i) : u"A-" + TextNumar(i);
    EXPECT_EQ(index.Insereaza(text, nou), i);
    EXPECT_TRUE(nou);
  }
  EXPECT_EQ(index.Nr(), 5001);
  EXPECT_EQ(index.Insereaza(u"A-17", nou), 17);
  EXPECT_FALSE(nou);
  EXPECT_EQ(index.Cauta(u""), 0);
  EXPECT_EQ(index.Cauta(u"A-4999"), 4999);
  EXPECT_EQ(index.Cauta(lung + u"3000"), 3000);
  EXPECT_EQ(index.Text(3000), lung + u"3000");
  EXPECT_EQ(index.Text(2999), u"A-2999");
  EXPECT_EQ(index.Cauta(u"A-5001"), -1);
  // TIndexTexte compares texts exactly, so a difference in case alone is not found.
  EXPECT_EQ(index.Cauta(u"a-17"), -1);
}

TEST(TextIndex, FormsAreFoundAndAmbiguous) {
  TIndexTexte texte;
  // Forms are ASCII lower case, so "K17" and "k17" share the form "k17".
  TIndexForme forme(texte, [](std::u16string_view t) { return MinusculeAscii(t); });
  bool nou = false, ambiguu = true;
  EXPECT_EQ(forme.Cauta(u"A", ambiguu), -1);
  for (int i = 0; i < 300; ++i) EXPECT_TRUE(forme.Adauga(texte.Insereaza(u"K" + TextNumar(i), nou)));
  EXPECT_EQ(forme.Cauta(u"k17", ambiguu), 17);
  EXPECT_FALSE(ambiguu);
  EXPECT_FALSE(forme.Adauga(17));  // the same text again: not ambiguous
  EXPECT_EQ(forme.Cauta(u"k17", ambiguu), 17);
  EXPECT_FALSE(ambiguu);
  EXPECT_FALSE(forme.Adauga(texte.Insereaza(u"k17", nou)));
  EXPECT_EQ(forme.Cauta(u"k17", ambiguu), 17);  // the first text stays
  EXPECT_TRUE(ambiguu);
  // The upper-case query is itself no stored form, since every stored form is lower case.
  EXPECT_EQ(forme.Cauta(u"K17", ambiguu), -1);
  EXPECT_EQ(forme.Cauta(u"k299", ambiguu), 299);
  EXPECT_FALSE(ambiguu);
}

}  // namespace
}  // namespace kavelo
