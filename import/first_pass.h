// The first pass over a file: checks the root element, lists every child of
// the root as a unit with its key, and counts the units that share a key.
// Also the element rules the imports apply to every element they read.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "format/vocabulary.h"
#include "import/problems.h"
#include "import/xml_reader.h"
#include "platform/input_stream.h"

namespace kavelo {

struct TFerXmlFisier {
  std::int32_t Versiune = 1;  // 1 when FormatVersion is absent
  TFerXmlContinut Continut = fxcSeturi;
  bool swContinutDedus = false;
  std::u16string Serie;
  std::u16string Generator;
  std::vector<std::u16string> ColoaneClient;
  TFerXmlUnitati Unitati;
  bool swAliasDiagramaGreutate = false;
  // The units were listed by a quick look, not by the parser: the second
  // pass checks them against its own reading (TFerXmlVerificarePas1).
  bool swNeverificat = false;
};

// Called with the kilobytes read so far and the kilobytes of the whole file.
using TFerXmlProgres = std::function<void(std::int32_t citit, std::int32_t total)>;

// Runs the first pass over the stream from its start. The summary is always
// filled (after a fatal problem with what was learned until then). True when
// no fatal problem occurred.
bool FerXmlCitestePas1(InputStream& stream, TFerXmlContinut continut, TFerXmlProbleme& probleme,
                       const TFerXmlProgres& progres, TFerXmlFisier& fisier);

// How the first pass shares its reading with a second thread: a file of at
// least MarimeMinima bytes is cut at the first line from Inceput on (0: the
// middle of the file) that starts with a unit's start tag, and the part after
// the cut is read on a second thread at the same time. Its units count only
// when the part before the cut ends cleanly between two units; otherwise the
// caller's thread reads the whole file, so the results are always those of
// one reading from the start. Rezultat says what happened: no cut or no
// second thread, a cut whose second part was taken, or one that was not.
struct TFerXmlImpartirePas1 {
  std::uint64_t MarimeMinima = 1024 * 1024;
  std::uint64_t Inceput = 0;
  // Instead: the parser reads up to the first line that starts with a unit's
  // start tag, and the rest is only looked at quickly (ScaneazaUnitati),
  // whatever the size. Its units count only when the look got to the end;
  // the file is then still to be checked by the second pass.
  bool swRapid = false;
  // A file of at least this many bytes is looked at in two parts at once,
  // cut again at the first unit's line from its middle on.
  std::uint64_t MarimeDouaParti = 4 * 1024 * 1024;
  enum TRezultat { xipIntreg, xipImpartit, xipRespins } Rezultat = xipIntreg;
};
bool FerXmlCitestePas1(InputStream& stream, TFerXmlContinut continut, TFerXmlProbleme& probleme,
                       const TFerXmlProgres& progres, TFerXmlFisier& fisier, TFerXmlImpartirePas1& impartire);

// The check of units listed by a quick look against the parser's reading of
// them in the second pass: each unit's key, and whether one has the old
// name of the weight chart attribute. Name and position are checked as for
// every first pass.
class TFerXmlVerificarePas1 {
 public:
  explicit TFerXmlVerificarePas1(const TFerXmlFisier& fisier);
  // False when the unit of this ordinal is not as listed.
  bool Unitate(const TFerXmlNod& nod, std::int32_t ordin);
  // After the last unit: false when the units are not as listed.
  bool Sfarsit() const;

 private:
  const TFerXmlFisier& FFisier;
  bool swAlias = false;
};

std::u16string NumeContinut(TFerXmlContinut c);
TFerXmlElement ElementUnitate(TFerXmlContinut c);

// Whether the element name n is the expected name e (in format 1 also e
// followed by digits, for the unit and row elements).
bool ElementPermis(std::int32_t versiune, std::u16string_view n, std::u16string_view e);
// Reports an element that is not the expected one; true when it is.
bool VerificaElement(TFerXmlContinut c, std::int32_t versiune, std::u16string_view n, TFerXmlProbleme& probleme,
                     const TFerXmlProblema& model, std::u16string_view e);
std::u16string SugestieElement(TFerXmlContinut c, std::int32_t versiune, std::u16string_view n);
// An attribute by its XML name, or else by the Romanian alias of that column.
bool ValoareAtribut(const TFerXmlNod& nod, TFerXmlElement e, std::u16string_view nume, std::u16string& valoare);

}  // namespace kavelo
