// The XML node reader: parses a hardware XML file and hands it to a callback
// piece by piece: the root element, then each child of the root with its
// whole subtree, then the end of the root with the root's own text. Only the
// subtree of the unit being read is in memory at any time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "import/problems.h"
#include "platform/input_stream.h"

namespace kavelo {

struct TFerXmlNod {
  std::u16string Nume;  // qualified name as written
  std::int32_t Linie = 0;
  std::int32_t Coloana = 0;
  // In document order; namespace declarations and schema-instance attributes
  // are not here.
  std::vector<std::pair<std::u16string, std::u16string>> Atribute;
  std::vector<std::unique_ptr<TFerXmlNod>> Copii;
  bool swText = false;  // non-blank text of its own, or a CDATA section
  std::u16string Text;  // a sample of that text, at most 200 UTF-16 units

  // The value of the first attribute with exactly this name.
  bool Atribut(std::u16string_view nume, std::u16string& valoare) const;
};

inline constexpr size_t kMaxText = 200;
inline constexpr int kAdancimeMaxima = 32;
// The largest single piece of markup (a start or end tag with its
// attributes, a comment, a processing instruction) the reader takes, in
// bytes of the file. No value of the format comes near it; a larger one ends
// the parse with an XML error of this message, instead of memory that grows
// with the token. Text between tags is not bounded: it is read in pieces.
inline constexpr std::uint64_t kMaxMarcaj = 64 * 1024 * 1024;
inline constexpr std::u16string_view kMesajMarcajPreaMare = u"a tag or comment is longer than 64 MB";

// Called with ordinal 0 for the root (no children, no text), 1, 2, ... for
// each child of the root at its end tag, and -1 at the end of the root. The
// node belongs to the reader and is freed when the callback returns.
using TFerXmlProcUnitate = std::function<void(TFerXmlNod& nod, std::int32_t ordin)>;

// True when the parse reached the end of the document or a callback raised
// EFerXmlOprire. False on an XML error (a piece of markup longer than
// kMaxMarcaj included, whose message is then kMesajMarcajPreaMare): problema
// is then the fatal problem to report. Any other exception of a callback is raised again after the parse.
// With swFaraCopii a unit comes without the elements inside it (no children,
// and no text of theirs): for a reader that needs only the units themselves.
bool CitesteXml(InputStream& stream, const TFerXmlProcUnitate& proc, TFerXmlProblema& problema,
                bool swFaraCopii = false);

// Where the reader stands once it has taken the bytes before a stop.
struct TFerXmlStareOprire {
  // Between two children of the root and nothing more: depth 1, no piece of
  // markup, CDATA section or non-blank text unfinished, no error or stop,
  // and a UTF-8 file (no other encoding declared, no UTF-16).
  bool swCurat = false;
  std::uint64_t Linii = 0;  // line breaks in those bytes, as the parser counts them
  std::int32_t Ordin = 0;   // children of the root started in them
};

// A reader of the rest of the file, for a parse that stops part way: another
// thread may read the bytes from Pozitie on while the parser reads those
// before. The parser gives it the root's start tag as written (only for a
// UTF-8 file whose tag ends before Pozitie), and once it has taken exactly
// Pozitie bytes asks Rest whether the rest was read. When it was (true), the
// children of the rest have been handed on, and the parser ends the root as
// at its end tag, with the rest's end position, and stops; otherwise it reads
// on by itself. Rest may raise EFerXmlOprire, which stops the parse as a
// callback's stop does.
class TFerXmlRest {
 public:
  virtual ~TFerXmlRest() = default;
  virtual std::uint64_t Pozitie() const = 0;
  virtual void Radacina(std::string_view marcaj) noexcept = 0;
  virtual bool Rest(const TFerXmlStareOprire& stare, std::int32_t& linieSfarsit, std::int32_t& coloanaSfarsit) = 0;
};

// As above, without children, the bytes from rest->Pozitie() on read by rest
// when it can.
bool CitesteXml(InputStream& stream, const TFerXmlProcUnitate& proc, TFerXmlProblema& problema, TFerXmlRest& rest);

// Line breaks in bytes as the parser counts them: a CR LF pair, a lone CR
// and a lone LF are one each. dupaCR says the byte before them was a CR, and
// is set to whether their last byte is.
std::uint64_t NumaraLinii(std::string_view octeti, bool& dupaCR);

// A taker of whole units, for a reader that hands each child of the root over
// instead of calling back (the root and its end are not handed over). Preda
// takes the unit of the given ordinal and may give back, in folosite, units
// it has done with, whose nodes the reader then reuses. It may raise
// EFerXmlOprire, which ends the parse as a callback's stop does.
class TFerXmlPredare {
 public:
  virtual ~TFerXmlPredare() = default;
  virtual void Preda(std::unique_ptr<TFerXmlNod> unitate, std::int32_t ordin,
                     std::vector<std::unique_ptr<TFerXmlNod>>& folosite) = 0;
};

// As above, with the units handed over whole.
bool CitesteXml(InputStream& stream, TFerXmlPredare& predare, TFerXmlProblema& problema);

}  // namespace kavelo
