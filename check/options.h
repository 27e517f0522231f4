// The options of a check: what to check, in which language, and where and
// how to report it; and the names of the file types.
#pragma once

#include <string>

namespace kavelo {

enum TXmlCheckTip { xctNiciunul, xctSeturiFeronerie, xctArticoleFeronerie };
enum TXmlCheckLimba { xclEngleza, xclRomana };
enum TXmlCheckFormat { xcfText, xcfJson };

struct TXmlCheckOptiuni {
  TXmlCheckTip Tip = xctNiciunul;
  std::u16string Fisier;
  std::u16string FisierArticole;
  TXmlCheckLimba Limba = xclEngleza;
  TXmlCheckFormat Format = xcfText;
  std::u16string FisierRaport;
  bool swLiniste = false;
  bool swVersiune = false;
  bool swAjutor = false;
  bool swAutoTest = false;
};

// The first name of a type ("hardware-sets", "hardware-articles").
std::u16string NumeTip(TXmlCheckTip tip);

// True and the type when the name is a type's name or alias, ignoring ASCII case.
bool TipDupaNume(const std::u16string& nume, TXmlCheckTip& tip);

}  // namespace kavelo
