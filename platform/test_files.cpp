#include "platform/test_files.h"

#include <fstream>
#include <random>
#include <sstream>

#include "platform/utf.h"

namespace kavelo {

FolderDeTest::FolderDeTest() {
  std::random_device aleator;
  const auto baza = std::filesystem::temp_directory_path();
  do {
    FCale = baza / ("kavelo-test-" + std::to_string(aleator()) + std::to_string(aleator()));
  } while (!std::filesystem::create_directory(FCale));
}

FolderDeTest::~FolderDeTest() {
  std::error_code ec;
  std::filesystem::remove_all(FCale, ec);
}

namespace {

// A name given in UTF-8, inside the folder.
std::filesystem::path InFolder(const std::filesystem::path& folder, const std::string& nume) {
  return folder / std::u8string(nume.begin(), nume.end());
}

// The program's spelling of a name of the system: names of UTF-16 systems are
// taken as they are, byte names keep every byte.
template <typename Text>
std::u16string NumeProgram(const Text& nativ) {
  if constexpr (sizeof(typename Text::value_type) == sizeof(char16_t))
    return std::u16string(nativ.begin(), nativ.end());
  else
    return Utf16DinNumeSistem(nativ);
}

}  // namespace

std::u16string FolderDeTest::Nume(const std::string& nume) const { return NumeProgram(InFolder(FCale, nume).native()); }

std::u16string FolderDeTest::Scrie(const std::string& nume, const std::string& continut) const {
  std::ofstream(InFolder(FCale, nume), std::ios::binary) << continut;
  return Nume(nume);
}

std::string FolderDeTest::Citeste(const std::string& nume) const {
  std::ifstream in(InFolder(FCale, nume), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace kavelo
