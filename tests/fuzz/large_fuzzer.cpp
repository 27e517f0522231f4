// Runs the tool on large files with a fuzzer's bytes spliced into them, so
// that work that grows faster than the file is a finding: a clean generated
// file of one or four and a half megabytes (a unit of a few lines each, or
// every unit on one line) takes the input's bytes at a place it chooses. Built
// with -DKAVELO_FUZZ=ON under clang (libFuzzer), the whole library
// instrumented; scripts/fuzz.sh --large runs it with a time limit per input.
//
// An input is one byte of choices, three bytes of a place, then the bytes to
// splice in. The choices, bit by bit from the lowest:
//   0    hardware-sets (else hardware-articles)
//   1    every unit on one line
//   2    with bit 7: four and a half megabytes, which the quick look reads in
//        two parts (else one megabyte)
//   3    --format json
//   4-6  the place: 0 after the first unit, 1 the middle, 2 before the end,
//        3 and 4 at 64 KB and 1 MB after the first unit (the reads' bounds),
//        5 the second cut's neighbourhood, 6 and 7 the place bytes (modulo
//        the size)
//   7    see bit 2
// Besides the sanitizers' findings, the target stops on an input that took
// more than a minute of processor time (a clean one takes a few seconds under
// the sanitizers; the processor's time, not the clock's, as the machine may be
// busy with other work), on an exit code other than 0, 1 and 2, on a report other than the one the
// parser's own first pass gives, and on a quick look that examined more than
// a few times the file's bytes or was read again more than once.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "app/run.h"
#include "format/vocabulary.h"
#include "import/english_messages.h"
#include "import/unit_scan.h"
#include "platform/output_channel.h"
#include "platform/output_stream.h"
#include "platform/test_files.h"

namespace {

void Opreste(const char* motiv) {
  std::fprintf(stderr, "large_fuzzer: %s\n", motiv);
  std::abort();
}

// A clean file of at least marime bytes.
std::string Genereaza(bool seturi, bool oLinie, size_t marime) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Base FormatVersion=\"2\" Content=\"";
  xml += seturi ? "HardwareSets\" Series=\"Nordic 70\">\n" : "HardwareArticles\">\n";
  const char* rupt = oLinie ? "" : "\n    ";
  for (int i = 0; xml.size() < marime; ++i) {
    const std::string n = std::to_string(i);
    if (seturi) {
      xml += std::string(oLinie ? "" : "  ") + "<Set Opening=\"" + (i % 3 == 0 ? "TTX" : "TX") +
             "\" WD=\"Window\" Mark=\"Nordfer\" HardwareSet=\"S" + n + "\">" + rupt +
             "<SetRecord ItemNo=\"1\" Code=\"NF-H100\" Qty=\"1\" MinX=\"300\" MaxX=\"1600\"/>" + rupt +
             "<SetRecord ItemNo=\"2\" Code=\"NF-E600\" Qty=\"1\"><CamLocks><CamLocksRecord DimensionIndex=\"0\" "
             "Code=\"NF-B10\"/></CamLocks></SetRecord>" +
             (oLinie ? "</Set>" : "\n  </Set>\n");
    } else {
      xml += std::string(oLinie ? "" : "  ") + "<Record Code=\"A-" + n +
             "\" Description=\"Handle &amp; rosette\" MU=\"pcs\" ConsumptionCategory=\"FER\" Price=\"1." + n +
             "\" Currency=\"EUR\"/>" + (oLinie ? "" : "\n");
    }
  }
  return xml + "\n</Base>\n";
}

const std::string& Baza(unsigned alegeri) {
  static std::string baze[8];
  const unsigned tip = (alegeri & 3) | ((alegeri & 4) != 0 && (alegeri & 128) != 0 ? 4 : 0);
  std::string& b = baze[tip];
  if (b.empty()) b = Genereaza(tip & 1, tip & 2, (tip & 4) ? 4608 * 1024 : 1024 * 1024);
  return b;
}

struct TRulare {
  int Cod = -1;
  std::string Iesire, Eroare;
};

TRulare Ruleaza(const std::vector<std::u16string>& args) {
  using namespace kavelo;
  MemoryOutputStream iesire, eroare;
  TRulare r;
  {
    TXmlCheckIesireUtf8 canalIesire(iesire, false), canalEroare(eroare, false);
    r.Cod = kavelo::Ruleaza(args, static_cast<int>(args.size()) - 1, SursaEngleza, &canalIesire, &canalEroare);
    canalIesire.Goleste();
    canalEroare.Goleste();
  }
  r.Iesire = iesire.Data();
  r.Eroare = eroare.Data();
  return r;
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
  if (size < 4) return 0;

  const unsigned alegeri = data[0];
  const std::string& baza = Baza(alegeri);
  const std::uint32_t octeti = data[1] | (data[2] << 8) | (data[3] << 16);
  const size_t primaUnitate = baza.find('<', baza.find("<Base") + 1);
  size_t loc = 0;
  switch ((alegeri >> 4) & 7) {
    case 0:
      loc = baza.find('>', primaUnitate) + 1;
      break;
    case 1:
      loc = baza.size() / 2;
      break;
    case 2:
      loc = baza.size() - 12;
      break;
    case 3:
      loc = primaUnitate + 64 * 1024 - 8 + octeti % 16;
      break;
    case 4:
      loc = primaUnitate + 1024 * 1024 - 8 + octeti % 16;
      break;
    case 5:
      loc = primaUnitate + (baza.size() - primaUnitate) / 2 + octeti % 4096;
      break;
    default:
      loc = octeti % baza.size();
      break;
  }
  if (loc > baza.size()) loc = baza.size();
  std::string xml = baza.substr(0, loc);
  xml.append(reinterpret_cast<const char*>(data) + 4, size - 4);
  xml.append(baza, loc);

  const std::vector<std::u16string> args = {(alegeri & 1) ? u"hardware-sets" : u"hardware-articles",
                                            folder.Scrie("checked.xml", xml), u"--format",
                                            (alegeri & 8) ? u"json" : u"text"};
  const std::clock_t start = std::clock();
  const TFerXmlLucruScanare inainte = LucruScanare();
  const TRulare rapid = Ruleaza(args);
  const TFerXmlLucruScanare dupa = LucruScanare();
  if (rapid.Cod < 0 || rapid.Cod > 2) Opreste("an exit code other than 0, 1 and 2");
  if (dupa.Cercetati - inainte.Cercetati > 8 * xml.size()) Opreste("the quick look examined the file many times over");
  if (dupa.Reluari - inainte.Reluari > 1) Opreste("what the quick look read was read again more than once");
  PermiteScanare(false);
  const TRulare parser = Ruleaza(args);
  PermiteScanare(true);
  if (rapid.Cod != parser.Cod || rapid.Iesire != parser.Iesire || rapid.Eroare != parser.Eroare)
    Opreste("a report other than the one the parser's first pass gives");
  if (std::clock() - start > 60 * CLOCKS_PER_SEC) Opreste("more than a minute of processor time");
  return 0;
}
