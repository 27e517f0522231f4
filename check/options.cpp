#include "check/options.h"

#include "platform/ascii.h"

namespace kavelo {

namespace {

struct NumeTipuri {
  TXmlCheckTip Tip;
  const char16_t* Nume;
  const char16_t* Alias;
};
constexpr NumeTipuri kTipuri[] = {
    {xctSeturiFeronerie, u"hardware-sets", u"feronerie-seturi"},
    {xctArticoleFeronerie, u"hardware-articles", u"feronerie-articole"},
};

}  // namespace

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
  return false;
}

}  // namespace kavelo
