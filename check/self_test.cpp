/*
 * Walks the message catalogue through a collecting callback. It then lists each import message
 * name whose English text, read from the stream, is absent or only blanks.
 */
#include "check/self_test.h"

#include "import/english_messages.h"
#include "platform/ascii.h"

namespace kavelo {

namespace {

constexpr const char16_t* kNumeImport[] = {
    u"rsFisierIncompatibil",         u"rsFisierulXNuExista",
    u"rsArticolFeronerieInexistent", u"rsDiagramaDeGreutateLaXNedefinita",
    u"rsCotaBlocatorXLaPiesaXNuEsteNumar", u"rsArticolDublu",
};

}  // namespace

bool TXmlCheckNumeMesaje::Colecteaza(const std::u16string& AVarName, std::u16string&, bool,
                                     const std::u16string&, bool) {
  // The prefix test is case-sensitive, while the six listed names match ignoring ASCII case. It
  // returns false for every name.
  bool ia = AVarName.starts_with(u"rsImpXml");
  for (const char16_t* n : kNumeImport) ia = ia || EgalFaraCaz(AVarName, n);
  if (ia) Nume.push_back(AVarName);
  return false;
}

std::vector<std::u16string> AutoTest(std::istream& stream) {
  const auto traducator = TFerXmlTraducatorVar::CreateDinStream(stream);
  TXmlCheckNumeMesaje nume;
  TKVTrsStringsV2 stringuri;
  stringuri.Translate([&](const std::u16string& n, std::u16string& t, bool a, const std::u16string& o, bool r) {
    return nume.Colecteaza(n, t, a, o, r);
  });
  std::vector<std::u16string> lipsa;
  for (const auto& n : nume.Nume) {
    const std::u16string* text = traducator->TextPentru(n);
    if (text == nullptr || TaieBlancuri(*text).empty()) lipsa.push_back(n);
  }
  // A catalogue that yields no names gives a one-entry list, so an empty result means at least one
  // name was checked.
  if (nume.Nume.empty()) lipsa.push_back(u"(no message name found)");
  return lipsa;
}

}  // namespace kavelo
