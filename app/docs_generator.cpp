// The documentation generator: writes what the project publishes about the
// format and the checker from the program's own tables, so that none of it can
// drift from the checker. Usage: kavelo_docs <what> <output file>, where what
// is hardware-sets.xsd, hardware-articles.xsd or problems.md.
#include <cstdio>
#include <fstream>
#include <string>

#include "app/problem_reference.h"
#include "import/english_messages.h"
#include "format/vocabulary.h"
#include "format/xsd_schema.h"

namespace {

bool Scrie(const std::string& cale, const std::string& text) {
  std::ofstream f(cale, std::ios::binary);
  f << text;
  f.close();
  return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kavelo;
  if (argc != 3) {
    std::fprintf(stderr, "usage: kavelo_docs hardware-sets.xsd|hardware-articles.xsd|problems.md <output file>\n");
    return 2;
  }
  ConstruiesteTabelFormat();
  const std::string ce = argv[1];
  std::string text;
  if (ce == NumeFisierXsd(fxcSeturi)) {
    text = SchemaXsd(fxcSeturi);
  } else if (ce == NumeFisierXsd(fxcArticole)) {
    text = SchemaXsd(fxcArticole);
  } else if (ce == "problems.md") {
    std::string eroare;
    if (!ScrieReferintaProbleme(SursaEngleza, text, eroare)) {
      std::fprintf(stderr, "kavelo_docs: %s\n", eroare.c_str());
      return 2;
    }
  } else {
    std::fprintf(stderr, "kavelo_docs: unknown document %s\n", argv[1]);
    return 2;
  }
  if (!Scrie(argv[2], text)) {
    std::fprintf(stderr, "kavelo_docs: cannot write %s\n", argv[2]);
    return 2;
  }
  return 0;
}
