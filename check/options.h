// The options of a check: what to check, in which language, and where and
// how to report it; and the names of the file types.
#pragma once

#include <functional>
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
  std::u16string FisierRaportJson;
  bool swLiniste = false;
  bool swVersiune = false;
  bool swAjutor = false;
  bool swAutoTest = false;
};

// True when a report named raport would be written over a file being checked
// (the file or the --articles file), as told by the comparison of two names.
bool RaportulEsteVerificat(const TXmlCheckOptiuni& o, const std::u16string& raport,
                           const std::function<bool(const std::u16string&, const std::u16string&)>& acelasi);

// The message for such a report; optiune is "--report" or "--json-report".
std::u16string MesajRaportVerificat(const std::u16string& optiune, const std::u16string& raport);

// The message for a --json-report file that is the --report file.
std::u16string MesajRapoarteAcelasiFisier(const TXmlCheckOptiuni& o);

// The first name of a type ("hardware-sets", "hardware-articles").
std::u16string NumeTip(TXmlCheckTip tip);

// True and the type when the name is a type's name or alias, ignoring ASCII case.
bool TipDupaNume(const std::u16string& nume, TXmlCheckTip& tip);

}  // namespace kavelo
