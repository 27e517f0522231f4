/*
 * Keeps the check types, each with a name and an alias, maps between types and those names, and
 * builds the messages for report files that clash with the checked files or with each other.
 */
#include "check/options.h"

#include "platform/ascii.h"
#include "platform/text_format.h"

namespace kavelo {

namespace {

struct NumeTipuri {
  TXmlCheckTip Tip;
  const char16_t* Nume;
  const char16_t* Alias;
};
// Each type has one entry. NumeTip gives the first name, TipDupaNume accepts either name, and
// xctNiciunul has no entry, so its name is empty.
constexpr NumeTipuri kTipuri[] = {
    {xctSeturiFeronerie, u"hardware-sets", u"feronerie-seturi"},
    {xctArticoleFeronerie, u"hardware-articles", u"feronerie-articole"},
};

}  // namespace

bool RaportulEsteVerificat(const TXmlCheckOptiuni& o, const std::u16string& raport,
                           const std::function<bool(const std::u16string&, const std::u16string&)>& acelasi) {
  // An empty file name is skipped, so an unset --articles file never matches. How two names are
  // compared is left to acelasi.
  for (const std::u16string* verificat : {&o.Fisier, &o.FisierArticole})
    if (!verificat->empty() && acelasi(raport, *verificat)) return true;
  return false;
}

std::u16string MesajRaportVerificat(const std::u16string& optiune, const std::u16string& raport) {
  return Format(u"%s \"%s\" is a file being checked: give another file for the report", {optiune, raport});
}

std::u16string MesajRapoarteAcelasiFisier(const TXmlCheckOptiuni& o) {
  return Format(u"--json-report \"%s\" is the --report file: give each report a file of its own",
                {o.FisierRaportJson});
}

std::u16string NumeTip(TXmlCheckTip tip) {
  for (const auto& t : kTipuri)
    if (t.Tip == tip) return t.Nume;
  return std::u16string();
}

bool TipDupaNume(const std::u16string& nume, TXmlCheckTip& tip) {
  for (const auto& t : kTipuri)
    if (EgalFaraCaz(nume, t.Nume) || EgalFaraCaz(nume, t.Alias)) {
      tip = t.Tip;
      return true;
    }
  // tip keeps the value it had when no name or alias matches.
  return false;
}

}  // namespace kavelo
