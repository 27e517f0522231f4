// Streams written through POSIX descriptors.
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "platform/exception.h"
#include "platform/files.h"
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


}  // namespace

void HandleOutputStream::Write(std::string_view bytes) { ScrieTot(maner_, bytes); }

// Opened without waiting (a pipe without a reader would block the opening),
// refused unless it is a regular file or a device, then written with ordinary
// blocking writes.
FileOutputStream::FileOutputStream(const std::u16string& nume) {
  const std::string cale = NumeSistemDinUtf16(nume);
  int fd;
  do {
    fd = ::open(cale.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    const int err = errno;
    struct stat st;
    if (err == ENXIO && ::stat(cale.c_str(), &st) == 0 && S_ISFIFO(st.st_mode))  // a pipe nobody reads
      throw Exceptie(TextNuEsteFisierObisnuit(FelFisier::Teava));
    throw ExceptieSistem(err);
  }
  maner_ = fd;
  try {
    const FelFisier fel = FelManer(maner_);
    if (fel != FelFisier::Obisnuit && fel != FelFisier::Dispozitiv) throw Exceptie(TextNuEsteFisierObisnuit(fel));
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) throw ExceptieSistem(errno);
  } catch (...) {
    ::close(fd);
    throw;
  }
}

FileOutputStream::~FileOutputStream() {
  if (maner_ >= 0) ::close(static_cast<int>(maner_));
}

void FileOutputStream::Write(std::string_view bytes) {
  if (maner_ < 0) throw ExceptieSistem(EBADF);
  ScrieTot(maner_, bytes);
}

// A failing close may be the first news of bytes the system could not keep.
// The descriptor is released either way (an interrupted close included).
void FileOutputStream::Inchide() {
  if (maner_ < 0) return;
  const int fd = static_cast<int>(std::exchange(maner_, -1));
  if (::close(fd) != 0 && errno != EINTR) throw ExceptieSistem(errno);
}

}  // namespace kavelo
