// The standard handles of POSIX systems: descriptors 1 and 2; a terminal
// takes UTF-8 like a file does.
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "platform/console.h"
#include "platform/output_stream.h"
#include "platform/utf.h"

namespace kavelo {

FelManer ManerStandard(CanalStandard care, ManerSistem& maner) {
  const int fd = care == CanalStandard::Iesire ? STDOUT_FILENO : STDERR_FILENO;
  maner = fd;
  if (::fcntl(fd, F_GETFD) == -1) return FelManer::Absent;
  return ::isatty(fd) ? FelManer::Consola : FelManer::Flux;
}

size_t ScrieLaConsola(ManerSistem maner, std::u16string_view piesa) {
  std::string octeti;
  AdaugaUtf8(octeti, piesa);
  HandleOutputStream(maner).Write(octeti);
  return piesa.size();
}

void ScrieEroareBruta(std::u16string_view text) {
  if (::fcntl(STDERR_FILENO, F_GETFD) == -1) return;
  const std::string bytes = Utf8DinUtf16(text);
  [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, bytes.data(), bytes.size());
}

void PregatesteManereleStandard() { std::signal(SIGPIPE, SIG_IGN); }

// A POSIX program is always started by somebody who reads its output: the
// command line holds as it is.
bool ConsolaProprie() { return false; }

bool InterfataRomana() { return false; }

void AsteaptaEnter() {}

}  // namespace kavelo
