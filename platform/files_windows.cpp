// The file system of Windows: UTF-16 names as they are, identity by volume
// serial number and 64-bit file index.
#include <windows.h>

#include <vector>

#include "platform/exception.h"
#include "platform/files.h"

namespace kavelo {

namespace {

const wchar_t* W(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

// Opens a file or a folder for no access at all, sharing everything; nullptr
// when it cannot be opened.
HANDLE DeschideFaraAcces(const std::u16string& nume) {
  const HANDLE h = ::CreateFileW(W(nume), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  return h == INVALID_HANDLE_VALUE ? nullptr : h;
}

bool Identitate(const std::u16string& nume, BY_HANDLE_FILE_INFORMATION& info) {
  const HANDLE h = DeschideFaraAcces(nume);
  if (h == nullptr) return false;
  const BOOL ok = ::GetFileInformationByHandle(h, &info);
  ::CloseHandle(h);
  return ok != 0;
}

}  // namespace

StilCale StilCaleSistem() { return StilCale::Windows; }

bool FisierExista(const std::u16string& nume) {
  if (nume.empty()) return false;
  const DWORD a = ::GetFileAttributesW(W(nume));
  if (a == INVALID_FILE_ATTRIBUTES) {
    // A name Windows cannot hold (a quote, a wildcard, a bad drive) names no
    // file, as a name nobody gave a file does not.
    switch (::GetLastError()) {
      case ERROR_FILE_NOT_FOUND:
      case ERROR_PATH_NOT_FOUND:
      case ERROR_INVALID_NAME:
      case ERROR_BAD_PATHNAME:
      case ERROR_INVALID_DRIVE:
        return false;
      default:
        return true;
    }
  }
  return (a & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

FelFisier FelManer(ManerSistem maner) {
  const HANDLE h = reinterpret_cast<HANDLE>(maner);
  ::SetLastError(NO_ERROR);
  switch (::GetFileType(h)) {
    case FILE_TYPE_DISK: {
      BY_HANDLE_FILE_INFORMATION info{};
      const bool folder =
          ::GetFileInformationByHandle(h, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
      return folder ? FelFisier::Folder : FelFisier::Obisnuit;
    }
    case FILE_TYPE_CHAR:
      return FelFisier::Dispozitiv;
    case FILE_TYPE_PIPE:
      return FelFisier::Teava;
    default:
      break;
  }
  const DWORD err = ::GetLastError();
  if (err != NO_ERROR) throw ExceptieSistem(static_cast<int>(err));
  return FelFisier::Altul;
}

bool AcelasiFisier(const std::u16string& a, const std::u16string& b) {
  if (a.empty() || b.empty()) return false;
  BY_HANDLE_FILE_INFORMATION ia{}, ib{};
  if (!Identitate(a, ia) || !Identitate(b, ib)) return false;
  return ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber && ia.nFileIndexHigh == ib.nFileIndexHigh &&
         ia.nFileIndexLow == ib.nFileIndexLow;
}

std::optional<std::u16string> FolderCurent() {
  const DWORD n = ::GetCurrentDirectoryW(0, nullptr);
  if (n == 0) return std::nullopt;
  std::vector<wchar_t> buf(n + 1);
  const DWORD m = ::GetCurrentDirectoryW(static_cast<DWORD>(buf.size()), buf.data());
  if (m == 0 || m >= buf.size()) return std::nullopt;
  return std::u16string(reinterpret_cast<const char16_t*>(buf.data()), m);
}

// The system's full-path expansion: the current folder of the name's drive,
// "." and ".." and the separators as the system resolves them.
std::optional<std::u16string> CaleAbsoluta(const std::u16string& nume) {
  if (nume.empty()) return FolderCurent();
  DWORD n = ::GetFullPathNameW(W(nume), 0, nullptr, nullptr);
  for (int incercare = 0; n != 0 && incercare < 2; ++incercare) {
    std::vector<wchar_t> buf(n + 1);
    const DWORD m = ::GetFullPathNameW(W(nume), static_cast<DWORD>(buf.size()), buf.data(), nullptr);
    if (m != 0 && m < buf.size()) return std::u16string(reinterpret_cast<const char16_t*>(buf.data()), m);
    n = m;  // the current folder changed in between: once more with its size
  }
  return std::nullopt;
}

}  // namespace kavelo
