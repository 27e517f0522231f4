/*
 * Converts doubles to their shortest round-trip decimal text and back, using std::to_chars and
 * std::from_chars when the library has them for floating point, and otherwise the detail
 * replacements. The replacement writer finds the fewest digits with snprintf and strtod, builds
 * both the fixed and the scientific form and keeps the shorter. The replacement reader checks the
 * grammar itself before handing the text to strtod, then maps infinite results and non-zero texts
 * that read as zero to result_out_of_range.
 */
#include "platform/decimal_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kavelo {

namespace detail {

std::string TextZecimalPortabil(double v) {
  if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  // signbit rather than v < 0, so -0.0 writes "-0".
  const std::string semn = std::signbit(v) ? "-" : "";
  if (v == 0) return semn + "0";
  // The fewest significant digits that read back as the same value.
  char buf[64];
  // 17 significant digits always round-trip a double, so the loop ends with buf set. For 0.1,
  // precision 1 gives "1e-01", which already reads back equal.
  for (int precizie = 1; precizie <= 17; ++precizie) {
    std::snprintf(buf, sizeof buf, "%.*e", precizie - 1, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  const std::string s(buf);
  const size_t e = s.find('e');
  const int exponent = std::atoi(s.c_str() + e + 1);
  std::string cifre;
  // Skips the sign and drops the point, leaving only the mantissa digits.
  for (size_t i = semn.size(); i < e; ++i)
    if (s[i] != '.') cifre += s[i];
  while (cifre.size() > 1 && cifre.back() == '0') cifre.pop_back();

  std::string stiintific = cifre.substr(0, 1);
  if (cifre.size() > 1) stiintific += "." + cifre.substr(1);
  char exp[16];
  // At least two exponent digits, as to_chars writes them: "1e+05".
  std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  stiintific += exp;

  std::string fix;
  const size_t n = cifre.size();
  if (exponent < 0) {
    // For 1.5e-7: "0." plus 6 zeros plus "15" is "0.00000015" (10 chars), which loses to "1.5e-07"
    // (7).
    fix = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + cifre;
  } else if (n <= static_cast<size_t>(exponent) + 1) {
    // An integer: its exact digits, not the shortest ones padded with zeros.
    std::snprintf(buf, sizeof buf, "%.0f", std::fabs(v));
    fix = buf;
  } else {
    // For 12.5: digits "125", exponent 1, which gives "12" + "." + "5".
    fix = cifre.substr(0, static_cast<size_t>(exponent) + 1) + "." + cifre.substr(static_cast<size_t>(exponent) + 1);
  }
  // On equal lengths the fixed form wins.
  return semn + (fix.size() <= stiintific.size() ? fix : stiintific);
}

std::errc CitesteZecimalPortabil(std::string_view text, double& v) {
  // The form first: strtod would also take spaces, hexadecimal, "inf" and "nan".
  size_t i = 0;
  // Only a minus sign is accepted; "+1" is invalid, as with from_chars.
  if (i < text.size() && text[i] == '-') ++i;
  const auto cifre = [&] {
    const size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - start;
  };
  size_t inainte = cifre(), dupa = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    dupa = cifre();
  }
  // At least one mantissa digit on either side of the point: "1." and ".5" pass, while "-" and "."
  // fail.
  if (inainte + dupa == 0) return std::errc::invalid_argument;
  const size_t sfarsitMantisa = i;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    const size_t inapoi = i;
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (cifre() == 0) i = inapoi;  // "1e" reads as 1, like the library
  }
  if (i != text.size()) return std::errc::invalid_argument;
  // The copy gives strtod a NUL-terminated string.
  const std::string copie(text);
  const double d = std::strtod(copie.c_str(), nullptr);
  if (std::isinf(d)) return std::errc::result_out_of_range;
  // Underflow: "1e-400" has a non-zero digit yet reads as 0, while "0e-400" is a real zero.
  if (d == 0 && text.substr(0, sfarsitMantisa).find_first_of("123456789") != std::string_view::npos)
    return std::errc::result_out_of_range;
  // v is written only on success.
  v = d;
  return std::errc();
}

}  // namespace detail

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

std::string TextZecimal(double v) {
  char buf[64];
  const auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, p);
}

std::errc CitesteZecimal(std::string_view text, double& v) {
  const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars stops at the first character it cannot use, so anything left over makes the whole
  // text invalid.
  if (ec == std::errc() && p != text.data() + text.size()) return std::errc::invalid_argument;
  return ec;
}

#else

std::string TextZecimal(double v) { return detail::TextZecimalPortabil(v); }

std::errc CitesteZecimal(std::string_view text, double& v) { return detail::CitesteZecimalPortabil(text, v); }

#endif

}  // namespace kavelo
