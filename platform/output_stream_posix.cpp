// Streams written through POSIX descriptors.
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/exception.h"
#include "platform/output_stream.h"
#include "platform/utf.h"

namespace kavelo {

namespace {

// Writes all bytes, retrying after interruptions and partial writes; a write
// of 0 bytes is an input/output error.
void ScrieTot(ManerSistem maner, std::string_view bytes) {
  const int fd = static_cast<int>(maner);
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      throw ExceptieSistem(errno);
    }
    if (n == 0) throw ExceptieSistem(EIO);
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

int Deschide(const std::string& cale, int flags) {
  const int fd = ::open(cale.c_str(), flags, 0666);
  if (fd < 0) throw ExceptieSistem(errno);
  return fd;
}

}  // namespace

void HandleOutputStream::Write(std::string_view bytes) { ScrieTot(maner_, bytes); }

// The file is created (or emptied) first, then opened again for writing.
FileOutputStream::FileOutputStream(const std::u16string& nume) {
  const std::string cale = NumeSistemDinUtf16(nume);
  ::close(Deschide(cale, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC));
  maner_ = Deschide(cale, O_WRONLY | O_CLOEXEC);
}

FileOutputStream::~FileOutputStream() { ::close(static_cast<int>(maner_)); }

void FileOutputStream::Write(std::string_view bytes) { ScrieTot(maner_, bytes); }

}  // namespace kavelo
