// POSIX systems give the arguments as bytes, usually UTF-8; every byte is kept.
#include "platform/utf8_entry.h"

int main(int argc, char** argv) { return kavelo::IntrareUtf8(std::vector<std::string>(argv + 1, argv + argc)); }
