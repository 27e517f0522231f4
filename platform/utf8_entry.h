// The entry of a program that takes its arguments as UTF-8 bytes (the
// converter of reports). The system's side collects them (without the
// program's own name): on Windows from UTF-16, so that a name outside the
// ANSI code page arrives whole; on POSIX systems as the bytes they are. It
// hands them to IntrareUtf8, which the program defines; its result is the
// exit code.
#pragma once

#include <string>
#include <vector>

namespace kavelo {

int IntrareUtf8(std::vector<std::string> args);

}  // namespace kavelo
