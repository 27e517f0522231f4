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

std::u16string FolderDeTest::Nume(const std::string& nume) const {
  return Utf16DinNumeSistem((FCale / nume).string());
}

std::u16string FolderDeTest::Scrie(const std::string& nume, const std::string& continut) const {
  std::ofstream(FCale / nume, std::ios::binary) << continut;
  return Nume(nume);
}

std::string FolderDeTest::Citeste(const std::string& nume) const {
  std::ifstream in(FCale / nume, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace kavelo
