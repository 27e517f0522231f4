// KaveloXmlReport: converts a JSON report of KaveloXmlCheck into SARIF,
// JUnit, code-quality JSON or workflow annotations.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "platform/binary_streams.h"
#include "report/converter.h"

int main(int argc, char** argv) {
  kavelo::FluxuriStandardBinare();
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return kavelo_report::RunConverter(args, std::cin, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "KaveloXmlReport: internal error: " << e.what() << "\n";
    return 2;
  }
}
