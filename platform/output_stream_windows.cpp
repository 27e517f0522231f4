// Streams written through Windows handles: bytes as they are, never through
// the C runtime's text mode (every line already ends in CR LF).
#include <windows.h>

#include <algorithm>
#include <utility>

#include "platform/exception.h"
#include "platform/files.h"
#include "platform/output_stream.h"

namespace kavelo {

namespace {

HANDLE H(ManerSistem maner) { return reinterpret_cast<HANDLE>(maner); }

[[noreturn]] void EroareUltima() {
  const DWORD err = ::GetLastError();
  throw ExceptieSistem(static_cast<int>(err != 0 ? err : ERROR_WRITE_FAULT));
}

// Writes all bytes, going on after partial writes; a write of 0 bytes is a
// failure.
void ScrieTot(ManerSistem maner, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD scrise = 0;
    const DWORD n = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
    if (!::WriteFile(H(maner), bytes.data(), n, &scrise, nullptr)) EroareUltima();
    if (scrise == 0) {
      ::SetLastError(ERROR_WRITE_FAULT);
      EroareUltima();
    }
    bytes.remove_prefix(scrise);
  }
}

HANDLE Deschide(const std::u16string& nume, DWORD creare) {
  const HANDLE h = ::CreateFileW(reinterpret_cast<const wchar_t*>(nume.c_str()), GENERIC_WRITE, FILE_SHARE_READ,
                                 nullptr, creare, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) EroareUltima();
  return h;
}

}  // namespace

void HandleOutputStream::Write(std::string_view bytes) { ScrieTot(maner_, bytes); }

// The file is created (or emptied) first, then opened again for writing with
// deny-write sharing: others may read it, nobody else writes it.
// A pipe or anything else that is neither a regular file nor a device (the
// NUL device) is refused.
FileOutputStream::FileOutputStream(const std::u16string& nume) {
  ::CloseHandle(Deschide(nume, CREATE_ALWAYS));
  const HANDLE h = Deschide(nume, OPEN_EXISTING);
  maner_ = reinterpret_cast<ManerSistem>(h);
  try {
    const FelFisier fel = FelManer(maner_);
    if (fel != FelFisier::Obisnuit && fel != FelFisier::Dispozitiv) throw Exceptie(TextNuEsteFisierObisnuit(fel));
  } catch (...) {
    ::CloseHandle(h);
    throw;
  }
}

FileOutputStream::~FileOutputStream() {
  if (maner_ != -1) ::CloseHandle(H(maner_));
}

void FileOutputStream::Write(std::string_view bytes) {
  if (maner_ == -1) {
    ::SetLastError(ERROR_INVALID_HANDLE);
    EroareUltima();
  }
  ScrieTot(maner_, bytes);
}

// A failing close may be the first news of bytes the system could not keep.
// The handle is released either way.
void FileOutputStream::Inchide() {
  if (maner_ == -1) return;
  const HANDLE h = H(std::exchange(maner_, -1));
  if (!::CloseHandle(h)) EroareUltima();
}

}  // namespace kavelo
