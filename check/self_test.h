// The self-test: every message the import uses has an English text.
#pragma once

#include <istream>
#include <string>
#include <vector>

namespace kavelo {

// Collects the catalogue's message names: those that begin with "rsImpXml"
// and the six other names the import uses.
class TXmlCheckNumeMesaje {
 public:
  bool Colecteaza(const std::u16string& AVarName, std::u16string& Text, bool AddIfNotFound,
                  const std::u16string& AOrigin, bool AReports);
  std::vector<std::u16string> Nume;
};

// The message names without an English text, in catalogue order.
std::vector<std::u16string> AutoTest(std::istream& stream);

}  // namespace kavelo
