// The general exception of the system: a UTF-16 message. Findings about files
// are never exceptions; these are for stops and failures of the program.
//
// One failure convention per layer:
// - platform/ raises: a system call that fails is an Exceptie with the
//   system's own message (ExceptieSistem); no error codes leave platform/.
//   Questions to the system (does the file exist, are two names one file)
//   answer false or nothing rather than fail.
// - Above it, what the user gave wrong (the command line, a report file that
//   cannot be written) is no exception: the operation returns false (or
//   nothing) with the message for the user, and the run ends with exit code 2.
// - Findings about the files checked are problems, never exceptions; the
//   import raises only its own stops (EFerXmlOprire, EFerXmlAbandon).
// Any other exception that reaches the run ends it as an internal error.
#pragma once

#include <exception>
#include <string>

namespace kavelo {

class Exceptie : public std::exception {
 public:
  explicit Exceptie(std::u16string mesaj);
  const std::u16string& Mesaj() const { return mesaj_; }
  const char* what() const noexcept override { return utf8_.c_str(); }

 private:
  std::u16string mesaj_;
  std::string utf8_;
};

// The message of any exception, for "internal error: " lines.
std::u16string MesajExceptie(const std::exception& e);

// An exception with the system's message for the system's error code err.
Exceptie ExceptieSistem(int err);

}  // namespace kavelo
