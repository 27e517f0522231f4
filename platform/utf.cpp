/*
 * Converts between UTF-16 and UTF-8 by hand. Decodeaza reads one UTF-8 sequence and refuses
 * overlong forms, surrogates and values past U+10FFFF. DinUtf8 walks the bytes with it and writes
 * either U+FFFD or the lone surrogate U+DC00+byte for each refused byte, and AdaugaUtf8 encodes
 * UTF-16 back while joining surrogate pairs. The system-name pair round-trips bytes:
 * Utf16DinNumeSistem carries a bad byte B as U+DC00+B and NumeSistemDinUtf16 turns the units
 * U+DC80..U+DCFF back into that single byte.
 */
#include "platform/utf.h"

namespace kavelo {

namespace {

// Code points below 0x10000 take one unit; higher ones are split into a pair. For example, U+1F600
// minus 0x10000 is 0xF600, which gives 0xD800+0x3D = 0xD83D and 0xDC00+0x200 = 0xDE00.
void AdaugaUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out.push_back(static_cast<char16_t>(c));
  } else {
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  }
}

// Decodes one UTF-8 sequence at bytes[i]; returns its length, 0 when invalid.
size_t Decodeaza(std::string_view bytes, size_t i, char32_t& c) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
  const unsigned char b0 = b(i);
  if (b0 < 0x80) {
    c = b0;
    return 1;
  }
  size_t n;
  char32_t min;
  // 0xC0 and 0xC1 are left out because they can only start an overlong two-byte form, and 0xF5 and
  // above would start values past U+10FFFF.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    n = 2;
    c = b0 & 0x1F;
    min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    n = 3;
    c = b0 & 0x0F;
    min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    n = 4;
    c = b0 & 0x07;
    min = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut short by the end of the bytes counts as invalid, so only its first byte is
  // refused and the caller resumes at the next byte.
  if (i + n > bytes.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (b(i + k) & 0x3F);
  }
  // min refuses overlong forms: E0 80 80 builds 0, which is below 0x800. Surrogate values are
  // refused because they are not characters of their own.
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return n;
}

void DinUtf8(std::u16string& out, std::string_view bytes, bool pastreazaOcteti) {
  // ASCII runs are copied straight; the rest is decoded.
  const size_t inceput = out.size();
  // The output grows by one unit per byte, which is room enough for the ASCII prefix, and then
  // shrinks to what was copied. Everything after the prefix is appended.
  out.resize(inceput + bytes.size());
  size_t i = 0;
  while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80) {
    out[inceput + i] = static_cast<char16_t>(bytes[i]);
    ++i;
  }
  out.resize(inceput + i);
  while (i < bytes.size()) {
    char32_t c;
    const size_t n = Decodeaza(bytes, i, c);
    if (n == 0) {
      // A refused byte is always 0x80 or higher, since lower bytes always decode, so the carried
      // surrogate falls in U+DC80..U+DCFF, which is exactly the range NumeSistemDinUtf16 turns
      // back.
      out.push_back(pastreazaOcteti ? static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(bytes[i]))
                                    : u'\uFFFD');
      ++i;
    } else {
      AdaugaUtf16(out, c);
      i += n;
    }
  }
}

}  // namespace

size_t LungimeSecventaUtf8(std::string_view bytes) {
  // Empty input gives 0 without touching bytes[0].
  if (bytes.empty()) return 0;
  char32_t c;
  return Decodeaza(bytes, 0, c);
}

void AdaugaUtf8(std::string& out, std::u16string_view text) {
  // At most three bytes a UTF-16 unit (a surrogate pair makes four of two):
  // the room is made once and the bytes are written in place, which costs a
  // fraction of appending them one at a time.
  const size_t inceput = out.size();
  out.resize(inceput + 3 * text.size());
  char* p = out.data() + inceput;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c < 0x80) {
      *p++ = static_cast<char>(c);
      continue;
    }
    // A high surrogate followed by a low one is joined. D83D DE00 gives 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600, which is then written as four bytes.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c < 0x800) {
      *p++ = static_cast<char>(0xC0 | (c >> 6));
      *p++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      *p++ = static_cast<char>(0xE0 | (c >> 12));
      *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *p++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
      *p++ = static_cast<char>(0xF0 | (c >> 18));
      *p++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *p++ = static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  // Cuts the string back to the bytes actually written, since most units need fewer than the three
  // reserved.
  out.resize(static_cast<size_t>(p - out.data()));
}

std::string Utf8DinUtf16(std::u16string_view text) {
  std::string out;
  // The reservation is only a starting guess of 1.5 bytes per unit; AdaugaUtf8 sizes the string
  // itself.
  out.reserve(text.size() + text.size() / 2);
  AdaugaUtf8(out, text);
  return out;
}

void AdaugaUtf16DinUtf8(std::u16string& out, std::string_view bytes) { DinUtf8(out, bytes, false); }

std::u16string Utf16DinUtf8(std::string_view bytes) {
  std::u16string out;
  DinUtf8(out, bytes, false);
  return out;
}

std::u16string Utf16DinNumeSistem(std::string_view bytes) {
  std::u16string out;
  DinUtf8(out, bytes, true);
  return out;
}

std::string NumeSistemDinUtf16(std::u16string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // A pair goes to AdaugaUtf8 as a whole so it becomes one four-byte character. A lone unit in
    // U+DC80..U+DCFF is a carried byte and becomes that byte again, so U+DCE9 gives 0xE9. Anything
    // else, other lone surrogates included, is encoded one unit at a time.
    const bool pereche = c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() &&
                         text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
    if (pereche) {
      AdaugaUtf8(out, text.substr(i, 2));
      ++i;
    } else if (c >= 0xDC80 && c <= 0xDCFF) {
      out.push_back(static_cast<char>(c - 0xDC00));
    } else {
      AdaugaUtf8(out, text.substr(i, 1));
    }
  }
  return out;
}

}  // namespace kavelo
