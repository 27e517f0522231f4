// For tests of the XML node reader: a node with its position, attributes,
// text and children in one line.
#pragma once

#include <string>

#include "import/xml_reader.h"
#include "platform/utf.h"

namespace kavelo {

inline std::string DescrieNod(const TFerXmlNod& n) {
  std::string s = Utf8DinUtf16(n.Nume) + " " + std::to_string(n.Linie) + ":" + std::to_string(n.Coloana);
  for (const auto& [a, v] : n.Atribute) s += " " + Utf8DinUtf16(a) + "=" + Utf8DinUtf16(v);
  if (n.swText) s += " text[" + Utf8DinUtf16(n.Text) + "]";
  for (const auto& c : n.Copii) s += " {" + DescrieNod(*c) + "}";
  return s;
}

}  // namespace kavelo
