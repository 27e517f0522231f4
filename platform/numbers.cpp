/*
 * Parses UTF-16 text into 64-bit integers and doubles, reporting each result as Citit, Invalid or
 * Depasit, and writes doubles back as decimal text. Real parsing first tries whole numbers of up
 * to 15 digits directly. Any other text is copied as ASCII, normalised, and handed to
 * CitesteZecimal; out-of-range results are then sorted into overflow or a signed zero. Formatting
 * rounds to 15 significant digits and uses plain notation for decimal exponents -5 to 14, E
 * notation otherwise.
 */
#include "platform/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/ascii.h"
#include "platform/decimal_text.h"

namespace kavelo {

namespace {

bool Cifra(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

// Accepts an optional sign followed only by digits, with no spaces. Every character is checked
// before any value is built, so "99…9x" is Invalid rather than Depasit. v is written only on
// success.
RezultatNumar CitesteIntreg64(std::u16string_view t, std::int64_t& v) {
  size_t i = 0;
  bool negativ = false;
  if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) negativ = t[i++] == u'-';
  if (i == t.size()) return RezultatNumar::Invalid;
  for (size_t k = i; k < t.size(); ++k)
    if (!Cifra(t[k])) return RezultatNumar::Invalid;
  unsigned long long n = 0;
  // The negative limit is one larger so that 2^63 can become INT64_MIN.
  const unsigned long long limita = negativ ? 9223372036854775808ULL : 9223372036854775807ULL;
  for (; i < t.size(); ++i) {
    const unsigned cifra = t[i] - u'0';
    // n*10+cifra <= limita holds exactly when n <= (limita-cifra)/10. Example:
    // n=922337203685477580 with cifra 8 gives (limita-8)/10 = 922337203685477579 < n, so the value
    // is Depasit.
    if (n > (limita - cifra) / 10) return RezultatNumar::Depasit;
    n = n * 10 + cifra;
  }
  // Modular negation turns n=2^63 into INT64_MIN without a signed overflow.
  v = negativ ? static_cast<std::int64_t>(0ULL - n) : static_cast<std::int64_t>(n);
  return RezultatNumar::Citit;
}

RezultatNumar CitesteReal(std::u16string_view t, double& v) {
  // Most values are whole numbers: one of at most 15 digits is exactly a
  // double, read here at once (a minus zero stays one).
  {
    // k skips a leading sign. At most 15 digits stay below 2^53, so the int64 is exact and
    // converts to a double exactly.
    size_t k = t.empty() || (t[0] != u'+' && t[0] != u'-') ? 0 : 1;
    if (t.size() > k && t.size() - k <= 15) {
      std::int64_t n = 0;
      // The loop stops at the first non-digit. Only text made entirely of digits takes this path;
      // anything else falls through to the general parser.
      for (; k < t.size() && Cifra(t[k]); ++k) n = n * 10 + (t[k] - u'0');
      if (k == t.size()) {
        v = t[0] == u'-' ? -static_cast<double>(n) : static_cast<double>(n);
        return RezultatNumar::Citit;
      }
    }
  }
  // The ASCII copy keeps only a '-' sign, the digits, the point and the exponent.
  std::string ascii;
  size_t i = 0;
  if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
    if (t[i] == u'-') ascii += '-';
    ++i;
  }
  size_t cifre = 0;
  while (i < t.size() && Cifra(t[i])) ascii += static_cast<char>(t[i++]), ++cifre;
  if (i < t.size() && t[i] == u'.') {
    ascii += '.';
    ++i;
    while (i < t.size() && Cifra(t[i])) ascii += static_cast<char>(t[i++]), ++cifre;
  }
  // With no mantissa digit on either side of the point, texts such as "." and "+e5" are Invalid.
  if (cifre == 0) return RezultatNumar::Invalid;
  if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
    ascii += 'e';
    ++i;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ascii += static_cast<char>(t[i++]);
    size_t exp = 0;
    while (i < t.size() && Cifra(t[i])) ascii += static_cast<char>(t[i++]), ++exp;
    if (exp == 0) return RezultatNumar::Invalid;
  }
  // Trailing characters make the text Invalid, which covers "1,5", "1 000" and "inf".
  if (i != t.size()) return RezultatNumar::Invalid;
  // "5." and ".5" are numbers here; the library wants a digit on each side.
  if (ascii.find('.') != std::string::npos) {
    const size_t p = ascii.find('.');
    // A zero is inserted before a leading or sign-adjacent point: "-.5" becomes "-0.5".
    if (p == 0 || !std::isdigit(static_cast<unsigned char>(ascii[p - 1]))) ascii.insert(p, "0");
    // The point is searched for again because the insertion may have moved it. "5." becomes "5.0"
    // and "5.e3" becomes "5.0e3".
    const size_t q = ascii.find('.');
    if (q + 1 == ascii.size() || !std::isdigit(static_cast<unsigned char>(ascii[q + 1]))) ascii.insert(q + 1, "0");
  }
  double d = 0;
  const std::errc ec = CitesteZecimal(ascii, d);
  if (ec == std::errc::result_out_of_range) {
    // Too large or too small: tell them apart by the decimal exponent of
    // the first significant digit.
    const size_t e = ascii.find('e');
    // Without an 'e', substr takes the whole text.
    std::string mantisa = ascii.substr(0, e);
    const bool negativ = mantisa[0] == '-';
    if (negativ) mantisa.erase(0, 1);
    size_t punct = mantisa.find('.');
    if (punct == std::string::npos) punct = mantisa.size();
    const size_t prima = mantisa.find_first_of("123456789");
    // A mantissa with no non-zero digit has the value zero.
    if (prima == std::string::npos) {
      v = 0;
      return RezultatNumar::Citit;
    }
    long long exponent = 0;
    if (e != std::string::npos) {
      size_t k = e + 1;
      const bool minus = ascii[k] == '-';
      if (ascii[k] == '-' || ascii[k] == '+') ++k;
      // The clamp keeps very long exponent strings from overflowing.
      for (; k < ascii.size(); ++k) exponent = std::min(exponent * 10 + (ascii[k] - '0'), 1000000000LL);
      if (minus) exponent = -exponent;
    }
    // This adds the decimal position of the first significant digit. Example:
    // "12345678901234567890e300" has punct=20 and prima=0, adding 19 for an exponent of 319, so
    // the result is Depasit. "0.000001e-400" has punct=1 and prima=7, giving -406, so the result
    // is zero.
    exponent += prima < punct ? static_cast<long long>(punct - prima - 1) : -static_cast<long long>(prima - punct);
    if (exponent > 0) return RezultatNumar::Depasit;
    // A non-positive exponent means underflow, so the result is zero with the text's sign.
    v = negativ ? -0.0 : 0.0;
    return RezultatNumar::Citit;
  }
  if (ec != std::errc() || !std::isfinite(d)) return RezultatNumar::Invalid;
  v = d;
  return RezultatNumar::Citit;
}

std::u16string TextReal(double v) {
  if (std::isnan(v)) return u"NAN";
  if (std::isinf(v)) return v > 0 ? u"INF" : u"-INF";
  // Minus zero also compares equal here and is written as "0".
  if (v == 0) return u"0";
  // A whole number of at most 15 digits is written as its digits, exactly as
  // the general form below writes it.
  if (std::fabs(v) < 1e15 && v == std::trunc(v)) return TextNumar(static_cast<long long>(v));
  char buf[64];
  // Example: 0.1+0.2 prints as "3.00000000000000e-01".
  std::snprintf(buf, sizeof buf, "%.14e", v);  // d.dddddddddddddde+XX: 15 significant digits
  std::string s(buf);
  const size_t e = s.find('e');
  const int exponent = std::atoi(s.c_str() + e + 1);
  const bool negativ = s[0] == '-';
  std::string cifre;
  for (size_t i = negativ ? 1 : 0; i < e; ++i)
    if (s[i] != '.') cifre += s[i];
  while (cifre.size() > 1 && cifre.back() == '0') cifre.pop_back();
  std::string out = negativ ? "-" : "";
  if (exponent >= -5 && exponent < 15) {
    if (exponent < 0) {
      // Exponent -5 with digits "1" gives "0.0000" + "1" = "0.00001".
      out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + cifre;
    } else if (cifre.size() <= static_cast<size_t>(exponent) + 1) {
      // The digits fit in the integer part, so zeros are padded on. Example: a value that rounds
      // to 123 gives "123".
      out += cifre + std::string(static_cast<size_t>(exponent) + 1 - cifre.size(), '0');
    } else {
      // Example: 1234.5678 has cifre "12345678" and exponent 3, giving "1234" + "." + "5678".
      out += cifre.substr(0, static_cast<size_t>(exponent) + 1) + "." + cifre.substr(static_cast<size_t>(exponent) + 1);
    }
  } else {
    // Examples: 1.5e-7 becomes "1.5E-7" and 1e15 becomes "1E15".
    out += cifre.substr(0, 1);
    if (cifre.size() > 1) out += "." + cifre.substr(1);
    out += "E" + std::to_string(exponent);
  }
  // The text is pure ASCII, so each char widens unchanged.
  return std::u16string(out.begin(), out.end());
}

}  // namespace kavelo
