// Files read through POSIX descriptors.
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/exception.h"
#include "platform/files.h"
#include "platform/input_stream.h"
#include "platform/utf.h"

namespace kavelo {

// Opened without waiting (a pipe without a writer would block the opening),
// refused unless it is a regular file, then read with ordinary blocking reads.
FileInputStream::FileInputStream(const std::u16string& nume) {
  int fd;
  do {
    fd = ::open(NumeSistemDinUtf16(nume).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) throw ExceptieSistem(errno);
  maner_ = fd;
  try {
    const FelFisier fel = FelManer(maner_);
    if (fel != FelFisier::Obisnuit) throw Exceptie(TextNuEsteFisierObisnuit(fel));
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) throw ExceptieSistem(errno);
  } catch (...) {
    ::close(fd);
    throw;
  }
}

FileInputStream::~FileInputStream() { ::close(static_cast<int>(maner_)); }

size_t FileInputStream::Read(char* buf, size_t n) {
  for (;;) {
    const ssize_t r = ::read(static_cast<int>(maner_), buf, n);
    if (r >= 0) {
      pozitie_ += static_cast<std::uint64_t>(r);
      return static_cast<size_t>(r);
    }
    if (errno != EINTR) throw ExceptieSistem(errno);
  }
}

void FileInputStream::Rewind() {
  if (::lseek(static_cast<int>(maner_), 0, SEEK_SET) < 0) throw ExceptieSistem(errno);
  pozitie_ = 0;
}

std::uint64_t FileInputStream::Marime() const {
  if (marime_ < 0) {
    struct stat st;
    marime_ = ::fstat(static_cast<int>(maner_), &st) == 0 ? static_cast<std::int64_t>(st.st_size) : 0;
  }
  return static_cast<std::uint64_t>(marime_);
}

AmprentaFlux FileInputStream::Amprenta() const {
  struct stat st;
  if (::fstat(static_cast<int>(maner_), &st) != 0) throw ExceptieSistem(errno);
  return {static_cast<std::uint64_t>(st.st_size),
          static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

}  // namespace kavelo
