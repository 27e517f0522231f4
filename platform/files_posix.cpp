// The file system of POSIX systems.
#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/exception.h"
#include "platform/files.h"
#include "platform/utf.h"

namespace kavelo {

StilCale StilCaleSistem() { return StilCale::Posix; }

bool FisierExista(const std::u16string& nume) {
  if (nume.empty()) return false;
  struct stat st;
  // stat follows links. Only ENOENT and ENOTDIR count as missing; ELOOP, ENAMETOOLONG or EACCES
  // answer true, so that opening the file reports the system's reason.
  if (::stat(NumeSistemDinUtf16(nume).c_str(), &st) != 0) return errno != ENOENT && errno != ENOTDIR;
  return !S_ISDIR(st.st_mode);
}

bool AcelasiFisier(const std::u16string& a, const std::u16string& b) {
  if (a.empty() || b.empty()) return false;
  struct stat sa, sb;
  if (::stat(NumeSistemDinUtf16(a).c_str(), &sa) != 0 || ::stat(NumeSistemDinUtf16(b).c_str(), &sb) != 0)
    return false;
  // The same device and inode mean the same file, across hard links, symbolic links and spellings.
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

FelFisier FelManer(ManerSistem maner) {
  struct stat st;
  if (::fstat(static_cast<int>(maner), &st) != 0) throw ExceptieSistem(errno);
  if (S_ISREG(st.st_mode)) return FelFisier::Obisnuit;
  if (S_ISDIR(st.st_mode)) return FelFisier::Folder;
  if (S_ISFIFO(st.st_mode)) return FelFisier::Teava;
  // Both character and block devices are reported as devices.
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return FelFisier::Dispozitiv;
  if (S_ISSOCK(st.st_mode)) return FelFisier::Soclu;
  return FelFisier::Altul;
}

std::optional<std::u16string> FolderCurent() {
  // PATH_MAX + 1 leaves room for the terminator; a longer path makes getcwd fail, and the result
  // is nothing.
  std::vector<char> buf(PATH_MAX + 1);
  if (::getcwd(buf.data(), buf.size()) == nullptr) return std::nullopt;
  return Utf16DinNumeSistem(buf.data());
}

}  // namespace kavelo
