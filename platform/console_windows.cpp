// The standard handles of Windows: a console gets UTF-16 through the wide
// console write, so every character reaches it whatever its code page; a
// file or a pipe is written as bytes by the channel above.
#include <windows.h>

#include <string>

#include "platform/console.h"
#include "platform/exception.h"
#include "platform/utf.h"

namespace kavelo {

namespace {

// The handle, or nullptr when the process has none: no handle, the invalid
// handle value, or a value that is no handle of the process (a standard
// handle closed by the parent).
HANDLE Maner(DWORD care) {
  const HANDLE h = ::GetStdHandle(care);
  if (h == nullptr || h == INVALID_HANDLE_VALUE) return nullptr;
  ::SetLastError(NO_ERROR);
  if (::GetFileType(h) == FILE_TYPE_UNKNOWN && ::GetLastError() != NO_ERROR) return nullptr;
  return h;
}

}  // namespace

FelManer ManerStandard(CanalStandard care, ManerSistem& maner) {
  const HANDLE h = Maner(care == CanalStandard::Iesire ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  maner = reinterpret_cast<ManerSistem>(h);
  if (h == nullptr) return FelManer::Absent;
  DWORD mod = 0;
  return ::GetConsoleMode(h, &mod) ? FelManer::Consola : FelManer::Flux;
}

size_t ScrieLaConsola(ManerSistem maner, std::u16string_view piesa) {
  DWORD scrise = 0;
  const BOOL ok = ::WriteConsoleW(reinterpret_cast<HANDLE>(maner), piesa.data(), static_cast<DWORD>(piesa.size()),
                                  &scrise, nullptr);
  if (!ok || scrise == 0) {
    const DWORD err = ::GetLastError();
    throw ExceptieSistem(static_cast<int>(err != 0 ? err : ERROR_WRITE_FAULT));
  }
  return scrise;
}

void ScrieEroareBruta(std::u16string_view text) {
  const HANDLE h = Maner(STD_ERROR_HANDLE);
  if (h == nullptr) return;
  const std::string bytes = Utf8DinUtf16(text);
  DWORD scrise = 0;
  ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &scrise, nullptr);
}

// A pipe closed by its reader is a failed write on Windows already.
void PregatesteManereleStandard() {}

// Explorer starts a console program in a new console, alone on it; cmd,
// PowerShell and scripts share theirs with it. Standard input and output must
// be that console too: a program that starts the checker in a console of its
// own but reads its output through a pipe is not a person at a window.
// The process list is asked only then, so that a run with redirected handles
// makes no call it did not make before.
bool ConsolaProprie() {
  const HANDLE intrare = Maner(STD_INPUT_HANDLE), iesire = Maner(STD_OUTPUT_HANDLE);
  DWORD mod = 0;
  if (intrare == nullptr || iesire == nullptr || !::GetConsoleMode(intrare, &mod) || !::GetConsoleMode(iesire, &mod))
    return false;
  DWORD procese[2];
  return ::GetConsoleProcessList(procese, 2) == 1;
}

bool InterfataRomana() { return PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_ROMANIAN; }

void AsteaptaEnter() {
  const HANDLE intrare = Maner(STD_INPUT_HANDLE);
  if (intrare == nullptr) return;
  DWORD mod = 0;
  if (::GetConsoleMode(intrare, &mod)) {
    ::FlushConsoleInputBuffer(intrare);
    wchar_t buf[64];
    DWORD citite = 0;
    while (::ReadConsoleW(intrare, buf, 64, &citite, nullptr) && citite > 0)
      for (DWORD i = 0; i < citite; ++i)
        if (buf[i] == L'\r' || buf[i] == L'\n') return;
    return;
  }
  char c = 0;
  DWORD citite = 0;
  while (::ReadFile(intrare, &c, 1, &citite, nullptr) && citite == 1)
    if (c == '\r' || c == '\n') return;
}

}  // namespace kavelo
