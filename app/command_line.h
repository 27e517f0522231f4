// The command line: the parser that fills the options record.
#pragma once

#include <string>
#include <vector>

#include "check/options.h"

namespace kavelo {

// The full path of a file name; the name itself when it cannot be expanded.
std::u16string CaleCompleta(const std::u16string& nume);

// Parses the arguments args[0..maxIndex]. True when the command line is usable
// (mesaj empty); False with the message of the first failure.
bool CitesteOptiuni(const std::vector<std::u16string>& args, int maxIndex, TXmlCheckOptiuni& optiuni,
                    std::u16string& mesaj);

}  // namespace kavelo
