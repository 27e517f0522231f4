// Reading ahead: the second pass of an import parses the file on a thread of
// its own, a few units ahead of the checks. The parser's thread hands the
// units over in small batches through a bounded queue; the checks give each
// unit back when done with it, and the parser reuses its nodes. Whatever ends
// one side reaches the other as data: the parse's outcome (its end, an XML
// error, an exception) follows its last unit, and a reader of the units that
// quits (a stop or an exception of its own) wakes the parser, which ends at
// its next unit. A build without threads reads on the caller's thread.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "import/first_pass.h"
#include "import/problems.h"
#include "import/unit_list.h"
#include "import/xml_reader.h"
#include "platform/input_stream.h"

namespace kavelo {

// The queue between the parser's thread and the reader of the units. At most
// loturi batches wait in it; a batch closes at marimeLot units or at
// noduriLot elements, whichever comes first, so that large units (sets with
// their rows) are handed over one by one and few of them are on their way.
class TFerXmlCoadaUnitati : public TFerXmlPredare {
 public:
  explicit TFerXmlCoadaUnitati(size_t marimeLot = 8, size_t loturi = 4, size_t noduriLot = 64);
  TFerXmlCoadaUnitati(const TFerXmlCoadaUnitati&) = delete;
  TFerXmlCoadaUnitati& operator=(const TFerXmlCoadaUnitati&) = delete;

  // The parser's side. Preda waits while the queue is full, and raises
  // EFerXmlOprire once the reader has quit; it gives back the units the
  // reader is done with. Termina hands over the parse's outcome after its
  // last unit, and never waits.
  void Preda(std::unique_ptr<TFerXmlNod> unitate, std::int32_t ordin,
             std::vector<std::unique_ptr<TFerXmlNod>>& folosite) override;
  void Termina(bool ok, TFerXmlProblema problema, std::exception_ptr exceptie) noexcept;

  // The reader's side. Urmatoarea gives the next unit and its ordinal, or
  // null once the parse has ended and every unit was given. Inapoi takes a
  // unit back when the reader is done with it. Renunta quits: the parser
  // stops at its next unit.
  std::unique_ptr<TFerXmlNod> Urmatoarea(std::int32_t& ordin);
  void Inapoi(std::unique_ptr<TFerXmlNod> unitate);
  void Renunta();

  // The parse's outcome, once Urmatoarea has given null: what the reader
  // returned, its fatal problem, and the exception that ended it, if any.
  bool Ok() const { return swOk; }
  TFerXmlProblema& Problema() { return FProblema; }
  std::exception_ptr ExceptieCitire() const { return FExceptie; }

 private:
  using Lot = std::vector<std::pair<std::unique_ptr<TFerXmlNod>, std::int32_t>>;

  const size_t FMarimeLot;
  const size_t FLoturi;
  const size_t FNoduriLot;

  std::mutex FMutex;
  std::condition_variable FCititorulAsteapta;  // for a batch or the end
  std::condition_variable FParserulAsteapta;   // for room in the queue, or the reader's quitting
  bool swCititorulAsteapta = false;
  bool swParserulAsteapta = false;
  std::deque<Lot> FCoada;
  std::vector<std::unique_ptr<TFerXmlNod>> FFolosite;  // given back, not yet taken by the parser
  bool swTerminat = false;
  bool swRenuntat = false;
  bool swOk = true;
  TFerXmlProblema FProblema;
  std::exception_ptr FExceptie;

  Lot FLotParser;  // the batch being filled, the parser's own
  size_t FNoduriLotParser = 0;
  Lot FLotCititor;  // the batch being read, the reader's own
  size_t FPozitieCititor = 0;
  std::vector<std::unique_ptr<TFerXmlNod>> FFolositeCititor;  // the reader's own, until its next batch
};

// The second pass of an import: each child of the root (ordinal 1, 2, ...)
// to the callback, read ahead on a thread of its own when the build has
// threads. It trusts nothing of the first pass: the stream must be in the
// state it was in before the first pass (amprenta) before and after this
// read, and each child must be the unit the first pass listed at its place
// (name and position), with none more and none fewer. Otherwise the file
// changed between the reads: the read stops before the unit that does not
// match, the fatal problem fxmFisierModificat is added and the result is
// false. False too on a read error, whose fatal problem is then added. An XML
// error here, where the first pass met none, is a change of the file. An
// exception of the callback passes on once the parser has ended.
bool CitesteUnitati(InputStream& stream, const TFerXmlUnitati& unitati, const AmprentaFlux& amprenta,
                    const TFerXmlProcUnitate& unitate, TFerXmlProbleme& probleme);
// The same for units a quick look listed, checked by verificare as they are
// read: where anything differs (or the file has an XML error, or cannot be
// read) no problem is added, and swReluare is set instead: the whole import
// is to be done again with a first pass by the parser.
bool CitesteUnitati(InputStream& stream, const TFerXmlUnitati& unitati, const AmprentaFlux& amprenta,
                    const TFerXmlProcUnitate& unitate, TFerXmlProbleme& probleme, TFerXmlVerificarePas1* verificare,
                    bool* swReluare);

// The reading of the units by itself, as CitesteXml answers: true at the end
// of the document or after a callback's EFerXmlOprire, false with the fatal
// problem on an XML error. CitesteUnitatiXml reads ahead when the build has
// threads; the two ways of it are on the caller's thread alone, and read
// ahead through a queue of the given sizes (on the caller's thread when no
// thread can be started).
bool CitesteUnitatiXml(InputStream& stream, const TFerXmlProcUnitate& unitate, TFerXmlProblema& problema);
bool CitesteUnitatiPeLoc(InputStream& stream, const TFerXmlProcUnitate& unitate, TFerXmlProblema& problema);
bool CitesteUnitatiInainte(InputStream& stream, const TFerXmlProcUnitate& unitate, TFerXmlProblema& problema,
                           size_t marimeLot = 8, size_t loturi = 4, size_t noduriLot = 64);

}  // namespace kavelo
