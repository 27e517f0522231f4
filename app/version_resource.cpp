// For the Windows build: writes the program's version, as its version line
// shows it, in the form its version resource takes: a header for the
// resource compiler (packaging/windows/version_info.rc).
//
// Usage: version_resource FILE
#include <fstream>
#include <string>

#include "check/version.h"
#include "platform/utf.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  kavelo::IdBuild = kavelo::Utf16DinUtf8(KAVELO_BUILD_ID);
  const std::string text = kavelo::Utf8DinUtf16(kavelo::VersiuneUnealta());
  // The numbers before the first character that is neither a digit nor a dot.
  unsigned parti[4] = {};
  int k = 0;
  for (const char c : text) {
    if (c == '.') {
      if (++k == 4) break;
    } else if (c >= '0' && c <= '9') {
      parti[k] = parti[k] * 10 + static_cast<unsigned>(c - '0');
    } else {
      break;
    }
  }
  std::ofstream f(argv[1], std::ios::binary);
  f << "#define KAVELO_VERSION_NUMBERS " << parti[0] << "," << parti[1] << "," << parti[2] << "," << parti[3] << "\n"
    << "#define KAVELO_VERSION_TEXT \"" << text << "\"\n"
    << "#define KAVELO_PRERELEASE " << (kavelo::EsteLansare() ? 0 : 1) << "\n";
  f.close();
  return f ? 0 : 1;
}
