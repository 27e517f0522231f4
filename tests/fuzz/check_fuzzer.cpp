// Runs the tool on arbitrary bytes the way its command line does, so that a
// fuzzer can look for inputs that crash, hang or misbehave. Built with
// -DKAVELO_FUZZ=ON under clang (libFuzzer), with the whole library instrumented.
//
// An input is one byte of choices, then the checked file; with --articles the
// file continues, after the separator kSeparator, with the articles file.
// The choices, bit by bit from the lowest:
//   0  hardware-sets (else hardware-articles)
//   1  --articles (the second file)
//   2  --quiet
//   3  --format json
//   4  --lang ro
//   5  --report (a file of its own)
//   6  --report names an input file (the checked file, or the articles file
//      with --articles): the tool must refuse it
// Besides the sanitizers' findings, the target stops on an exit code other
// than 0, 1 and 2, and on an input file that the run changed.
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/run.h"
#include "format/vocabulary.h"
#include "import/english_messages.h"
#include "platform/output_channel.h"
#include "platform/output_stream.h"
#include "platform/test_files.h"

namespace {

constexpr std::string_view kSeparator = "\n<!--articles-->\n";

void Opreste(const char* motiv) {
  std::fprintf(stderr, "check_fuzzer: %s\n", motiv);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  using namespace kavelo;
  static const bool pregatit = [] {
    ConstruiesteTabelFormat();
    return true;
  }();
  static const FolderDeTest folder;
  (void)pregatit;
  if (size == 0) return 0;

  const unsigned alegeri = data[0];
  const bool seturi = alegeri & 1, cuArticole = alegeri & 2, linistit = alegeri & 4, json = alegeri & 8,
             romana = alegeri & 16, raport = alegeri & 32, raportPeIntrare = alegeri & 64;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string_view principal = rest, articole;
  if (cuArticole) {
    const size_t p = rest.find(kSeparator);
    if (p != std::string_view::npos) {
      principal = rest.substr(0, p);
      articole = rest.substr(p + kSeparator.size());
    }
  }

  std::vector<std::u16string> args = {seturi ? u"hardware-sets" : u"hardware-articles",
                                      folder.Scrie("checked.xml", std::string(principal))};
  if (cuArticole) {
    args.push_back(u"--articles");
    args.push_back(folder.Scrie("articles.xml", std::string(articole)));
  }
  if (linistit) args.push_back(u"--quiet");
  if (json) args.insert(args.end(), {u"--format", u"json"});
  if (romana) args.insert(args.end(), {u"--lang", u"ro"});
  if (raportPeIntrare) {
    args.insert(args.end(), {u"--report", folder.Nume(cuArticole ? "articles.xml" : "checked.xml")});
  } else if (raport) {
    std::remove((folder.Cale() / "report.txt").string().c_str());
    args.insert(args.end(), {u"--report", folder.Nume("report.txt")});
  }

  MemoryOutputStream iesire, eroare;
  int cod = -1;
  {
    TXmlCheckIesireUtf8 canalIesire(iesire, false), canalEroare(eroare, false);
    cod = Ruleaza(args, static_cast<int>(args.size()) - 1, SursaEngleza, &canalIesire, &canalEroare);
    canalIesire.Goleste();
    canalEroare.Goleste();
  }
  if (cod < 0 || cod > 2) Opreste("an exit code other than 0, 1 and 2");
  if (iesire.Data().empty() && eroare.Data().empty()) Opreste("the run wrote nothing");
  if (folder.Citeste("checked.xml") != principal) Opreste("the checked file changed");
  if (cuArticole && folder.Citeste("articles.xml") != articole) Opreste("the articles file changed");
  return 0;
}
