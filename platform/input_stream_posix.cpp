// Files read through POSIX descriptors.
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/exception.h"
#include "platform/input_stream.h"
#include "platform/utf.h"

namespace kavelo {

FileInputStream::FileInputStream(const std::u16string& nume) {
  int fd;
  do {
    fd = ::open(NumeSistemDinUtf16(nume).c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) throw ExceptieSistem(errno);
  maner_ = fd;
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

}  // namespace kavelo
