/*
 * Carries out one invocation. Dispecer parses the options and then prints the usage, prints the
 * version, runs the self-test or checks files. Ruleaza turns any std::exception thrown on that
 * path into an internal-error line and exit code 2. The English message table is read from the
 * provider only for the self-test and for a check in a language other than Romanian; a Romanian
 * check uses a default-constructed string table.
 */
#include "app/run.h"

#include "app/command_line.h"
#include "app/usage.h"
#include "check/check_run.h"
#include "check/json_writer.h"
#include "check/self_test.h"
#include "check/version.h"
#include "platform/exception.h"
#include "platform/text_format.h"

namespace kavelo {

namespace {

// Throws when the provider is empty or returns no stream. A missing table thus becomes an internal
// error reported by Ruleaza, not a null dereference.
std::unique_ptr<std::istream> TabelEnglez(const TSursaEngleza& sursa) {
  std::unique_ptr<std::istream> stream;
  if (sursa) stream = sursa();
  if (!stream) throw Exceptie(u"the English messages are not available");
  return stream;
}

void ScrieUtilizare(TXmlCheckIesire* iesire) {
  iesire->ScrieLinie(LinieVersiune());
  iesire->ScrieLinie(u"");
  iesire->Scrie(TextUtilizare());
}

int AutoTestul(const TSursaEngleza& sursa, TXmlCheckIesire* iesire) {
  iesire->ScrieLinie(LinieVersiune());
  std::vector<std::u16string> lipsa;
  {
    // The inner scope releases the stream as soon as AutoTest has listed the messages without an
    // English text.
    const auto stream = TabelEnglez(sursa);
    lipsa = AutoTest(*stream);
  }
  // Exit 0 when no message is missing. Otherwise exit 1, with the missing names listed one per
  // line.
  if (lipsa.empty()) {
    iesire->ScrieLinie(u"self-test: OK, every message has its English text");
    return 0;
  }
  iesire->ScrieLinie(u"self-test: FAILED, messages without an English text:");
  for (const auto& nume : lipsa) iesire->ScrieLinie(u"- " + nume);
  return 1;
}

int Dispecer(const std::vector<std::u16string>& args, int maxIndex, const TSursaEngleza& sursa,
             TXmlCheckIesire* iesire, TXmlCheckIesire* eroare) {
  TXmlCheckOptiuni optiuni;
  std::u16string mesaj;
  if (!CitesteOptiuni(args, maxIndex, optiuni, mesaj)) {
    // With no arguments at all (maxIndex -1), a parse failure prints the usage on standard output.
    // Any other failure writes the version, the reason and a pointer to --help on the error
    // channel. Both cases exit with 2.
    if (maxIndex < 0) {
      ScrieUtilizare(iesire);
    } else {
      eroare->ScrieLinie(LinieVersiune());
      eroare->ScrieLinie(u"error: " + mesaj);
      eroare->ScrieLinie(Format(u"Run %s --help for the usage.", {std::u16string(kNumeUnealta)}));
    }
    return 2;
  }
  if (optiuni.swAjutor) {
    ScrieUtilizare(iesire);
    return 0;
  }
  if (optiuni.swVersiune) {
    if (optiuni.Format == xcfJson)
      ScrieVersiuneJson(iesire);
    else
      iesire->ScrieLinie(LinieVersiune());
    return 0;
  }
  if (optiuni.swAutoTest) return AutoTestul(sursa, iesire);

  std::unique_ptr<TKVTrsStringsV2> stringuri;
  // Romanian needs no table, so the English stream is opened only for other languages and is
  // released once the strings are built.
  if (optiuni.Limba == xclRomana) {
    stringuri = std::make_unique<TKVTrsStringsV2>();
  } else {
    const auto stream = TabelEnglez(sursa);
    stringuri = StringuriEngleza(*stream);
  }
  return Verifica(optiuni, *stringuri, iesire, eroare);
}

}  // namespace

int Ruleaza(const std::vector<std::u16string>& args, int maxIndex, const TSursaEngleza& sursaEngleza,
            TXmlCheckIesire* iesire, TXmlCheckIesire* eroare) {
  try {
    return Dispecer(args, maxIndex, sursaEngleza, iesire, eroare);
  } catch (const std::exception& e) {
    // The nested try stops a failure while writing the error lines from escaping Ruleaza. Exit 2
    // is returned either way.
    try {
      eroare->ScrieLinie(LinieVersiune());
      eroare->ScrieLinie(u"internal error: " + MesajExceptie(e));
    } catch (...) {
    }
    return 2;
  }
}

}  // namespace kavelo
