/*
 * UTF-16 text helpers that work one code unit at a time: folding through MinusculaAscii,
 * case-blind equality, prefix and suffix tests, trimming, line splitting and integer formatting.
 * Nothing here decodes surrogate pairs, so every result keeps the input's length or a slice of it.
 */
#include "platform/ascii.h"

namespace kavelo {

std::u16string MinusculeAscii(std::u16string_view text) {
  std::u16string out(text);
  for (auto& c : out) c = MinusculaAscii(c);
  return out;
}

bool EgalFaraCaz(std::u16string_view a, std::u16string_view b) {
  // Folding one unit into exactly one unit keeps lengths equal, so different sizes can never
  // match.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (MinusculaAscii(a[i]) != MinusculaAscii(b[i])) return false;
  return true;
}

bool IncepeCuFaraCaz(std::u16string_view text, std::u16string_view prefix) {
  return text.size() >= prefix.size() && EgalFaraCaz(text.substr(0, prefix.size()), prefix);
}

bool SeTerminaCuFaraCaz(std::u16string_view text, std::u16string_view suffix) {
  // The size test must come first: with a longer suffix, text.size() - suffix.size() would wrap
  // around.
  return text.size() >= suffix.size() &&
         EgalFaraCaz(text.substr(text.size() - suffix.size()), suffix);
}

std::u16string_view TaieBlancuriDreapta(std::u16string_view text) {
  size_t n = text.size();
  while (n > 0 && text[n - 1] <= u' ') --n;
  return text.substr(0, n);
}

std::u16string_view TaieBlancuri(std::u16string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] <= u' ') ++i;
  return TaieBlancuriDreapta(text.substr(i));
}

std::vector<std::u16string_view> ImparteLinii(std::u16string_view text) {
  std::vector<std::u16string_view> linii;
  size_t i = 0;
  // The bound is <= so a text ending in a break yields a final empty line: "a\r\nb\n" gives "a",
  // "b", "". An empty text gives one empty line.
  while (i <= text.size()) {
    const size_t j = text.find_first_of(u"\r\n", i);
    if (j == std::u16string_view::npos) {
      linii.push_back(text.substr(i));
      break;
    }
    linii.push_back(text.substr(i, j - i));
    // "\r\n" is one break; a lone "\r" or "\n" is one each, so "\n\r" counts as two.
    i = j + (text[j] == u'\r' && j + 1 < text.size() && text[j + 1] == u'\n' ? 2 : 1);
  }
  return linii;
}

std::u16string TextNumar(long long value) {
  // 24 units hold the 19 digits of 2^63 plus a minus sign.
  char16_t buf[24];
  char16_t* p = buf + 24;
  // The negation is done in unsigned arithmetic so LLONG_MIN gives 2^63 with no overflow.
  unsigned long long v = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                   : static_cast<unsigned long long>(value);
  // do-while so that zero still writes "0".
  do {
    *--p = static_cast<char16_t>(u'0' + v % 10);
    v /= 10;
  } while (v != 0);
  if (value < 0) *--p = u'-';
  return std::u16string(p, buf + 24);
}

}  // namespace kavelo
