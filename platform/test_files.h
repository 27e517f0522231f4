// For tests: a scratch folder of its own for each test, removed with
// everything in it when the test ends.
#pragma once

#include <filesystem>
#include <string>

namespace kavelo {

class FolderDeTest {
 public:
  FolderDeTest();
  ~FolderDeTest();
  FolderDeTest(const FolderDeTest&) = delete;
  FolderDeTest& operator=(const FolderDeTest&) = delete;

  // The name of a file in the folder, as the program spells names.
  std::u16string Nume(const std::string& nume) const;
  // Writes the file (replacing it) and returns its name.
  std::u16string Scrie(const std::string& nume, const std::string& continut) const;
  // The file's bytes; empty when it cannot be read.
  std::string Citeste(const std::string& nume) const;

  const std::filesystem::path& Cale() const { return FCale; }

 private:
  std::filesystem::path FCale;
};

}  // namespace kavelo
