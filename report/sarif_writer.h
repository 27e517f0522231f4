// Writes a report as SARIF 2.1.0 for code-scanning views: one run of
// KaveloXmlCheck, one rule per problem code, one result per error, format
// error and warning, and a tool notification per fatal file.
#pragma once

#include <string>

#include "report/report_model.h"

namespace kavelo_report {

struct SarifOptions {
  // An absolute URI ending in "/" under which the documentation of
  // KaveloXmlCheck lies: every rule then gets the helpUri
  // "<help_base>docs/problems.md#<code>". Empty: no helpUri (a helpUri must
  // be absolute), the help text names the reference.
  std::string help_base;
};

std::string WriteSarif(const Report& report, const SarifOptions& options);

// The file name of a report as a URI reference: "/" for "\", percent-encoded,
// an absolute path as a file: URI.
std::string FileUri(std::string_view file);

}  // namespace kavelo_report
