// POSIX systems give the arguments as bytes, usually UTF-8; every byte is kept.
#include "platform/entry.h"
#include "platform/utf.h"

int main(int argc, char** argv) {
  std::vector<std::u16string> args;
  for (int i = 1; i < argc; ++i) args.push_back(kavelo::Utf16DinNumeSistem(argv[i]));
  return kavelo::Intrare(std::move(args));
}
