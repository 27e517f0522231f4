// The converter's run: its command line, reading the report from a file or
// standard input, converting it and writing the result whole or not at all.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace kavelo_report {

// args without the program name. Returns the exit code: 0 converted (or help
// and version), 2 a wrong command line, a report it cannot read or convert,
// or an output it cannot write.
int RunConverter(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace kavelo_report
