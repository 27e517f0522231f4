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

namespace {

// A second reader of an open file: positioned reads on the same descriptor,
// which leave the descriptor's own position alone.
class FluxPozitionat : public InputStream {
 public:
  // The size covers only the bytes after inceput. A file of 10 bytes read from 4 has size 6. A
  // start at or past the end gives 0 instead of a wrapped subtraction.
  FluxPozitionat(int fd, std::uint64_t inceput, std::uint64_t marime)
      : FFd(fd), FInceput(inceput), FMarime(marime > inceput ? marime - inceput : 0) {}
  size_t Read(char* buf, size_t n) override {
    for (;;) {
      // pread reads at an absolute offset, so this reader and its owner can share one descriptor
      // without moving each other's position.
      const ssize_t r = ::pread(FFd, buf, n, static_cast<off_t>(FInceput + FPoz));
      if (r >= 0) {
        FPoz += static_cast<std::uint64_t>(r);
        return static_cast<size_t>(r);
      }
      // A read cut short by a signal is retried. Any other failure throws with errno.
      if (errno != EINTR) throw ExceptieSistem(errno);
    }
  }
  void Rewind() override { FPoz = 0; }
  std::uint64_t Pozitie() const override { return FPoz; }
  std::uint64_t Marime() const override { return FMarime; }

 private:
  int FFd;
  std::uint64_t FInceput;
  std::uint64_t FMarime;
  std::uint64_t FPoz = 0;
};

}  // namespace

// Opened without waiting (a pipe without a writer would block the opening),
// refused unless it is a regular file, then read with ordinary blocking reads.
FileInputStream::FileInputStream(const std::u16string& nume) {
  int fd;
  do {
    // O_NONBLOCK keeps open from waiting on a FIFO that has no writer. It is cleared below once
    // the file is known to be regular.
    fd = ::open(NumeSistemDinUtf16(nume).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) throw ExceptieSistem(errno);
  maner_ = fd;
  try {
    // A descriptor that is not a regular file is refused before any read. The descriptor is closed
    // on any throw here, because the destructor does not run when a constructor throws.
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
    // The size is asked once and kept. A failed fstat is kept as 0.
    marime_ = ::fstat(static_cast<int>(maner_), &st) == 0 ? static_cast<std::int64_t>(st.st_size) : 0;
  }
  return static_cast<std::uint64_t>(marime_);
}

std::unique_ptr<InputStream> FileInputStream::DeschideDeLa(std::uint64_t pozitie) const {
  // The new reader borrows this descriptor and does not close it, so it must be gone before this
  // stream is destroyed.
  return std::make_unique<FluxPozitionat>(static_cast<int>(maner_), pozitie, Marime());
}

AmprentaFlux FileInputStream::Amprenta() const {
  struct stat st;
  if (::fstat(static_cast<int>(maner_), &st) != 0) throw ExceptieSistem(errno);
  // The write time is folded into a single count of nanoseconds. Together with the size it forms
  // the state that Amprenta callers compare.
  return {static_cast<std::uint64_t>(st.st_size),
          static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

}  // namespace kavelo
