/*
 * Turns the argument list into a TXmlCheckOptiuni record, or into the message of the first problem
 * found. A help flag anywhere wins before anything else is read. Each other argument is then a
 * switch, an option with a value (written "--name=value" or "--name value") or a positional
 * argument, and the positional arguments give the type and then the file. Last come the checks
 * across options: --version and --self-test need no type or file, and each report file must not be
 * a checked file, an .xml file or the other report's file.
 */
#include "app/command_line.h"

#include "check/version.h"
#include "platform/ascii.h"
#include "platform/files.h"
#include "platform/text_format.h"

namespace kavelo {

namespace {

const std::u16string kSeturi = u"hardware-sets";
const std::u16string kArticole = u"hardware-articles";

// Options that take no value. The name is already lowercased when it reaches here, so "--QUIET"
// matches too.
bool EsteComutator(const std::u16string& nume) {
  return nume == u"--quiet" || nume == u"--version" || nume == u"--self-test";
}

bool AreValoare(const std::u16string& nume) {
  return nume == u"--articles" || nume == u"--lang" || nume == u"--report" || nume == u"--json-report" ||
         nume == u"--format";
}

// Case-insensitive comparison of the full paths of file names (the folding of
// the names' letters).
bool AcelasiNume(const std::u16string& a, const std::u16string& b) {
  return EgalFaraCaz(CaleCompleta(a), CaleCompleta(b));
}

// Keeps the dot: "r.Xml" gives ".Xml". The folder is stripped first, so "a.d/report" gives an
// empty extension rather than ".d/report".
std::u16string Extensie(const std::u16string& nume) {
  const std::u16string fara = NumeFaraFolder(nume);
  const size_t p = fara.rfind(u'.');
  return p == std::u16string::npos ? std::u16string() : fara.substr(p);
}

// Sets the message and returns false, so that each failure in CitesteOptiuni is a single return.
bool Esec(std::u16string& mesaj, std::u16string text) {
  mesaj = std::move(text);
  return false;
}

}  // namespace

std::u16string CaleCompleta(const std::u16string& nume) {
  auto cale = CaleAbsoluta(nume);
  return cale ? *cale : nume;
}

bool CitesteOptiuni(const std::vector<std::u16string>& args, int maxIndex, TXmlCheckOptiuni& o,
                    std::u16string& mesaj) {
  // Resets both outputs, so nothing from an earlier call stays in the record or the message.
  o = TXmlCheckOptiuni();
  mesaj.clear();
  if (maxIndex < 0) return Esec(mesaj, u"no arguments");
  // The caller must give args at least maxIndex + 1 entries; an empty vector is passed as maxIndex
  // -1.
  const size_t n = static_cast<size_t>(maxIndex) + 1;

  // A separate pass, so that help wins even after an unknown option or a missing value. "--help"
  // ignores case, while "-h" and "/?" must match exactly; "--help=x" is not help.
  for (size_t i = 0; i < n; ++i)
    if (args[i] == u"-h" || args[i] == u"/?" || EgalFaraCaz(args[i], u"--help")) {
      o.swAjutor = true;
      return true;
    }

  // Holds the lowercased names, so "--quiet --QUIET" counts as a repeat.
  std::vector<std::u16string> vazute;
  std::vector<std::u16string> pozitionale;
  for (size_t i = 0; i < n; ++i) {
    const std::u16string& arg = args[i];
    if (arg.starts_with(u"--")) {
      const size_t egal = arg.find(u'=');
      const bool cuEgal = egal != std::u16string::npos;
      // Only the name is lowercased; the value keeps its case for the file names.
      const std::u16string nume = MinusculeAscii(cuEgal ? arg.substr(0, egal) : arg);
      // The message quotes the argument as typed, "=value" included. A bare "--" also ends here.
      if (!EsteComutator(nume) && !AreValoare(nume)) return Esec(mesaj, Format(u"unknown option %s", {arg}));
      for (const auto& v : vazute)
        if (v == nume) return Esec(mesaj, Format(u"option %s is given twice", {nume}));
      vazute.push_back(nume);
      if (EsteComutator(nume)) {
        if (cuEgal) return Esec(mesaj, Format(u"option %s takes no value", {nume}));
        if (nume == u"--quiet") o.swLiniste = true;
        else if (nume == u"--version") o.swVersiune = true;
        else o.swAutoTest = true;
        continue;
      }
      std::u16string valoare;
      if (cuEgal) {
        valoare = arg.substr(egal + 1);
      } else {
        if (i + 1 >= n) return Esec(mesaj, Format(u"option %s needs a value", {nume}));
        // The next argument is the value whatever it looks like, even "--quiet".
        valoare = args[++i];
      }
      // Rejects both "--lang=" and an empty next argument.
      if (valoare.empty()) return Esec(mesaj, Format(u"option %s needs a value", {nume}));
      if (nume == u"--articles") {
        o.FisierArticole = valoare;
      } else if (nume == u"--report") {
        o.FisierRaport = valoare;
      } else if (nume == u"--json-report") {
        o.FisierRaportJson = valoare;
      } else if (nume == u"--lang") {
        if (EgalFaraCaz(valoare, u"en")) o.Limba = xclEngleza;
        else if (EgalFaraCaz(valoare, u"ro")) o.Limba = xclRomana;
        else return Esec(mesaj, Format(u"unknown language \"%s\" for --lang: use en or ro", {valoare}));
      } else {
        if (EgalFaraCaz(valoare, u"text")) o.Format = xcfText;
        else if (EgalFaraCaz(valoare, u"json")) o.Format = xcfJson;
        else return Esec(mesaj, Format(u"unknown format \"%s\" for --format: use text or json", {valoare}));
      }
    } else if (arg.size() > 1 && arg[0] == u'-') {
      return Esec(mesaj, Format(u"unknown option %s", {arg}));
    } else {
      pozitionale.push_back(arg);
    }
  }

  // Names the third positional argument, the first one with no place.
  if (pozitionale.size() >= 3)
    return Esec(mesaj, Format(u"unexpected argument \"%s\": give one file to check", {pozitionale[2]}));
  if (!pozitionale.empty()) {
    TXmlCheckTip tip;
    if (TipDupaNume(pozitionale[0], tip)) {
      o.Tip = tip;
      // With a single positional argument only the type is set; the missing file is reported
      // further down.
      if (pozitionale.size() == 2) o.Fisier = pozitionale[1];
    } else if (pozitionale.size() == 2 && TipDupaNume(pozitionale[1], tip)) {
      return Esec(mesaj, Format(u"the type comes first: %s %s \"%s\"",
                                {std::u16string(kNumeUnealta), NumeTip(tip), pozitionale[0]}));
    } else if (SeTerminaCuFaraCaz(pozitionale[0], u".xml")) {
      const std::u16string unealta = kNumeUnealta;
      return Esec(mesaj, Format(u"the type is missing before the file: %s %s \"%s\" or %s %s \"%s\"",
                                {unealta, kSeturi, pozitionale[0], unealta, kArticole, pozitionale[0]}));
    } else {
      return Esec(mesaj, Format(u"unknown type \"%s\": use %s or %s", {pozitionale[0], kSeturi, kArticole}));
    }
  }

  // Version and self-test skip the checks below, but the positional arguments above were still
  // checked.
  if (o.swVersiune || o.swAutoTest) return true;
  if (o.Tip == xctNiciunul) return Esec(mesaj, Format(u"the type is missing: %s or %s", {kSeturi, kArticole}));
  if (o.Fisier.empty()) return Esec(mesaj, u"the file to check is missing");
  if (!o.FisierArticole.empty() && o.Tip != xctSeturiFeronerie)
    return Esec(mesaj, Format(u"--articles is only for %s: the articles file the sets refer to", {kSeturi}));
  if (!o.FisierRaport.empty()) {
    // The report file is checked against the files being checked, using full paths and ignoring
    // case. This test comes before the extension test, so "a.XML" gets this message.
    if (RaportulEsteVerificat(o, o.FisierRaport, AcelasiNume))
      return Esec(mesaj, MesajRaportVerificat(u"--report", o.FisierRaport));
    if (EgalFaraCaz(Extensie(o.FisierRaport), u".xml"))
      return Esec(mesaj, Format(u"--report \"%s\" is an .xml file: give the report another name (.txt, .json)",
                                {o.FisierRaport}));
  }
  if (!o.FisierRaportJson.empty()) {
    if (RaportulEsteVerificat(o, o.FisierRaportJson, AcelasiNume))
      return Esec(mesaj, MesajRaportVerificat(u"--json-report", o.FisierRaportJson));
    if (EgalFaraCaz(Extensie(o.FisierRaportJson), u".xml"))
      return Esec(mesaj, Format(u"--json-report \"%s\" is an .xml file: give the report another name (.json)",
                                {o.FisierRaportJson}));
    // Only when both reports are given; "r.json" and "./R.JSON" are the same file.
    if (!o.FisierRaport.empty() && AcelasiNume(o.FisierRaportJson, o.FisierRaport))
      return Esec(mesaj, MesajRapoarteAcelasiFisier(o));
  }
  return true;
}

}  // namespace kavelo
