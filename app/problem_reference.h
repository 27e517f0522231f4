// The problem reference (docs/problems.md): one section for every code the
// JSON report can carry, with its severity, its message in English and
// Romanian, what the import does, a small example file and the report it
// gives, and how to fix the file. The examples are checked when the
// reference is written, so each section shows what the checker really says.
#pragma once

#include <string>
#include <vector>

#include "import/english_messages.h"

namespace kavelo {

enum class TGrupReferinta { Fatal, Import, EroareFormat };

struct TIntrareReferinta {
  const char* Cod;
  TGrupReferinta Grup;
  const char* Severitate;  // what the severity means for the unit or the file
  const char* Import;      // what the import does with such a unit
  const char* Remediere;   // how to fix the file
  // The example: the command-line arguments after the program name, and the
  // files they name (sets.xml, articles.xml). Empty arguments: no example,
  // and FaraExemplu says why.
  const char* Argumente;
  const char* Fisier;           // the file checked, or nullptr when it must not exist
  const char* FisierArticole;   // the --articles file, or nullptr
  const char* FaraExemplu;
};

// Every entry, in the order of the reference.
const std::vector<TIntrareReferinta>& IntrariReferinta();

// Writes the reference as Markdown with LF line breaks. Runs every example in
// English and in Romanian in a scratch folder; false and the reason when an
// example does not give its code.
bool ScrieReferintaProbleme(const TSursaEngleza& sursa, std::string& text, std::string& eroare);

}  // namespace kavelo
