// Writes a hardware articles file of about the given size, for measuring the
// reader and the check on large files. The file is the same for the same
// arguments: espagnoletes with weight charts and cam-lock dimensions,
// handles, cam locks, lock-bolts and hinges, and every 50th record a group of
// articles listed in its Functions. With a mistake rate, that many records in
// a thousand carry one mistake of the kinds a manufacturer's export makes
// (refused articles, format errors and warnings, in turn).
//
// Usage: generate_articles <output.xml> <megabytes> [mistakes per thousand]
// The megabytes may have decimals (0.5).
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The kind of article of record i; the sets generator uses the same rule to
// pick codes for its rows and cam locks.
enum Fel { Cremon, Maner, Blocator, Broasca, Balama, Grup };

Fel FelArticol(long long i) {
  if (i % 50 == 0) return Grup;
  switch (i % 10) {
    case 6: return Maner;
    case 7: return Blocator;
    case 8: return Broasca;
    case 9: return Balama;
    default: return Cremon;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: generate_articles <output.xml> <megabytes> [mistakes per thousand]\n");
    return 2;
  }
  FILE* f = std::fopen(argv[1], "wb");
  if (f == nullptr) {
    std::perror(argv[1]);
    return 2;
  }
  const long long tinta = static_cast<long long>(std::atof(argv[2]) * 1024 * 1024);
  const long long greseli = argc == 4 ? std::atoll(argv[3]) : 0;
  long long scris = std::fprintf(f,
                                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                 "<Base FormatVersion=\"2\" Content=\"HardwareArticles\" Generator=\"bench\">\r\n");
  for (long long i = 1; scris < tinta; ++i) {
    // One mistake in the records whose place in their thousand is below the rate,
    // spread over the thousand.
    const bool gresit = greseli > 0 && (i * 7919) % 1000 < greseli;
    const int fel = gresit ? static_cast<int>((i / 7) % 10) : -1;
    char cod[32];
    std::snprintf(cod, sizeof cod, "A-%08lld", fel == 1 ? i - 1 : i);
    const char* pret = fel == 0 ? "%lld,%02lld" : "%lld.%02lld";
    char pretText[32];
    std::snprintf(pretText, sizeof pretText, pret, i % 97, i % 100);
    const char* culoare = fel == 2 ? "Color" : "Colour";
    std::string descriere = fel == 4 ? "Article with a description far longer than the fifty characters allowed, number "
                                     : "Article ";
    descriere += std::to_string(i);
    const Fel tip = FelArticol(i);
    const char* tipText = tip == Cremon ? "Espagnolete"
                          : tip == Maner ? "Handle"
                          : tip == Blocator ? "CamLock"
                          : tip == Broasca ? "Lock-bolt"
                                           : "DoorHinge";
    if (fel == 3) tipText = "camlock";
    if (fel == 6) tipText = "Corner drive";
    if (tip == Grup) {
      scris += std::fprintf(f,
                            "  <Record Code=\"%s\" Mark=\"Mark%lld\" Description=\"%s\" MU=\"set\" Price=\"%s\" "
                            "Currency=\"EUR\" ConsumptionCategory=\"FER\" Use=\"!GROUP\" "
                            "Functions=\"A-%08lld&#10;A-%08lld&#10;A-%08lld%s\"/>\r\n",
                            cod, i % 7, descriere.c_str(), pretText, i - 1, i - 2, i - 3,
                            fel == 7 ? "&#10;MISSING-1" : "");
      continue;
    }
    scris += std::fprintf(f,
                          "  <Record Code=\"%s\" Mark=\"Mark%lld\" %s=\"RAL %lld\" Description=\"%s\" MU=\"pcs\" "
                          "Price=\"%s\" Currency=\"EUR\" FittingType=\"%s\" Length=\"%lld\" Weight=\"%lld\" "
                          "ConsumptionCategory=\"FER\"%s%s",
                          cod, i % 7, culoare, 9000 + i % 20, descriere.c_str(), pretText, tipText, 300 + i % 1500,
                          fel == 9 ? -5 : 100 + i % 900, fel == 8 ? " MinRabbet=\"12\" MaxRabbet=\"8\"" : "",
                          tip == Cremon ? " CamLockDimensions1=\"100&#10;400&#10;700\"" : "");
    if (tip == Cremon) {
      scris += std::fprintf(
          f,
          ">\r\n"
          "    <WeightChart>\r\n"
          "      <WeightChartRecord KgPerMP=\"20\" X0=\"400\" Y0=\"400\" X1=\"1200\" Y1=\"1600\" X2=\"1600\" Y2=\"1200\"/>\r\n"
          "      <WeightChartRecord KgPerMP=\"30\" X0=\"400\" Y0=\"400\" X1=\"1000\" Y1=\"1400\"%s/>\r\n"
          "      <WeightChartRecord KgPerMP=\"40\" X0=\"400\" Y0=\"400\" X1=\"800\" Y1=\"1200\" X2=\"1200\" Y2=\"800\"/>\r\n"
          "    </WeightChart>\r\n"
          "  </Record>\r\n",
          fel == 5 ? "" : " X2=\"1400\" Y2=\"1000\"");
    } else {
      scris += std::fprintf(f, "/>\r\n");
    }
  }
  scris += std::fprintf(f, "</Base>\r\n");
  std::fclose(f);
  return 0;
}
