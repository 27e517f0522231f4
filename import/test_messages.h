// For tests: the catalogue with the English texts of the embedded table, and
// a list's problems as the lines the tests compare.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "import/message_catalog.h"
#include "import/problems.h"

namespace kavelo {

std::unique_ptr<TKVTrsStringsV2> CatalogEnglez();

// Each problem as its severity's letter (E, F or W), a space and its English
// text, in list order; with doarNemarcate, only the problems of units that
// are not unchanged.
std::vector<std::string> LiniiProbleme(const TFerXmlProbleme& probleme, const TKVTrsStringsV2& en,
                                       bool doarNemarcate = false);

}  // namespace kavelo
