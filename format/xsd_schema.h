// The XML schema (XSD) of format 2 for one kind of file, written from the
// column table: per element its attributes, per attribute its type, length or
// range, accepted values and whether it is mandatory, each with a
// documentation text that XML editors show on hover. The files in
// docs/schemas are generated from it and never edited by hand.
#pragma once

#include <string>

#include "format/vocabulary.h"

namespace kavelo {

// The file name of the schema of a content: "hardware-sets.xsd" or
// "hardware-articles.xsd".
std::string NumeFisierXsd(TFerXmlContinut continut);

// The schema of a content as UTF-8 text with LF line breaks.
std::string SchemaXsd(TFerXmlContinut continut);

// The documentation text of one column: its type, length or range, accepted
// values with their stored codes, whether it is mandatory, its forbidden
// characters, its Romanian name and its owner. Empty lines separate nothing:
// one sentence follows the other.
std::u16string DocumentatieColoana(const TFerXmlColoana& c);

}  // namespace kavelo
