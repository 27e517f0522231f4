// SHA-256 of a byte string, as lower-case hexadecimal: the fingerprints of
// converted problems.
#pragma once

#include <string>
#include <string_view>

namespace kavelo_report {

std::string Sha256Hex(std::string_view bytes);

}  // namespace kavelo_report
