// The structure of the source tree: a folder includes only itself and the
// folders before it (platform, format, import, check, app), and only
// platform/ includes the system's own headers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A folder's rank is its index here, and each of its quoted includes must start with a folder of
// the same or a lower rank.
const std::vector<std::string> kOrdine = {"platform", "format", "import", "check", "app"};

// These are matched with starts_with against angle-bracket headers, so "sys/" catches every header
// beneath it.
const std::vector<std::string> kAntetSistem = {"unistd.h", "fcntl.h",  "sys/",     "windows.h", "io.h",
                                               "direct.h", "pty.h",    "termios.h", "dirent.h", "csignal",
                                               "signal.h", "winbase.h", "shlwapi.h", "emscripten"};

struct Includere {
  std::string Fisier;
  int Linie;
  std::string Antet;
  bool swSistem;  // <...> rather than "..."
};

// The includes of every source file of the given folder.
std::vector<Includere> Includeri(const fs::path& radacina, const std::string& folder) {
  std::vector<Includere> rezultat;
  for (const auto& e : fs::recursive_directory_iterator(radacina / folder)) {
    const std::string ext = e.path().extension().string();
    if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    std::ifstream in(e.path());
    std::string linie;
    int nr = 0;
    while (std::getline(in, linie)) {
      ++nr;
      const size_t p = linie.find_first_not_of(" \t");
      // Only lines whose first non-blank characters are exactly #include are read.
      if (p == std::string::npos || linie.compare(p, 8, "#include") != 0) continue;
      const size_t a = linie.find_first_of("\"<", p + 8);
      if (a == std::string::npos) continue;
      // With no closing mark, b is npos and the header name runs to the end of the line.
      const size_t b = linie.find_first_of("\">", a + 1);
      // Paths are kept relative to the root, with forward slashes, for the failure messages.
      rezultat.push_back({fs::relative(e.path(), radacina).generic_string(), nr, linie.substr(a + 1, b - a - 1),
                          linie[a] == '<'});
    }
  }
  return rezultat;
}

int Rang(const std::string& folder) {
  const auto it = std::find(kOrdine.begin(), kOrdine.end(), folder);
  // Any name outside kOrdine ranks -1.
  return it == kOrdine.end() ? -1 : static_cast<int>(it - kOrdine.begin());
}

TEST(Structure, IncludesFollowTheDirectionOfTheFolders) {
  const fs::path radacina = KAVELO_SOURCE_DIR;
  for (const std::string& folder : kOrdine) {
    const auto lista = Includeri(radacina, folder);
    // Each folder must yield at least one include.
    EXPECT_FALSE(lista.empty()) << folder;
    for (const Includere& i : lista) {
      if (i.swSistem) continue;
      // This takes the first path part, so "import/x.h" gives import. A name with no slash, such
      // as "run.h", is taken whole, ranks -1 and fails.
      const std::string tinta = i.Antet.substr(0, i.Antet.find('/'));
      const int rang = Rang(tinta);
      EXPECT_TRUE(rang >= 0 && rang <= Rang(folder))
          << i.Fisier << ":" << i.Linie << " includes " << i.Antet << ": " << folder
          << "/ includes only itself and the folders before it";
    }
  }
}

TEST(Structure, OnlyThePlatformLayerKnowsTheSystem) {
  const fs::path radacina = KAVELO_SOURCE_DIR;
  for (const std::string& folder : kOrdine) {
    // Only platform/ may include system headers, so it is not checked.
    if (folder == "platform") continue;
    for (const Includere& i : Includeri(radacina, folder)) {
      if (!i.swSistem) continue;
      // An include of <sys/stat.h> outside platform/ fails on the sys/ prefix, while standard
      // headers such as <string> match none of the prefixes.
      for (const std::string& sistem : kAntetSistem)
        EXPECT_FALSE(i.Antet.starts_with(sistem))
            << i.Fisier << ":" << i.Linie << " includes <" << i.Antet << ">: only platform/ knows the system";
    }
  }
}

}  // namespace
