/*
 * Drives Ruleaza end to end with in-memory output channels and controlled providers of the English
 * table. The local Ruleaza passes args.size()-1 as maxIndex and returns the exit code with both
 * channels as UTF-8 text. SursaModificata builds providers that read the embedded table, change
 * its rows and serve it again, so a test can damage the table without touching the real one.
 */
#include "app/run.h"

#include <gtest/gtest.h>

#include <sstream>

#include "check/version.h"
#include "platform/saved_table.h"
#include "platform/utf.h"

namespace kavelo {
namespace {

struct Iesire {
  Iesire() : stream(new MemoryOutputStream()), canal(stream, false, true) {}
  // Flushes the channel first, so output still buffered in canal reaches the memory stream before
  // it is read.
  std::string Text() {
    canal.Goleste();
    return stream->Data();
  }
  MemoryOutputStream* stream;
  TXmlCheckIesireUtf8 canal;
};

struct Rulare {
  int cod;
  std::string out, err;
};

// For an empty args, maxIndex becomes -1, the value Ruleaza treats as no arguments.
Rulare Ruleaza(std::vector<std::u16string> args, const TSursaEngleza& sursa) {
  Iesire out, err;
  Rulare r;
  r.cod = kavelo::Ruleaza(args, static_cast<int>(args.size()) - 1, sursa, &out.canal, &err.canal);
  r.out = out.Text();
  r.err = err.Text();
  return r;
}

// A provider of the embedded table with rows changed by f.
TSursaEngleza SursaModificata(std::function<void(TabelSalvat&)> f) {
  // The lambda copies f and reads a fresh embedded table on each call, so every call of the
  // provider yields its own modified stream.
  return [f]() -> std::unique_ptr<std::istream> {
    auto stream = SursaEngleza();
    TabelSalvat t = CitesteTabelSalvat(*stream);
    f(t);
    return std::make_unique<std::istringstream>(ScrieTabelSalvat(t));
  };
}

const std::string kV = Utf8DinUtf16(LinieVersiune());

TEST(Run, SelfTestFailsOnADamagedTable) {
  // Removes the row of rsImpXmlLipseste and gives rsArticolDublu a text of only whitespace. The
  // expected output lists both as missing, so a whitespace-only text counts as no text.
  const auto sursa = SursaModificata([](TabelSalvat& t) {
    std::erase_if(t.Randuri, [](const auto& r) { return r[0] == u"rsImpXmlLipseste"; });
    for (auto& r : t.Randuri)
      if (r[0] == u"rsArticolDublu") r[1] = u" \t";
  });
  const Rulare r = Ruleaza({u"--self-test"}, sursa);
  EXPECT_EQ(r.cod, 1);
  EXPECT_EQ(r.out, kV + "\r\nself-test: FAILED, messages without an English text:\r\n- rsArticolDublu\r\n"
                        "- rsImpXmlLipseste\r\n");
  EXPECT_EQ(r.err, "");
}

TEST(Run, MissingOrUnreadableEnglishTableIsAnInternalError) {
  // An empty provider and one returning a null stream must both give exit 2 and the same internal
  // error, for the self-test and for a check in English.
  for (const TSursaEngleza& sursa : {TSursaEngleza(), TSursaEngleza([] { return std::unique_ptr<std::istream>(); })}) {
    for (const auto& args : {std::vector<std::u16string>{u"--self-test"},
                             std::vector<std::u16string>{u"hardware-articles", u"a.xml"}}) {
      const Rulare r = Ruleaza(args, sursa);
      EXPECT_EQ(r.cod, 2);
      EXPECT_EQ(r.err, kV + "\r\ninternal error: the English messages are not available\r\n");
    }
  }
  // A table with a header and an unfinished row. The version line is already on standard output
  // when the table fails to parse, so out keeps it while err gets the parse error.
  const Rulare r = Ruleaza({u"--self-test"},
                           [] { return std::make_unique<std::istringstream>("KVTABLE 1\nROW\n"); });
  EXPECT_EQ(r.cod, 2);
  EXPECT_EQ(r.out, kV + "\r\n");
  EXPECT_EQ(r.err, kV + "\r\ninternal error: the saved table is damaged: line 2: the end is missing\r\n");
}

// The provider counts its calls: none for --lang ro, one for the default check in English.
TEST(Run, RomanianCheckNeverOpensTheEnglishTable) {
  int apeluri = 0;
  const TSursaEngleza sursa = [&apeluri] {
    ++apeluri;
    return SursaEngleza();
  };
  Ruleaza({u"--lang", u"ro", u"hardware-sets", u"x.xml"}, sursa);
  EXPECT_EQ(apeluri, 0);
  Ruleaza({u"hardware-sets", u"x.xml"}, sursa);
  EXPECT_EQ(apeluri, 1);
}

}  // namespace
}  // namespace kavelo
