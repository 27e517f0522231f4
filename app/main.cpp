// The program's entry: takes the arguments, makes the standard channels,
// runs the tool, flushes, and ends with the run's exit code. Started from
// Explorer, in a window of its own, it checks a file dropped on it with the
// type the file declares, and keeps the window open until Enter is pressed.
#include "app/dropped_file.h"
#include "app/run.h"
#include "check/version.h"
#include "format/vocabulary.h"
#include "import/unit_scan.h"
#include "platform/console.h"
#include "platform/entry.h"
#include "platform/exception.h"
#include "platform/output_channel.h"
#include "platform/utf.h"

namespace {

// When standard output fails at the final flush, what standard error holds
// (an error about the report file, say) is still worth delivering.
void GolesteEroarea(kavelo::TXmlCheckIesire* eroare) {
  if (eroare == nullptr) return;
  try {
    eroare->Goleste();
  } catch (...) {
  }
}

}  // namespace

int kavelo::Intrare(std::vector<std::u16string> args) {
  using namespace kavelo;
  PregatesteManereleStandard();
  const bool fereastraProprie = ConsolaProprie() && PornitDinExplorer(args);
  int cod = 2;
  std::unique_ptr<TXmlCheckIesire> iesire, eroare;
  try {
    IdBuild = Utf16DinUtf8(KAVELO_BUILD_ID);
#if defined(KAVELO_FARA_SCANARE)
    // A build for the tests: the units listed by the parser, to compare with.
    PermiteScanare(false);
#endif
    ConstruiesteTabelFormat();
    if (fereastraProprie) args = ArgumenteDinExplorer(std::move(args), InterfataRomana());
    iesire = IesireStandard(CanalStandard::Iesire);
    eroare = IesireStandard(CanalStandard::Eroare);
    cod = Ruleaza(args, static_cast<int>(args.size()) - 1, SursaEngleza, iesire.get(), eroare.get());
    iesire->Goleste();
    eroare->Goleste();
  } catch (const std::exception& e) {
    cod = 2;
    GolesteEroarea(eroare.get());
    ScrieEroareBruta(u"internal error: " + MesajExceptie(e) + u"\r\n");
  } catch (...) {
    cod = 2;
    GolesteEroarea(eroare.get());
    ScrieEroareBruta(u"internal error: unknown exception\r\n");
  }
  if (fereastraProprie) {
    // The window closes with the program: what it says must stay readable.
    try {
      if (iesire) {
        iesire->ScrieLinie(u"");
        iesire->ScrieLinie(kTextApasaEnter);
        iesire->Goleste();
      }
    } catch (...) {
    }
    AsteaptaEnter();
  }
  eroare.reset();
  iesire.reset();
  return cod;
}
