/*
 * Reads an XML file byte by byte, without a full parser, and returns one key text for each child
 * of the root element in file order: the four key attributes of a Set in a sets file, the Code of
 * a Record in an articles file, and the bare element name for any other child. Bytes feeds the
 * scan from a 64 KiB buffer; comments, CDATA sections, processing instructions and document type
 * declarations are skipped, and the attribute values of root children are decoded by Value and put
 * in display form by Shown. Anything the scan cannot follow, such as another encoding than UTF-8,
 * an unknown entity, an unclosed construct, a second root or a file ending before its root closes,
 * gives nullopt.
 */
#include "report/unit_keys.h"

#include <array>
#include <utility>

namespace kavelo_report {

namespace {

// Bytes of the file one at a time, -1 at its end.
class Bytes {
 public:
  explicit Bytes(std::istream& s) : FStream(s) {}
  // Refills the buffer only when it is used up, and a read that returns no bytes marks the end.
  // Bytes come back as 0 to 255, so -1 cannot be mistaken for a byte such as 0xFF.
  int Next() {
    if (FPos == FEnd) {
      FStream.read(FBuffer.data(), static_cast<std::streamsize>(FBuffer.size()));
      FEnd = static_cast<size_t>(FStream.gcount());
      FPos = 0;
      if (FEnd == 0) return -1;
    }
    return static_cast<unsigned char>(FBuffer[FPos++]);
  }
  // Consumes bytes up to and including the text; false at the end of the file.
  bool SkipPast(std::string_view text) {
    // Holds only the last text.size() bytes read, so the text is found however much comes before
    // it.
    std::string last;
    for (int c; (c = Next()) >= 0;) {
      last += static_cast<char>(c);
      if (last.size() > text.size()) last.erase(0, 1);
      if (last == text) return true;
    }
    return false;
  }

 private:
  std::istream& FStream;
  // The file is read 64 KiB at a time.
  std::array<char, 65536> FBuffer{};
  size_t FPos = 0, FEnd = 0;
};

bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Encodes a code point in one to four bytes: 0xC4 is below 0x800, so it gives 0xC0 | 3 = 0xC3 and
// 0x80 | 4 = 0x84.
void AppendUtf8(std::string& out, unsigned long cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// An attribute value as the parser hands it over: references replaced, and
// each literal tab or line break (CR LF counting as one) made a space.
std::optional<std::string> Value(std::string_view raw) {
  std::string out;
  for (size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    // CR LF gives a single space, and a lone CR also gives one.
    if (c == '\r') {
      if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
      out += ' ';
    } else if (c == '\n' || c == '\t') {
      out += ' ';
    } else if (c != '&') {
      out += c;
    } else {
      // A reference runs up to the next ";"; a value with "&" and no ";" after it is refused.
      const size_t end = raw.find(';', i);
      if (end == std::string_view::npos) return std::nullopt;
      const std::string_view name = raw.substr(i + 1, end - i - 1);
      i = end;
      if (name == "lt") out += '<';
      else if (name == "gt") out += '>';
      else if (name == "amp") out += '&';
      else if (name == "quot") out += '"';
      else if (name == "apos") out += '\'';
      else if (name.size() >= 2 && name[0] == '#') {
        // "&#x41;" is read as hex and "&#65;" as decimal; at most eight digits keep cp within
        // unsigned long before the range check.
        const bool hex = name[1] == 'x';
        unsigned long cp = 0;
        const std::string_view digits = name.substr(hex ? 2 : 1);
        if (digits.empty() || digits.size() > 8) return std::nullopt;
        for (char d : digits) {
          int v;
          if (d >= '0' && d <= '9') v = d - '0';
          else if (hex && d >= 'a' && d <= 'f') v = d - 'a' + 10;
          else if (hex && d >= 'A' && d <= 'F') v = d - 'A' + 10;
          else return std::nullopt;
          cp = cp * (hex ? 16 : 10) + static_cast<unsigned long>(v);
        }
        // A character reference to 0 or beyond the Unicode range refuses the value.
        if (cp == 0 || cp > 0x10FFFF) return std::nullopt;
        AppendUtf8(out, cp);
      } else {
        return std::nullopt;  // an entity of a document type: not followed here
      }
    }
  }
  return out;
}

// The checker's display form of a value: cut to 60 UTF-16 units (59 when a
// character of two would be split), then tabs, line breaks and double quotes
// escaped, and "..." after a cut.
std::string Shown(std::string_view v) {
  std::string out;
  size_t units = 0, i = 0;
  while (i < v.size()) {
    const unsigned char c = static_cast<unsigned char>(v[i]);
    // The lead byte gives the UTF-8 length, and only a four-byte character counts as two UTF-16
    // units. With 59 units used and a four-byte character next, 61 would pass 60, so the loop
    // stops at 59.
    const size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    const size_t n = length == 4 ? 2 : 1;  // UTF-16 units
    if (units + n > 60) break;
    const std::string_view ch = v.substr(i, length);
    if (ch == "\t") out += "\\t";
    else if (ch == "\n") out += "\\n";
    else if (ch == "\r") out += "\\r";
    else if (ch == "\"") out += "\\\"";
    else out += ch;
    units += n;
    i += length;
  }
  // A cut is judged by whether bytes of the value remain, so escapes that lengthen the output
  // never count as a cut.
  const bool cut = i < v.size();
  return cut ? out + "..." : out;
}

// Compares without regard to case for ASCII letters only; every other byte must match exactly.
bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

// The element is the unit's own, also with a number appended (older files).
bool UnitElement(std::string_view name, std::string_view element) {
  // "Set", "Set1" and "Set12" match "Set", while "SetRecord" does not, because what follows "Set"
  // there is not all digits.
  if (!name.starts_with(element)) return false;
  return name.substr(element.size()).find_first_not_of("0123456789") == std::string_view::npos;
}

using Attributes = std::vector<std::pair<std::string, std::string>>;

// A key attribute: its exact name, else the first of its Romanian name.
std::string KeyValue(const Attributes& a, std::string_view name, std::string_view romanian) {
  // An attribute with exactly the name wins; only when there is none does the Romanian name count,
  // in any case. A key missing under both names gives an empty value.
  for (const auto& [n, v] : a)
    if (n == name) return v;
  for (const auto& [n, v] : a)
    if (EqualNoCase(n, romanian)) return v;
  return "";
}

// A Set gives " [Opening|WD|Mark|HardwareSet]" with each value in display form, so a Set with only
// Mark="M1" gives " [||M1|]". Any other child element gives " <name>".
std::string Key(const std::string& element, const Attributes& a, bool sets) {
  if (sets) {
    if (!UnitElement(element, "Set")) return " <" + element + ">";
    return " [" + Shown(KeyValue(a, "Opening", "Deschidere")) + "|" + Shown(KeyValue(a, "WD", "FU")) + "|" +
           Shown(KeyValue(a, "Mark", "Marca")) + "|" + Shown(KeyValue(a, "HardwareSet", "SetF")) + "]";
  }
  if (!UnitElement(element, "Record")) return " <" + element + ">";
  return " [Code=\"" + Shown(KeyValue(a, "Code", "COD_MAG")) + "\"]";
}

}  // namespace

std::optional<std::vector<std::string>> ReadUnitKeys(std::istream& file, bool sets) {
  Bytes in(file);
  std::vector<std::string> keys;
  int depth = 0;
  bool first = true, root_seen = false;
  // Only a UTF-8 byte order mark is skipped; a first byte of 0xFE, 0xFF or 0 refuses the file.
  int c = in.Next();
  if (c == 0xEF) {  // the byte order mark of UTF-8
    if (in.Next() != 0xBB || in.Next() != 0xBF) return std::nullopt;
    c = in.Next();
  } else if (c == 0xFE || c == 0xFF || c == 0) {
    return std::nullopt;  // UTF-16 or UTF-32
  }
  for (; c >= 0; c = in.Next()) {
    // Text between tags is ignored; only "<" starts a construct.
    if (c != '<') continue;
    c = in.Next();
    // A processing instruction is read up to "?>". As the first construct of the file it is kept
    // whole so the XML declaration's encoding can be read; later ones keep only their last bytes
    // once they grow beyond 4096.
    if (c == '?') {
      std::string pi;
      int p;
      while ((p = in.Next()) >= 0) {
        pi += static_cast<char>(p);
        if (pi.ends_with("?>")) break;
        if (pi.size() > 4096 && !first) pi.erase(0, pi.size() - 2);
      }
      if (p < 0) return std::nullopt;
      // Only the XML declaration is examined. An encoding other than UTF-8 in any case, or one
      // whose quote is not closed, refuses the file; a declaration without an encoding passes.
      if (first && pi.starts_with("xml") && pi.size() > 3 && IsSpace(pi[3])) {
        const size_t at = pi.find("encoding");
        if (at != std::string::npos) {
          const size_t quote = pi.find_first_of("\"'", at);
          const size_t end = quote == std::string::npos ? quote : pi.find(pi[quote], quote + 1);
          if (end == std::string::npos || !EqualNoCase(pi.substr(quote + 1, end - quote - 1), "UTF-8")) return std::nullopt;
        }
      }
      first = false;
      continue;
    }
    // Any construct other than a processing instruction ends the place where a declaration may
    // stand.
    first = false;
    if (c == '!') {
      const int d = in.Next();
      if (d == '-') {
        if (in.Next() != '-' || !in.SkipPast("-->")) return std::nullopt;
      } else if (d == '[') {
        if (!in.SkipPast("]]>")) return std::nullopt;
      } else {
        // A document type declaration, with its internal subset between brackets.
        int brackets = 0, e;
        // The ">" that ends the declaration counts only outside the brackets of its internal
        // subset.
        while ((e = in.Next()) >= 0 && !(e == '>' && brackets == 0)) {
          if (e == '[') ++brackets;
          if (e == ']') --brackets;
        }
        if (e < 0) return std::nullopt;
      }
      continue;
    }
    // The end tag's name is not compared with the open element; only the depth is counted. Closing
    // the root returns the keys, so nothing after the root is read.
    if (c == '/') {
      if (!in.SkipPast(">")) return std::nullopt;
      if (--depth == 0) return keys;  // the end of the root
      continue;
    }
    // A start tag: its name, then its attributes.
    std::string name;
    while (c >= 0 && !IsSpace(c) && c != '>' && c != '/') {
      name += static_cast<char>(c);
      c = in.Next();
    }
    // A "<" followed by a space, ">" or "/" leaves the name empty and refuses the file.
    if (name.empty()) return std::nullopt;
    Attributes attributes;
    bool empty = false;
    for (;;) {
      while (IsSpace(c)) c = in.Next();
      if (c < 0) return std::nullopt;
      if (c == '>') break;
      if (c == '/') {
        if (in.Next() != '>') return std::nullopt;
        empty = true;
        break;
      }
      std::string attribute;
      while (c >= 0 && !IsSpace(c) && c != '=' && c != '>' && c != '/') {
        attribute += static_cast<char>(c);
        c = in.Next();
      }
      while (IsSpace(c)) c = in.Next();
      // Every attribute needs "=" and a quoted value; an attribute without them refuses the file.
      if (c != '=') return std::nullopt;
      c = in.Next();
      while (IsSpace(c)) c = in.Next();
      if (c != '"' && c != '\'') return std::nullopt;
      const int quote = c;
      std::string raw;
      while ((c = in.Next()) >= 0 && c != quote) raw += static_cast<char>(c);
      if (c < 0) return std::nullopt;
      // Only the attributes of root children are decoded and kept. Deeper elements are scanned for
      // their quoting only, so an unknown entity there does not refuse the file.
      if (depth == 1) {
        const std::optional<std::string> value = Value(raw);
        if (!value) return std::nullopt;
        attributes.emplace_back(std::move(attribute), *value);
      }
      c = in.Next();
    }
    // A start tag at depth 0 after the root has closed is a second root.
    if (depth == 0 && root_seen) return std::nullopt;  // a second root
    if (depth == 0) root_seen = true;
    // At depth 1 the element is a child of the root, and its key is added before the depth grows.
    if (depth == 1) keys.push_back(Key(name, attributes, sets));
    // An empty-element tag opens nothing, so the depth stays the same.
    if (!empty) ++depth;
    // Only an empty root leaves the depth at 0 after its own start tag.
    if (depth == 0) return keys;  // an empty root
  }
  // The file ended before its root closed, or it had no root at all.
  return std::nullopt;
}

}  // namespace kavelo_report
