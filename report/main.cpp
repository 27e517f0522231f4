// KaveloXmlReport: converts a JSON report of KaveloXmlCheck into SARIF,
// JUnit, code-quality JSON or workflow annotations.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "platform/binary_streams.h"
#include "platform/utf8_entry.h"
#include "report/converter.h"

int kavelo::IntrareUtf8(std::vector<std::string> args) {
  kavelo::FluxuriStandardBinare();
  try {
    return kavelo_report::RunConverter(args, std::cin, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "KaveloXmlReport: internal error: " << e.what() << "\n";
    return 2;
  }
}
