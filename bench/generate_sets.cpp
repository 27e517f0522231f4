// Writes a hardware sets file of about the given size, for measuring the
// check on large files. The file is the same for the same arguments: sets of
// 8 to 15 rows (size range, handle, hinges, espagnoletes with 3 to 6 cam
// locks each), whose codes are those of an articles file of generate_articles
// with the given number of records. With a mistake rate, that many sets in a
// thousand carry one mistake of the kinds a manufacturer's export makes
// (refused sets and warnings, in turn).
//
// Usage: generate_sets <output.xml> <megabytes> [mistakes per thousand] [articles]
// The megabytes may have decimals (0.5); articles defaults to 140000.
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char* const kDeschideri[] = {"TTX", "TX",  "TDown", "TUp",   "TSX", "LSX", "SX",
                                   "FS",  "Gltn", "GltnD", "Swl", "VSwlX", "Prll"};

// A code of the articles file of the given kind (the record number modulo 10,
// as generate_articles writes them), near the number n.
long long Cod(long long n, int rest, long long articole) {
  long long i = (n % (articole / 10)) * 10 + rest;
  if (i < 1) i += 10;
  if (i % 50 == 0) i += 10;  // every 50th record is a group
  if (i > articole) i -= 20;
  return i;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 5) {
    std::fprintf(stderr, "usage: generate_sets <output.xml> <megabytes> [mistakes per thousand] [articles]\n");
    return 2;
  }
  FILE* f = std::fopen(argv[1], "wb");
  if (f == nullptr) {
    std::perror(argv[1]);
    return 2;
  }
  const long long tinta = static_cast<long long>(std::atof(argv[2]) * 1024 * 1024);
  const long long greseli = argc >= 4 ? std::atoll(argv[3]) : 0;
  long long articole = argc >= 5 ? std::atoll(argv[4]) : 140000;
  if (articole < 100) articole = 100;
  long long scris = std::fprintf(f,
                                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                 "<Base FormatVersion=\"2\" Content=\"HardwareSets\" Series=\"Bench 70\" "
                                 "Generator=\"bench\">\r\n");
  for (long long i = 1; scris < tinta; ++i) {
    const bool gresit = greseli > 0 && (i * 7919) % 1000 < greseli;
    const int fel = gresit ? static_cast<int>((i / 7) % 8) : -1;
    scris += std::fprintf(f, "  <Set Opening=\"%s\" WD=\"%s\" Mark=\"Mark%lld\" HardwareSet=\"Set %08lld\">\r\n",
                          fel == 0 ? "OBD" : kDeschideri[i % 13], i % 3 == 0 ? "Door" : "Window", i % 7,
                          fel == 1 ? i - 1 : i);
    scris += std::fprintf(f,
                          "    <SetRecord ItemNo=\"1\" Code=\"XY\" Qty=\"1\" MinX=\"300\" MaxX=\"1600\" "
                          "MinY=\"400\" MaxY=\"2400\"/>\r\n");
    scris += std::fprintf(f,
                          "    <SetRecord ItemNo=\"2\" Code=\"A-%08lld\" Qty=\"%s\" Side=\"Handle\" "
                          "Reference=\"%s\" Dimension=\"%lld\"/>\r\n",
                          Cod(i, 6, articole), fel == 2 ? "abc" : "1", fel == 3 ? "HandleSide" : "UpLeft",
                          400 + i % 600);
    const int randuri = 8 + static_cast<int>(i % 8);
    for (int r = 3; r <= randuri; ++r) {
      if (r % 3 == 0) {
        scris += std::fprintf(f,
                              "    <SetRecord ItemNo=\"%d\" Code=\"A-%08lld\" Qty=\"2\" Side=\"Hinge\" "
                              "Reference=\"DownRight\" DimensionPercent=\"%d\"%s/>\r\n",
                              r, Cod(i + r, 9, articole), 25 * (r % 4),
                              fel == 4 && r == 3 ? " Functions=\"F1(a) F2(b)\"" : "");
        continue;
      }
      scris += std::fprintf(f,
                            "    <SetRecord ItemNo=\"%d\" Code=\"A-%08lld\" Qty=\"1\" MinX=\"%d\" MaxX=\"%s\" "
                            "MinY=\"500\" MaxY=\"2200\" Length=\"%d\"%s%s>\r\n"
                            "      <CamLocks>\r\n",
                            r, Cod(i * 3 + r, r % 6, articole), fel == 5 && r == 4 ? 5 : 400,
                            fel == 5 && r == 4 ? "" : "1800", 600 + 100 * r,
                            fel == 6 && r == 4 ? " ChildParentsIDs=\"3, x\"" : "",
                            fel == 7 && r == 4 ? " EspagnoleteExtensions=\"A-00000001, A-00000002\"" : "");
      // Only the openings whose name ends in X have a hand.
      const char* deschidere = kDeschideri[i % 13];
      const bool mana = deschidere[std::strlen(deschidere) - 1] == 'X';
      const int blocatori = 3 + (r + static_cast<int>(i)) % 4;
      for (int b = 0; b < blocatori; ++b)
        scris += std::fprintf(f, "        <CamLocksRecord DimensionIndex=\"%d\" Code=\"A-%08lld\"%s/>\r\n", b % 3,
                              Cod(i + b, 7, articole),
                              !mana ? "" : b % 2 == 0 ? " Left-Right=\"L\"" : " Left-Right=\"R\"");
      scris += std::fprintf(f, "      </CamLocks>\r\n    </SetRecord>\r\n");
    }
    scris += std::fprintf(f, "  </Set>\r\n");
  }
  scris += std::fprintf(f, "</Base>\r\n");
  std::fclose(f);
  return 0;
}
