/*
 * Builds the English message catalogue for tests and turns a problem list into one line per
 * problem, which tests compare as plain strings.
 */
#include "import/test_messages.h"

#include "import/english_messages.h"
#include "platform/utf.h"

namespace kavelo {

std::unique_ptr<TKVTrsStringsV2> CatalogEnglez() {
  const auto stream = SursaEngleza();
  return StringuriEngleza(*stream);
}

std::vector<std::string> LiniiProbleme(const TFerXmlProbleme& probleme, const TKVTrsStringsV2& en,
                                       bool doarNemarcate) {
  std::vector<std::string> linii;
  for (const auto& p : probleme.Lista())
    if (!doarNemarcate || !p.swUnitateNeschimbata)
      linii.push_back(std::string(p.Severitate == fxvEroare ? "E " : p.Severitate == fxvFatal ? "F " : "W ") +
                      Utf8DinUtf16(TextProblema(p, en)));
  return linii;
}

}  // namespace kavelo
