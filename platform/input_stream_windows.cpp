// Files read through Windows file handles, opened with deny-write sharing:
// nobody writes the file while it is checked, and a file another process is
// writing is not checked half-written. Only regular files are read.
#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/exception.h"
#include "platform/files.h"
#include "platform/input_stream.h"
#include "platform/system_error.h"

namespace kavelo {

namespace {

HANDLE H(ManerSistem maner) { return reinterpret_cast<HANDLE>(maner); }

// A file that another program holds open for writing (an editor, an export
// still running) cannot be opened or read here: the system's message alone
// does not say what to do, so a hint in the language of the system's
// messages follows it.
[[noreturn]] void EroareUltima() {
  const DWORD err = ::GetLastError();
  if (err != ERROR_SHARING_VIOLATION && err != ERROR_LOCK_VIOLATION) throw ExceptieSistem(static_cast<int>(err));
  const std::u16string_view indiciu =
      InterfataRomana() ? u"Fi\u0219ierul este deschis \u00eentr-un program care \u00eel scrie: \u00eenchide\u021bi-l "
                          u"acolo sau salva\u021bi o copie \u0219i verifica\u021bi copia."
                        : u"The file is open in a program that is writing it: close it there, or save a copy and "
                          u"check the copy.";
  throw Exceptie(TextEroareSistem(static_cast<int>(err)) + u" " + std::u16string(indiciu));
}

// A second reader of an open file: a handle of its own on the same file,
// with a file pointer of its own.
class FluxRedeschis : public InputStream {
 public:
  FluxRedeschis(HANDLE h, std::uint64_t inceput, std::uint64_t marime)
      : FH(h), FInceput(inceput), FMarime(marime > inceput ? marime - inceput : 0) {}
  ~FluxRedeschis() override { ::CloseHandle(FH); }
  FluxRedeschis(const FluxRedeschis&) = delete;
  FluxRedeschis& operator=(const FluxRedeschis&) = delete;
  size_t Read(char* buf, size_t n) override {
    DWORD citite = 0;
    const DWORD cerute = static_cast<DWORD>(std::min<size_t>(n, 1u << 30));
    if (!::ReadFile(FH, buf, cerute, &citite, nullptr)) EroareUltima();
    FPoz += citite;
    return citite;
  }
  void Rewind() override {
    LARGE_INTEGER p{};
    p.QuadPart = static_cast<LONGLONG>(FInceput);
    if (!::SetFilePointerEx(FH, p, nullptr, FILE_BEGIN)) EroareUltima();
    FPoz = 0;
  }
  std::uint64_t Pozitie() const override { return FPoz; }
  std::uint64_t Marime() const override { return FMarime; }

 private:
  HANDLE FH;
  std::uint64_t FInceput;
  std::uint64_t FMarime;
  std::uint64_t FPoz = 0;
};

}  // namespace

FileInputStream::FileInputStream(const std::u16string& nume) {
  const HANDLE h = ::CreateFileW(reinterpret_cast<const wchar_t*>(nume.c_str()), GENERIC_READ, FILE_SHARE_READ,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (h == INVALID_HANDLE_VALUE) EroareUltima();
  maner_ = reinterpret_cast<ManerSistem>(h);
  try {
    const FelFisier fel = FelManer(maner_);
    if (fel != FelFisier::Obisnuit) throw Exceptie(TextNuEsteFisierObisnuit(fel));
  } catch (...) {
    ::CloseHandle(h);
    throw;
  }
}

FileInputStream::~FileInputStream() { ::CloseHandle(H(maner_)); }

size_t FileInputStream::Read(char* buf, size_t n) {
  DWORD citite = 0;
  const DWORD cerute = static_cast<DWORD>(std::min<size_t>(n, 1u << 30));
  if (!::ReadFile(H(maner_), buf, cerute, &citite, nullptr)) EroareUltima();
  pozitie_ += citite;
  return citite;
}

void FileInputStream::Rewind() {
  LARGE_INTEGER zero{};
  if (!::SetFilePointerEx(H(maner_), zero, nullptr, FILE_BEGIN)) EroareUltima();
  pozitie_ = 0;
}

std::unique_ptr<InputStream> FileInputStream::DeschideDeLa(std::uint64_t pozitie) const {
  const HANDLE h = ::ReOpenFile(H(maner_), GENERIC_READ, FILE_SHARE_READ, FILE_FLAG_SEQUENTIAL_SCAN);
  if (h == INVALID_HANDLE_VALUE) return nullptr;
  auto flux = std::make_unique<FluxRedeschis>(h, pozitie, Marime());
  flux->Rewind();
  return flux;
}

AmprentaFlux FileInputStream::Amprenta() const {
  LARGE_INTEGER m{};
  FILETIME scris{};
  if (!::GetFileSizeEx(H(maner_), &m) || !::GetFileTime(H(maner_), nullptr, nullptr, &scris)) EroareUltima();
  return {static_cast<std::uint64_t>(m.QuadPart),
          static_cast<std::int64_t>((static_cast<std::uint64_t>(scris.dwHighDateTime) << 32) | scris.dwLowDateTime)};
}

std::uint64_t FileInputStream::Marime() const {
  if (marime_ < 0) {
    LARGE_INTEGER m{};
    marime_ = ::GetFileSizeEx(H(maner_), &m) ? static_cast<std::int64_t>(m.QuadPart) : 0;
  }
  return static_cast<std::uint64_t>(marime_);
}

}  // namespace kavelo
