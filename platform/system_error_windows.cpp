#include "platform/system_error.h"

#include <windows.h>

#include "platform/ascii.h"

namespace kavelo {

// The system's message in its own language, without the line break that ends
// it; the code in decimal when the system has no message for it.
std::u16string TextEroareSistem(int cod) {
  wchar_t* text = nullptr;
  const DWORD n = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      static_cast<DWORD>(cod), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (n == 0 || text == nullptr) return u"system error " + TextNumar(static_cast<unsigned>(cod));
  std::u16string mesaj(TaieBlancuri(std::u16string_view(reinterpret_cast<const char16_t*>(text), n)));
  ::LocalFree(text);
  return mesaj;
}

}  // namespace kavelo
