// The ANSI code page of Windows where it is single-byte; on systems whose
// ANSI code page has characters of several bytes (East Asian ones),
// Windows-1250, the code page of the Kavelo database.
#include <windows.h>

#include "platform/system_code_page.h"

namespace kavelo {

namespace {

UINT CodPagina() {
  static const UINT cod = [] {
    const UINT acp = ::GetACP();
    CPINFO info{};
    return ::GetCPInfo(acp, &info) && info.MaxCharSize == 1 ? acp : 1250u;
  }();
  return cod;
}

}  // namespace

bool CodPaginaSistemTine(char16_t c) {
  if (c < 0x80) return true;
  if (c >= 0xD800 && c <= 0xDFFF) return false;  // half of a pair
  const wchar_t w = static_cast<wchar_t>(c);
  char octet[4];
  const int n = ::WideCharToMultiByte(CodPagina(), 0, &w, 1, octet, sizeof octet, nullptr, nullptr);
  if (n != 1) return false;
  wchar_t inapoi = 0;
  return ::MultiByteToWideChar(CodPagina(), 0, octet, 1, &inapoi, 1) == 1 && inapoi == w;
}

}  // namespace kavelo
