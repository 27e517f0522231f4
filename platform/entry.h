// The program's entry as the system calls it. The system's side collects the
// arguments as UTF-16 (without the program's own name) and hands them to
// Intrare, which the program defines; its result is the exit code.
#pragma once

#include <string>
#include <vector>

namespace kavelo {

int Intrare(std::vector<std::u16string> args);

}  // namespace kavelo
