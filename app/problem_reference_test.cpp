/*
 * Tests that the problem reference covers every code the checker can report, and that each entry
 * either has an example or says why it has none. Coduri gathers the entry codes for each test and
 * fails on a duplicate. The tests then compare that set with the code of every message kind and
 * with each fatal code ClasificaFatala can choose.
 */
#include "app/problem_reference.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "check/file_result.h"
#include "check/format_errors.h"
#include "check/json_report.h"
#include "import/problems.h"
#include "platform/utf.h"

namespace kavelo {
namespace {

// insert's second is false when the code is already in the set, so a code listed twice fails the
// calling test but is still counted once.
std::set<std::string> Coduri() {
  std::set<std::string> r;
  for (const auto& e : IntrariReferinta()) EXPECT_TRUE(r.insert(e.Cod).second) << "twice: " << e.Cod;
  return r;
}

// A new code cannot be missing from the reference: every problem code of a
// message kind, and every fatal code, has its section.
TEST(ProblemReference, HasEveryProblemCodeOfAMessageKind) {
  const auto coduri = Coduri();
  for (int k = 0; k < kNrMesaje; ++k) {
    const std::string cod = Utf8DinUtf16(CodProblema(static_cast<TFerXmlMesaj>(k)));
    EXPECT_TRUE(coduri.contains(cod)) << cod;
  }
}

TEST(ProblemReference, HasEveryFatalCode) {
  const auto coduri = Coduri();
  EXPECT_TRUE(coduri.contains("fileNotFound"));
  EXPECT_TRUE(coduri.contains("markupTooLarge"));
  for (int k = 0; k < kNrMesaje; ++k)
    for (const auto* atribut : {u"", u"FormatVersion", u"Content", u"Base"})
      for (const bool altImport : {false, true})
        for (const int linie : {0, 3}) {
          TXmlCheckFisier r;
          r.Tip = xctArticoleFeronerie;
          TFerXmlProblema p = ModelProblema(0, u"", u"");
          p.Severitate = fxvFatal;
          p.Mesaj = static_cast<TFerXmlMesaj>(k);
          p.Atribut = atribut;
          p.swAltImport = altImport;
          p.Linie = linie;
          ClasificaFatala(r, p);
          EXPECT_TRUE(coduri.contains(Utf8DinUtf16(r.CodFatal))) << Utf8DinUtf16(r.CodFatal);
        }
}

TEST(ProblemReference, EntryWithoutExampleSaysWhy) {
  for (const auto& e : IntrariReferinta()) {
    // An empty Argumente means no example. An entry with an example must leave FaraExemplu null,
    // so the two fields never disagree.
    if (std::string(e.Argumente).empty()) {
      EXPECT_NE(e.FaraExemplu, nullptr) << e.Cod;
    } else {
      EXPECT_EQ(e.FaraExemplu, nullptr) << e.Cod;
    }
  }
}

}  // namespace
}  // namespace kavelo
