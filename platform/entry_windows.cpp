// Windows gives the arguments as UTF-16 already: they are taken as they are,
// without a round trip through any other encoding.
#include <windows.h>

#include "platform/entry.h"

extern "C" int wmain(int argc, wchar_t** argv) {
  std::vector<std::u16string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(reinterpret_cast<const char16_t*>(argv[i]));
  return kavelo::Intrare(std::move(args));
}
