/*
 * Loads the English message table from a file or a stream into a map from name to text. Traduce
 * swaps a message's text for its English one and keeps the message's leading and trailing blanks
 * as spaces. StringuriEngleza uses Traduce to translate a message catalogue. The built-in table is
 * given as a new string stream on each call.
 */
#include "import/english_messages.h"

#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/ascii.h"
#include "platform/exception.h"
#include "platform/saved_table.h"
#include "platform/utf.h"

namespace kavelo {

// Declared here so that the built-in table can be linked by name; its definition also carries
// extern, because a const array at namespace scope would otherwise have internal linkage.
extern const char kTabelEnglez[];

namespace {

// Throws an Exceptie naming the field when the table lacks it; a missing VarName or Text field
// makes the whole load fail.
size_t CampObligatoriu(const TabelSalvat& tabel, const char16_t* nume) {
  const int i = tabel.IndexCamp(nume);
  if (i < 0) throw Exceptie(u"the English table has no field " + std::u16string(nume));
  return static_cast<size_t>(i);
}

}  // namespace

// Each call copies the built-in table into a new stream, so each reader starts at its beginning.
std::unique_ptr<std::istream> SursaEngleza() {
  return std::make_unique<std::istringstream>(std::string(kTabelEnglez));
}

std::unique_ptr<TFerXmlTraducatorVar> TFerXmlTraducatorVar::Create(const std::u16string& numeFisier) {
  std::ifstream in(NumeSistemDinUtf16(numeFisier), std::ios::binary);
  if (!in) throw Exceptie(u"cannot open the English table " + numeFisier);
  return CreateDinStream(in);
}

std::unique_ptr<TFerXmlTraducatorVar> TFerXmlTraducatorVar::CreateDinStream(std::istream& stream) {
  const TabelSalvat tabel = CitesteTabelSalvat(stream);
  const size_t nume = CampObligatoriu(tabel, u"VarName");
  const size_t text = CampObligatoriu(tabel, u"Text");
  std::unique_ptr<TFerXmlTraducatorVar> t(new TFerXmlTraducatorVar());
  t->FTabel.reserve(tabel.Randuri.size());
  for (const auto& rand : tabel.Randuri)
    if (rand[nume] && rand[text]) t->FTabel.emplace(*rand[nume], *rand[text]);
  return t;
}

const std::u16string* TFerXmlTraducatorVar::TextPentru(const std::u16string& nume) const {
  const auto it = FTabel.find(nume);
  return it == FTabel.end() ? nullptr : &it->second;
}

// Trailing blanks are counted only when the text is not all blank, so no blank is counted twice.
// "\t\nRomână \r" has two leading and two trailing blanks and becomes "  English  ", while "  "
// becomes "  English". Without an English text, or with an empty one, Text is left unchanged and
// false is returned. The last three parameters are not used.
bool TFerXmlTraducatorVar::Traduce(const std::u16string& AVarName, std::u16string& Text, bool,
                                   const std::u16string&, bool) const {
  size_t inainte = 0;
  while (inainte < Text.size() && Text[inainte] <= u' ') ++inainte;
  size_t dupa = 0;
  if (inainte < Text.size())
    while (Text[Text.size() - 1 - dupa] <= u' ') ++dupa;
  const std::u16string* engleza = TextPentru(AVarName);
  if (engleza == nullptr || engleza->empty()) return false;
  std::u16string nou(inainte, u' ');
  nou += *engleza;
  nou.append(dupa, u' ');
  Text = std::move(nou);
  return true;
}

// Each message of the new catalogue is passed through Traduce by its name.
std::unique_ptr<TKVTrsStringsV2> StringuriEngleza(std::istream& stream) {
  const auto traducator = TFerXmlTraducatorVar::CreateDinStream(stream);
  auto stringuri = std::make_unique<TKVTrsStringsV2>();
  stringuri->Translate([&](const std::u16string& n, std::u16string& t, bool a, const std::u16string& o, bool r) {
    return traducator->Traduce(n, t, a, o, r);
  });
  return stringuri;
}

}  // namespace kavelo
