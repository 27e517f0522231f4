#include "import/read_ahead.h"

#include <algorithm>
#include <system_error>
#include <thread>

#include "platform/threads.h"

namespace kavelo {

namespace {

// Moves the units of din to the end of in, leaving din empty.
void Muta(std::vector<std::unique_ptr<TFerXmlNod>>& din, std::vector<std::unique_ptr<TFerXmlNod>>& in) {
  if (in.empty()) {
    std::swap(din, in);
    return;
  }
  for (auto& u : din) in.push_back(std::move(u));
  din.clear();
}

// The parser's thread: the whole parse, its outcome handed over at the end.
void Parseaza(InputStream& stream, TFerXmlCoadaUnitati& coada) noexcept {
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

TFerXmlCoadaUnitati::TFerXmlCoadaUnitati(size_t marimeLot, size_t loturi)
    : FMarimeLot(std::max<size_t>(marimeLot, 1)), FLoturi(std::max<size_t>(loturi, 1)) {}

void TFerXmlCoadaUnitati::Preda(std::unique_ptr<TFerXmlNod> unitate, std::int32_t ordin,
                                std::vector<std::unique_ptr<TFerXmlNod>>& folosite) {
  if (FLotParser.empty()) FLotParser.reserve(FMarimeLot);
  FLotParser.emplace_back(std::move(unitate), ordin);
  if (FLotParser.size() < FMarimeLot) return;
  std::unique_lock<std::mutex> lacat(FMutex);
  while (FCoada.size() >= FLoturi && !swRenuntat) {
    swParserulAsteapta = true;
    FParserulAsteapta.wait(lacat);
  }
  swParserulAsteapta = false;
  if (swRenuntat) throw EFerXmlOprire();
  FCoada.push_back(std::move(FLotParser));
  FLotParser.clear();
  Muta(FFolosite, folosite);
  const bool trezeste = swCititorulAsteapta;
  lacat.unlock();
  if (trezeste) FCititorulAsteapta.notify_one();
}

void TFerXmlCoadaUnitati::Termina(bool ok, TFerXmlProblema problema, std::exception_ptr exceptie) noexcept {
  std::unique_lock<std::mutex> lacat(FMutex);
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
  if (FPozitieCititor >= FLotCititor.size()) {
    FLotCititor.clear();
    FPozitieCititor = 0;
    std::unique_lock<std::mutex> lacat(FMutex);
    Muta(FFolositeCititor, FFolosite);
    while (FCoada.empty() && !swTerminat) {
      swCititorulAsteapta = true;
      FCititorulAsteapta.wait(lacat);
    }
    swCititorulAsteapta = false;
    if (FCoada.empty()) return nullptr;
    FLotCititor = std::move(FCoada.front());
    FCoada.pop_front();
    const bool trezeste = swParserulAsteapta;
    lacat.unlock();
    if (trezeste) FParserulAsteapta.notify_one();
  }
  auto& [unitate, o] = FLotCititor[FPozitieCititor++];
  ordin = o;
  return std::move(unitate);
}

void TFerXmlCoadaUnitati::Inapoi(std::unique_ptr<TFerXmlNod> unitate) {
  FFolositeCititor.push_back(std::move(unitate));
}

void TFerXmlCoadaUnitati::Renunta() {
  std::unique_lock<std::mutex> lacat(FMutex);
  swRenuntat = true;
  const bool trezeste = swParserulAsteapta;
  lacat.unlock();
  if (trezeste) FParserulAsteapta.notify_one();
}

bool CitesteUnitatiPeLoc(InputStream& stream, const TFerXmlProcUnitate& unitate, TFerXmlProbleme& probleme) {
  TFerXmlProblema problema;
  const bool ok = CitesteXml(
      stream,
      [&unitate](TFerXmlNod& nod, std::int32_t ordin) {
        if (ordin >= 1) unitate(nod, ordin);
      },
      problema);
  if (!ok) probleme.Add(std::move(problema));
  return ok;
}

bool CitesteUnitatiInainte(InputStream& stream, const TFerXmlProcUnitate& unitate, TFerXmlProbleme& probleme,
                           size_t marimeLot, size_t loturi) {
  TFerXmlCoadaUnitati coada(marimeLot, loturi);
  std::thread fir;
  try {
    fir = std::thread(Parseaza, std::ref(stream), std::ref(coada));
  } catch (const std::system_error&) {
    return CitesteUnitatiPeLoc(stream, unitate, probleme);
  }
  FirParser parser(coada, std::move(fir));
  try {
    std::int32_t ordin = 0;
    while (std::unique_ptr<TFerXmlNod> nod = coada.Urmatoarea(ordin)) {
      unitate(*nod, ordin);
      coada.Inapoi(std::move(nod));
    }
  } catch (const EFerXmlOprire&) {
    return true;  // the parser stops at its next unit
  }
  parser.Asteapta();
  if (coada.ExceptieCitire()) std::rethrow_exception(coada.ExceptieCitire());
  if (!coada.Ok()) {
    probleme.Add(std::move(coada.Problema()));
    return false;
  }
  return true;
}

bool CitesteUnitati(InputStream& stream, const TFerXmlProcUnitate& unitate, TFerXmlProbleme& probleme) {
  return FireDisponibile() ? CitesteUnitatiInainte(stream, unitate, probleme)
                           : CitesteUnitatiPeLoc(stream, unitate, probleme);
}

}  // namespace kavelo
