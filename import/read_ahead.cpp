/*
 * Runs the XML parse of the units on a second thread and feeds them to the caller's callback
 * through TFerXmlCoadaUnitati, a bounded queue of batches under one mutex. The parser fills a
 * batch of its own in Preda and pushes it when it closes, waiting while the queue is full. The
 * reader takes whole batches in Urmatoarea and gives nodes back through Inapoi; those nodes cross
 * to the parser on the next batch swap. Termina posts the outcome after the last batch, and
 * Renunta makes the next Preda throw EFerXmlOprire. CitesteUnitati then matches each unit against
 * the first pass's list and the stream's fingerprint.
 */
#include "import/read_ahead.h"

#include <algorithm>
#include <system_error>
#include <thread>

#include "platform/threads.h"

namespace kavelo {

namespace {

// Moves the units of din to the end of in, leaving din empty.
void Muta(std::vector<std::unique_ptr<TFerXmlNod>>& din, std::vector<std::unique_ptr<TFerXmlNod>>& in) {
  // When in is empty a swap moves the whole buffer at once, and din receives in's empty vector, so
  // din is left empty on both paths.
  if (in.empty()) {
    std::swap(din, in);
    return;
  }
  for (auto& u : din) in.push_back(std::move(u));
  din.clear();
}

// Counts the node and all its descendants. For example, a Set with 3 rows that each hold one child
// counts 1 + 3 + 3 = 7.
size_t NrNoduri(const TFerXmlNod& nod) {
  size_t n = 1;
  for (const auto& copil : nod.Copii) n += NrNoduri(*copil);
  return n;
}

// The parser's thread: the whole parse, its outcome handed over at the end.
void Parseaza(InputStream& stream, TFerXmlCoadaUnitati& coada) noexcept {
  // The thread function must not let an exception escape, because that would call std::terminate.
  // Anything CitesteXml throws is therefore captured and reaches the reader through Termina.
  bool ok = false;
  TFerXmlProblema problema;
  std::exception_ptr exceptie;
  try {
    ok = CitesteXml(stream, coada, problema);
  } catch (...) {
    exceptie = std::current_exception();
  }
  coada.Termina(ok, std::move(problema), exceptie);
}

// The parser's thread, joined whatever way the reading of the units ends; a
// reader that has not seen the end quits first, so that the parser stops.
class FirParser {
 public:
  FirParser(TFerXmlCoadaUnitati& coada, std::thread fir) : FCoada(coada), FFir(std::move(fir)) {}
  FirParser(const FirParser&) = delete;
  FirParser& operator=(const FirParser&) = delete;
  // The thread is still joinable only if Asteapta was not reached. Renunta first makes the
  // parser's next Preda throw instead of waiting for room, so the join cannot hang.
  ~FirParser() {
    if (!FFir.joinable()) return;
    FCoada.Renunta();
    FFir.join();
  }
  void Asteapta() { FFir.join(); }

 private:
  TFerXmlCoadaUnitati& FCoada;
  std::thread FFir;
};

}  // namespace

// Zero sizes are raised to 1, so a batch closes after at least one unit and the queue always has
// room for one batch. noduriLot is not clamped: a value of 0 closes every batch at one unit,
// because the count is at least 1 after each unit.
TFerXmlCoadaUnitati::TFerXmlCoadaUnitati(size_t marimeLot, size_t loturi, size_t noduriLot)
    : FMarimeLot(std::max<size_t>(marimeLot, 1)), FLoturi(std::max<size_t>(loturi, 1)), FNoduriLot(noduriLot) {}

void TFerXmlCoadaUnitati::Preda(std::unique_ptr<TFerXmlNod> unitate, std::int32_t ordin,
                                std::vector<std::unique_ptr<TFerXmlNod>>& folosite) {
  // The batch is empty here only at its start or after it has been moved out, so space is reserved
  // once per batch.
  if (FLotParser.empty()) FLotParser.reserve(FMarimeLot);
  FNoduriLotParser += NrNoduri(*unitate);
  FLotParser.emplace_back(std::move(unitate), ordin);
  // With the defaults 8 and 64, a batch closes at 8 units, or sooner when its node total reaches
  // 64. For example, two units of 40 nodes close the batch at the second unit.
  if (FLotParser.size() < FMarimeLot && FNoduriLotParser < FNoduriLot) return;
  FNoduriLotParser = 0;
  std::unique_lock<std::mutex> lacat(FMutex);
  // The loop re-checks after each wake, including spurious wakes. The flag lets the reader notify
  // only when the parser is actually waiting.
  while (FCoada.size() >= FLoturi && !swRenuntat) {
    swParserulAsteapta = true;
    FParserulAsteapta.wait(lacat);
  }
  swParserulAsteapta = false;
  if (swRenuntat) throw EFerXmlOprire();
  FCoada.push_back(std::move(FLotParser));
  FLotParser.clear();
  // While still holding the lock, the nodes the reader gave back are moved into the parser's
  // folosite, so that it can reuse them.
  Muta(FFolosite, folosite);
  const bool trezeste = swCititorulAsteapta;
  // Notifying after the unlock keeps the woken reader from blocking at once on the mutex that is
  // still held.
  lacat.unlock();
  if (trezeste) FCititorulAsteapta.notify_one();
}

void TFerXmlCoadaUnitati::Termina(bool ok, TFerXmlProblema problema, std::exception_ptr exceptie) noexcept {
  std::unique_lock<std::mutex> lacat(FMutex);
  // After Renunta no reader will take the batch, so it is dropped. If push_back fails, its
  // exception is kept only when the parse had none of its own.
  if (!FLotParser.empty() && !swRenuntat) {
    // The last batch, however full the queue is: the parse is over.
    try {
      FCoada.push_back(std::move(FLotParser));
    } catch (...) {
      if (!exceptie) exceptie = std::current_exception();
    }
  }
  swOk = ok;
  FProblema = std::move(problema);
  FExceptie = exceptie;
  swTerminat = true;
  const bool trezeste = swCititorulAsteapta;
  lacat.unlock();
  if (trezeste) FCititorulAsteapta.notify_one();
}

std::unique_ptr<TFerXmlNod> TFerXmlCoadaUnitati::Urmatoarea(std::int32_t& ordin) {
  // The shared state is touched only when the current batch is used up, so most calls take no
  // lock.
  if (FPozitieCititor >= FLotCititor.size()) {
    FLotCititor.clear();
    FPozitieCititor = 0;
    std::unique_lock<std::mutex> lacat(FMutex);
    // Nodes the reader gave back since its last batch become visible to the parser only here,
    // under the lock.
    Muta(FFolositeCititor, FFolosite);
    while (FCoada.empty() && !swTerminat) {
      swCititorulAsteapta = true;
      FCititorulAsteapta.wait(lacat);
    }
    swCititorulAsteapta = false;
    // Null is returned only when the queue is empty and the parse has ended, so every batch queued
    // before Termina is delivered first.
    if (FCoada.empty()) return nullptr;
    FLotCititor = std::move(FCoada.front());
    FCoada.pop_front();
    const bool trezeste = swParserulAsteapta;
    lacat.unlock();
    if (trezeste) FParserulAsteapta.notify_one();
  }
  // The moved-out slot stays null until the next refill clears the whole batch.
  auto& [unitate, o] = FLotCititor[FPozitieCititor++];
  ordin = o;
  return std::move(unitate);
}

// No lock is taken, because FFolositeCititor belongs to the reader alone until Urmatoarea hands it
// over.
void TFerXmlCoadaUnitati::Inapoi(std::unique_ptr<TFerXmlNod> unitate) {
  FFolositeCititor.push_back(std::move(unitate));
}

// Only the parser is woken: the reader is the caller and is not waiting on itself.
void TFerXmlCoadaUnitati::Renunta() {
  std::unique_lock<std::mutex> lacat(FMutex);
  swRenuntat = true;
  const bool trezeste = swParserulAsteapta;
  lacat.unlock();
  if (trezeste) FParserulAsteapta.notify_one();
}

bool CitesteUnitatiPeLoc(InputStream& stream, const TFerXmlProcUnitate& unitate, TFerXmlProblema& problema) {
  return CitesteXml(
      stream,
      [&unitate](TFerXmlNod& nod, std::int32_t ordin) {
        // Only ordinals 1 and up reach the callback, which matches what CitesteUnitatiInainte
        // delivers.
        if (ordin >= 1) unitate(nod, ordin);
      },
      problema);
}

bool CitesteUnitatiInainte(InputStream& stream, const TFerXmlProcUnitate& unitate, TFerXmlProblema& problema,
                           size_t marimeLot, size_t loturi, size_t noduriLot) {
  TFerXmlCoadaUnitati coada(marimeLot, loturi, noduriLot);
  std::thread fir;
  try {
    // If no thread can be started, the same read is done on the caller's thread.
    fir = std::thread(Parseaza, std::ref(stream), std::ref(coada));
  } catch (const std::system_error&) {
    return CitesteUnitatiPeLoc(stream, unitate, problema);
  }
  // FirParser is created only once the thread exists. On any exit, including an exception of the
  // callback, its destructor quits the queue and joins before coada is destroyed.
  FirParser parser(coada, std::move(fir));
  try {
    std::int32_t ordin = 0;
    while (std::unique_ptr<TFerXmlNod> nod = coada.Urmatoarea(ordin)) {
      unitate(*nod, ordin);
      coada.Inapoi(std::move(nod));
    }
  } catch (const EFerXmlOprire&) {
    // The callback's stop ends the read as a success with no problem. The parser is stopped by the
    // destructor of parser.
    problema = TFerXmlProblema();
    return true;  // the parser stops at its next unit
  }
  // The join comes before the outcome is read; Urmatoarea has already returned null, so Termina
  // has run.
  parser.Asteapta();
  if (coada.ExceptieCitire()) std::rethrow_exception(coada.ExceptieCitire());
  problema = std::move(coada.Problema());
  return coada.Ok();
}

bool CitesteUnitatiXml(InputStream& stream, const TFerXmlProcUnitate& unitate, TFerXmlProblema& problema) {
  return FireDisponibile() ? CitesteUnitatiInainte(stream, unitate, problema)
                           : CitesteUnitatiPeLoc(stream, unitate, problema);
}

bool CitesteUnitati(InputStream& stream, const TFerXmlUnitati& unitati, const AmprentaFlux& amprenta,
                    const TFerXmlProcUnitate& unitate, TFerXmlProbleme& probleme) {
  return CitesteUnitati(stream, unitati, amprenta, unitate, probleme, nullptr, nullptr);
}

bool CitesteUnitati(InputStream& stream, const TFerXmlUnitati& unitati, const AmprentaFlux& amprenta,
                    const TFerXmlProcUnitate& unitate, TFerXmlProbleme& probleme, TFerXmlVerificarePas1* verificare,
                    bool* swReluare) {
  // The fingerprint is compared before the read; a stream that has already changed skips the read
  // entirely.
  bool swModificat = stream.Amprenta() != amprenta;
  if (!swModificat) {
    size_t citite = 0;
    TFerXmlProblema problema;
    const bool ok = CitesteUnitatiXml(
        stream,
        [&](TFerXmlNod& nod, std::int32_t ordin) {
          // Ordinals start at 1, so ordinal 1 checks entry 0 of unitati. A unit past the list's
          // end, one that differs from its entry, or one that verificare rejects ends the read.
          const auto index = static_cast<size_t>(ordin - 1);
          if (index >= unitati.size() || !unitati.AcelasiElement(index, nod.Nume, nod.Linie, nod.Coloana) ||
              (verificare != nullptr && !verificare->Unitate(nod, ordin))) {
            swModificat = true;
            // The stop makes the read return true, so swModificat is the only record that a
            // mismatch ended it.
            throw EFerXmlOprire();
          }
          citite = index + 1;
          unitate(nod, ordin);
        },
        problema);
    // With verificare set, a read failure falls through to the swReluare path instead of adding
    // the problem.
    if (!ok && problema.Linie <= 0 && verificare == nullptr) {  // the system could not read the file
      probleme.Add(std::move(problema));
      return false;
    }
    // For example, if the list holds 10 units and only 9 arrive, citite is 9 and the file counts
    // as changed. Each condition is checked after the read, including the fingerprint a second
    // time.
    swModificat = swModificat || !ok || citite != unitati.size() || stream.Amprenta() != amprenta ||
                  (verificare != nullptr && !verificare->Sfarsit());
  }
  if (!swModificat) return true;
  if (verificare != nullptr) {
    // Units of a quick look that the parser does not read as listed: the
    // file is read again, as if for the first time.
    *swReluare = true;
    return false;
  }
  // Without verificare, any change becomes the single fatal problem fxmFisierModificat.
  probleme.Adauga(ModelProblema(0, u"", u""), fxvFatal, fxmFisierModificat, u"", u"", {}, u"");
  return false;
}

}  // namespace kavelo
