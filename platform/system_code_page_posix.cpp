// POSIX systems have no single-byte code page of their own: the one of the
// Kavelo database, Windows-1250, stands for it.
#include "platform/code_pages.h"
#include "platform/system_code_page.h"

namespace kavelo {

bool CodPaginaSistemTine(char16_t c) {
  if (c < 0x80) return true;
  const CodPagina& p = Windows1250();
  for (int b = 0x80; b < 0x100; ++b)
    if (p.Caracter(static_cast<unsigned char>(b)) == static_cast<int>(c)) return true;
  return false;
}

}  // namespace kavelo
