// Doubles to and from their decimal text, locale-free, with the results of
// std::to_chars and std::from_chars. Standard libraries without those for
// floating point (the WebAssembly build's) get a replacement built on strtod
// and printf that gives the same results.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace kavelo {

// The shortest text that reads back as the same double: fixed or scientific
// notation, whichever is shorter (fixed on a tie), as std::to_chars writes it.
std::string TextZecimal(double valoare);

// Reads a whole text of the form [-]digits[.digits][e[+|-]digits] as
// std::from_chars does: invalid_argument when the text is not of that form,
// result_out_of_range when the value is infinite as a double or a non-zero
// value reads as zero (valoare is then left alone).
std::errc CitesteZecimal(std::string_view text, double& valoare);

namespace detail {
// The replacements, always built so that they can be compared with the library.
std::string TextZecimalPortabil(double valoare);
std::errc CitesteZecimalPortabil(std::string_view text, double& valoare);
}  // namespace detail

}  // namespace kavelo
