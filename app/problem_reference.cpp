#include "app/problem_reference.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include "app/run.h"
#include "check/json_report.h"
#include "check/message_texts.h"
#include "import/problems.h"
#include "platform/ascii.h"
#include "platform/output_channel.h"
#include "platform/output_stream.h"
#include "platform/utf.h"

namespace kavelo {

namespace {

constexpr auto F = TGrupReferinta::Fatal;
constexpr auto I = TGrupReferinta::Import;
constexpr auto E = TGrupReferinta::EroareFormat;

constexpr char kFatal[] = "fatal: the file cannot be imported at all; the check ends with exit code 2.";
constexpr char kEroare[] = "error: the article or set is refused (not imported); exit code 1.";
constexpr char kAvertizare[] =
    "warning: Kavelo imports the article or set and changes or ignores what the message says; exit code 0 "
    "when nothing else is wrong.";
constexpr char kEroareFormat[] =
    "format error: Kavelo imports the file, but a file written for format 2 must not have this; exit code 1.";

#define ARTICOLE(corp) "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Base FormatVersion=\"2\" Content=\"HardwareArticles\">\n" corp "</Base>\n"
#define SETURI(corp) "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Base FormatVersion=\"2\" Content=\"HardwareSets\">\n" corp "</Base>\n"
#define XY "    <SetRecord Code=\"XY\" Qty=\"\" MinX=\"300\" MaxX=\"1600\" MinY=\"400\" MaxY=\"2400\"/>\n"

const std::vector<TIntrareReferinta> kIntrari = {
    // The file cannot be imported.
    {"fileNotFound", F, kFatal, "Nothing: there is no file to import.",
     "Check the file name and the folder; a name with spaces needs quotes on the command line.",
     "hardware-articles articles.xml", nullptr, nullptr, nullptr},
    {"notReadable", F, kFatal, "Nothing: the file cannot be opened or read at all.",
     "Make sure the file can be read (permissions, a file that is still being written, a damaged disk) and check "
     "it again.",
     "", nullptr, nullptr,
     "it comes from the system (no permission to read the file, a read error), not from what the file says."},
    {"notWellFormed", F, kFatal,
     "Nothing: the XML parser stops at the first error, and Kavelo imports nothing from the file.",
     "Correct the XML at the line and column given: every element closed, attribute values in quotes, & written "
     "`&amp;` and < written `&lt;`. When the message names the encoding or a character, save the file as "
     "UTF-8 or declare its real encoding in the XML declaration (a byte order mark that says UTF-8 while the "
     "declaration names another encoding is such a clash: one of the two is wrong). When the file is not XML at "
     "all, its first bytes give the hint instead: \"The file is empty: export it again.\", \"This is a ZIP "
     "archive (an Excel or other Office file is one): export the data as XML, not as a workbook.\", \"This is a "
     "PDF document, not an XML file.\" or \"This is a word-processor or spreadsheet document, not an XML "
     "file.\"; export the data again as an XML file of the format.",
     "hardware-articles articles.xml",
     ARTICOLE("  <Record Code=\"NF-H100\" Description=\"Handle & rosette\"/>\n"), nullptr, nullptr},
    {"markupTooLarge", F, kFatal,
     "Nothing: the checker stops reading at a tag or comment longer than 64 MB, and Kavelo imports nothing from "
     "the file.",
     "No value of the format comes near 64 MB: such a tag is almost always an attribute value or a comment that is "
     "not closed, so that the rest of the file runs into it. Close it at the line and column given.",
     "", nullptr, nullptr, "it takes a file of more than 64 MB."},
    {"newerFormat", F, kFatal, "Nothing: the file is of a format this Kavelo does not know.",
     "Write FormatVersion=\"2\", the format this checker and Kavelo 2026.0.81 and newer read, or use a newer "
     "checker.",
     "hardware-articles articles.xml",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Base FormatVersion=\"3\" Content=\"HardwareArticles\">\n"
     "  <Record Code=\"NF-H100\"/>\n</Base>\n",
     nullptr, nullptr},
    {"otherFileType", F, kFatal,
     "Nothing: the import of sets refuses a file of articles, and the other way round.",
     "Check the file with the type it is (the hint line gives the command), or give --articles your articles file.",
     "hardware-articles sets.xml", SETURI("  <Set Opening=\"FS\" WD=\"Window\" Mark=\"Nordfer\" HardwareSet=\"Fixed\">\n"
                                          "    <SetRecord Code=\"NF-S300\" Qty=\"1\"/>\n  </Set>\n"),
     nullptr, nullptr},
    {"invalidFormatVersion", F, kFatal, "Nothing: Kavelo cannot tell which format the file is.",
     "Write FormatVersion=\"2\".", "hardware-articles articles.xml",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Base FormatVersion=\"2.0\" Content=\"HardwareArticles\">\n"
     "  <Record Code=\"NF-H100\"/>\n</Base>\n",
     nullptr, nullptr},
    {"unknownContent", F, kFatal, "Nothing: Kavelo does not know what the file holds.",
     "Write Content=\"HardwareArticles\" for articles or Content=\"HardwareSets\" for sets.",
     "hardware-articles articles.xml",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Base FormatVersion=\"2\" Content=\"Articles\">\n"
     "  <Record Code=\"NF-H100\"/>\n</Base>\n",
     nullptr, nullptr},
    {"notAHardwareFile", F, kFatal, "Nothing: the file is not a hardware file of Kavelo.",
     "The root element of the file must be <Base FormatVersion=\"2\" Content=\"...\">.",
     "hardware-articles articles.xml",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Catalog FormatVersion=\"2\" Content=\"HardwareArticles\">\n"
     "  <Record Code=\"NF-H100\"/>\n</Catalog>\n",
     nullptr, nullptr},
    {"fileChanged", F, kFatal,
     "Nothing: the file was read twice, and the second read did not find what the first one read.",
     "Another program wrote the file while it was being checked (an export that is not finished yet, a copy "
     "still running). Check the file again once it is no longer being written.",
     "", nullptr, nullptr, "it appears only when another program writes the file while it is being checked."},
    {"cannotCheck", F, kFatal,
     "Nothing: the file cannot be opened, or reading or importing it failed unexpectedly.",
     "When the message gives the system's reason (no permission to read the file, a loop of symbolic links, a "
     "name longer than the system takes, a named pipe or a device rather than a regular file), give the checker "
     "the regular file itself. Otherwise this is a fault of the checker, not of your file as far as it can tell: "
     "keep the file and the message and report them.",
     "", nullptr, nullptr,
     "it appears only when the system refuses the file or the checker fails unexpectedly on it."},

    // What the import finds in the units.
    {"exception", I, kEroare, "The article is refused: applying it to the table failed unexpectedly.",
     "This is a fault of the checker: keep the file and the message and report them.", "", nullptr, nullptr,
     "it appears only when writing an article fails unexpectedly."},
    {"notANumber", I, kEroare,
     "The article or set is refused: the value is not a number the import can read.",
     "Write the number with a decimal point and without spaces, thousands separator or unit: 9.10, not 9,10 or "
     "9.10 EUR. An integer attribute takes no decimals.",
     "hardware-articles articles.xml",
     ARTICOLE("  <Record Code=\"NF-H100\" MU=\"pcs\" ConsumptionCategory=\"FER\" Price=\"9,10\"/>\n"), nullptr,
     nullptr},
    {"outOfRange", I, kEroare, "The article or set is refused: the number is outside what the attribute accepts.",
     "Give a number between the limits of the message (the XSD and the reference of the format give them for "
     "every attribute).",
     "hardware-articles articles.xml",
     ARTICOLE("  <Record Code=\"NF-H100\" MU=\"pcs\" ConsumptionCategory=\"FER\" Weight=\"-120\"/>\n"), nullptr,
     nullptr},
    {"notAnAcceptedValue", I, kEroare,
     "The article or set is refused: the value is none of the accepted values of the attribute.",
     "Write one of the accepted values of the message, exactly as listed; the suggestion, when there is one, is "
     "the closest.",
     "hardware-articles articles.xml",
     ARTICOLE("  <Record Code=\"NF-H100\" MU=\"pcs\" ConsumptionCategory=\"FER\" Side=\"Handel\"/>\n"), nullptr,
     nullptr},
    {"tooLong", I, kEroare, "The article or set is refused: the value is longer than the format allows.",
     "Shorten the value to the length of the message.", "hardware-articles articles.xml",
     ARTICOLE("  <Record Code=\"NF-H100\" MU=\"pcs\" ConsumptionCategory=\"FER\" Currency=\"EURO\"/>\n"), nullptr,
     nullptr},
    {"notAllowedHere", I, kEroare,
     "The article or set is refused: a character the attribute must not contain, an attribute of another element, "
     "or a withdrawn attribute that another one replaces.",
     "Remove the character, move the attribute to the element the suggestion names, or write the attribute that "
     "replaces the withdrawn one.",
     "hardware-articles articles.xml",
     ARTICOLE("  <Record Code=\"NF-H100'\" MU=\"pcs\" ConsumptionCategory=\"FER\"/>\n"), nullptr, nullptr},
    {"flagValue", I, "error or warning: a checkbox value that Kavelo cannot read refuses the unit (exit code 1); "
                     "a letter other than X that it reads as yes is a warning.",
     "Kavelo reads any one-letter value as yes, except the letters that mean no in other programs (N, F, 0, -, ?), "
     "which it refuses.",
     "Write X for yes and leave the value empty for no.", "hardware-articles articles.xml",
     ARTICOLE("  <Record Code=\"NF-H100\" MU=\"pcs\" ConsumptionCategory=\"FER\" Variabil=\"N\"/>\n"), nullptr,
     nullptr},
    {"duplicate", I, kEroare,
     "Every article or set with a code or key that appears more than once is refused, and so is an element that "
     "gives one attribute twice with different values.",
     "Give every article its own Code and every set its own Opening, WD, Mark and HardwareSet; write each "
     "attribute once.",
     "hardware-articles articles.xml",
     ARTICOLE("  <Record Code=\"NF-H100\" MU=\"pcs\" ConsumptionCategory=\"FER\"/>\n"
              "  <Record Code=\"NF-H100\" MU=\"pcs\" ConsumptionCategory=\"FER\"/>\n"),
     nullptr, nullptr},
    {"unknownAttribute", I,
     "error in a file of format 2 (the unit is refused; exit code 1); a warning in a file of format 1.",
     "In format 2 the article or set is refused; a format-1 file's unknown attributes are ignored.",
     "Write the attribute's name exactly as the format spells it (the suggestion gives the closest), or remove it.",
     "hardware-articles articles.xml",
     ARTICOLE("  <Record Code=\"NF-H100\" MU=\"pcs\" ConsumptionCategory=\"FER\" Color=\"RAL 9016\"/>\n"), nullptr,
     nullptr},
    {"missing", I, "error when a mandatory attribute or element is missing (exit code 1); a warning for one that "
                   "Kavelo can do without.",
     "A unit without a mandatory attribute is refused; without an attribute that Kavelo can do without, it is "
     "imported without it.",
     "Write the attribute the message names, with a value.", "hardware-articles articles.xml",
     ARTICOLE("  <Record Description=\"Window handle\" MU=\"pcs\" ConsumptionCategory=\"FER\"/>\n"), nullptr,
     nullptr},
    {"readAs", I, kAvertizare, "Kavelo stores the value as the message says it was read.",
     "Write the value as Kavelo reads it (the second half of the message), so that the file says what Kavelo "
     "imports.",
     "hardware-articles articles.xml",
     ARTICOLE("  <Record Code=\"NF-H100\" MU=\"pcs\" ConsumptionCategory=\"FER\" FittingType=\"handle\"/>\n"),
     nullptr, nullptr},
    {"shortened", I, kAvertizare, "Kavelo imports the text cut to the length the format allows.",
     "Shorten the text yourself, so that you choose what is kept.", "hardware-articles articles.xml",
     ARTICOLE("  <Record Code=\"NF-H100\" MU=\"pcs\" ConsumptionCategory=\"FER\"\n"
              "          Description=\"Window handle H100 with rosette and screws, aluminium, white\"/>\n"),
     nullptr, nullptr},
    {"noEffect", I, kAvertizare,
     "Kavelo imports the value, but nothing in Kavelo ever uses it in this combination: the explanation says why.",
     "Correct the combination the explanation names, or remove the attribute.", "hardware-articles articles.xml",
     ARTICOLE("  <Record Code=\"NF-K20\" MU=\"pcs\" ConsumptionCategory=\"FER\" MinRabbet=\"12\" MaxRabbet=\"8\"/>\n"),
     nullptr, nullptr},
    {"surroundingWhitespace", I, kAvertizare,
     "Kavelo keeps the value exactly as written, spaces, tabs and line breaks included; a code with a trailing "
     "space is another code than the one without.",
     "Remove the spaces at both ends and the tabs and line breaks.", "hardware-articles articles.xml",
     ARTICOLE("  <Record Code=\"NF-H100 \" MU=\"pcs\" ConsumptionCategory=\"FER\"/>\n"), nullptr, nullptr},
    {"differsFromArticle", I, kAvertizare,
     "Kavelo imports the row with its own value, which differs from the one its article has.",
     "Give the row the value of the article, or leave the attribute out so that the article's value counts.",
     "hardware-sets sets.xml --articles articles.xml",
     SETURI("  <Set Opening=\"FS\" WD=\"Window\" Mark=\"Nordfer\" HardwareSet=\"Fixed\">\n" XY
            "    <SetRecord Code=\"NF-S300\" Qty=\"1\" Colour=\"black\"/>\n  </Set>\n"),
     ARTICOLE("  <Record Code=\"NF-S300\" MU=\"pcs\" ConsumptionCategory=\"FER\" Colour=\"silver\"/>\n"), nullptr},
    {"notInList", I, kAvertizare,
     "Kavelo keeps the value as written although its list does not have it.",
     "Write one of the accepted values.", "", nullptr, nullptr,
     "the lists it is checked against (currencies, colours, openings of a series) are those of the customer's "
     "database, which the checker does not have; a value outside an enumeration of the format is reported as "
     "valueNotInFormat."},
    {"articleNotFound", I, kAvertizare,
     "In an articles file, a member of a group (Use=\"!GROUP\") that is not in the file must already exist in the "
     "customer's database; one that is a refused article of the file is missing from the group.",
     "Add the article to the file, correct the code, or make sure the customer's database has it.",
     "hardware-articles articles.xml",
     ARTICOLE("  <Record Code=\"NF-H100\" MU=\"pcs\" ConsumptionCategory=\"FER\"/>\n"
              "  <Record Code=\"NF-G1\" MU=\"set\" ConsumptionCategory=\"FER\" Use=\"!GROUP\"\n"
              "          Functions=\"NF-H100&#10;NF-X99\"/>\n"),
     nullptr, nullptr},
    {"weightChartMissing", I, kAvertizare,
     "Kavelo imports the row, but the weight check it asks for (VerifyWeightChart) has no weight chart to use.",
     "Give the article a <WeightChart>, or remove VerifyWeightChart from the row.",
     "hardware-sets sets.xml --articles articles.xml",
     SETURI("  <Set Opening=\"FS\" WD=\"Window\" Mark=\"Nordfer\" HardwareSet=\"Fixed\">\n" XY
            "    <SetRecord Code=\"NF-E600\" Qty=\"1\" VerifyWeightChart=\"X\" MaxWeight=\"80\"/>\n  </Set>\n"),
     ARTICOLE("  <Record Code=\"NF-E600\" MU=\"pcs\" ConsumptionCategory=\"FER\" FittingType=\"Espagnolete\"/>\n"),
     nullptr},
    {"camLockDimensionNotANumber", I, kAvertizare,
     "Kavelo imports the article, but a cam lock placed at that dimension is never placed.",
     "Write one number per line, with a decimal point.", "hardware-articles articles.xml",
     ARTICOLE("  <Record Code=\"NF-E600\" MU=\"pcs\" ConsumptionCategory=\"FER\" FittingType=\"Espagnolete\"\n"
              "          CamLockDimensions1=\"120&#10;about 480\"/>\n"),
     nullptr, nullptr},
    {"setWithoutName", I, kAvertizare, "Kavelo imports the set without a name.",
     "Give the set a name in HardwareSet.", "hardware-sets sets.xml",
     SETURI("  <Set Opening=\"FS\" WD=\"Window\" Mark=\"Nordfer\" HardwareSet=\"\">\n" XY
            "    <SetRecord Code=\"NF-S300\" Qty=\"1\"/>\n  </Set>\n"),
     nullptr, nullptr},
    {"setReplaced", I, kAvertizare, "Kavelo replaces a set of the series with the set of the file.",
     "Nothing to fix: it says what the import will change.", "", nullptr, nullptr,
     "it needs the sets of a series in the customer's database; for the checker every set is new."},
    {"importArticlesFirst", I, kAvertizare,
     "Kavelo asks to import the articles file before the sets that use its articles.",
     "Import the articles file first.", "", nullptr, nullptr,
     "the checker never reports it: give the articles file with --articles instead, and a code that it does not "
     "have is the format error articleNotInArticlesFile."},
    {"oldExport", I, kEroare,
     "The row is refused: the file was written by an older Kavelo that did not write the attribute.",
     "Export the file again with the current Kavelo, or write the attribute the message names.",
     "hardware-sets sets.xml",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Base FormatVersion=\"1\" Content=\"HardwareSets\">\n"
     "  <Set Opening=\"FS\" WD=\"Window\" Mark=\"Nordfer\" HardwareSet=\"Fixed\">\n" XY
     "    <SetRecord Code=\"NF-E600\" Qty=\"1\">\n      <CamLocks>\n"
     "        <CamLocksRecord Code=\"NF-B10\"/>\n      </CamLocks>\n    </SetRecord>\n  </Set>\n</Base>\n",
     nullptr, nullptr},
    {"duplicateArticle", I, kEroare,
     "The article is refused: the customer's database already holds its code twice.",
     "Nothing in the file: the customer's database must be corrected.", "", nullptr, nullptr,
     "it needs a customer's database with a code twice; the checker starts from an empty table."},

    // Format errors.
    {"articleNotInArticlesFile", E, kEroareFormat,
     "Kavelo imports the set; the article must then already exist in the customer's database.",
     "Add the article to your articles file, or correct the code. When the message says the article is refused "
     "in the articles file, the code is there but its record is refused: its errors are in the articles file's "
     "own report, under Refused; correct them there.",
     "hardware-sets sets.xml --articles articles.xml",
     SETURI("  <Set Opening=\"FS\" WD=\"Window\" Mark=\"Nordfer\" HardwareSet=\"Fixed\">\n" XY
            "    <SetRecord Code=\"NF-S300\" Qty=\"1\"/>\n    <SetRecord Code=\"NF-S310\" Qty=\"1\"/>\n  </Set>\n"),
     ARTICOLE("  <Record Code=\"NF-S300\" MU=\"pcs\" ConsumptionCategory=\"FER\"/>\n"), nullptr},
    {"oldValueNotInFormat", E, kEroareFormat,
     "Kavelo keeps an old value of its own exports as written, but never reads it.",
     "Write one of the accepted values of the message.", "hardware-articles articles.xml",
     ARTICOLE("  <Record Code=\"NF-H100\" MU=\"pcs\" ConsumptionCategory=\"FER\" Reference=\"1/2\"/>\n"), nullptr,
     nullptr},
    {"valueNotInFormat", E, kEroareFormat,
     "Kavelo keeps a value outside the list as written, but the format does not allow it.",
     "Write one of the accepted values of the message.", "hardware-articles articles.xml",
     ARTICOLE("  <Record Code=\"NF-K20\" MU=\"pcs\" ConsumptionCategory=\"FER\" FittingType=\"Corner drive\"/>\n"),
     nullptr, nullptr},
    {"formatVersionMissing", E, kEroareFormat,
     "Kavelo reads the file as format 1, the format of its older exports.",
     "Start the file with <Base FormatVersion=\"2\" Content=\"...\">.", "hardware-articles articles.xml",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Base Content=\"HardwareArticles\">\n"
     "  <Record Code=\"NF-H100\" MU=\"pcs\" ConsumptionCategory=\"FER\"/>\n</Base>\n",
     nullptr, nullptr},
    {"formatVersion1", E, kEroareFormat, "Kavelo reads the file as format 1, the format of its older exports.",
     "Write the file for format 2 and say so: FormatVersion=\"2\".", "hardware-articles articles.xml",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Base FormatVersion=\"1\" Content=\"HardwareArticles\">\n"
     "  <Record Code=\"NF-H100\" MU=\"pcs\" ConsumptionCategory=\"FER\"/>\n</Base>\n",
     nullptr, nullptr},
    {"contentMissing", E, kEroareFormat, "Kavelo takes the kind of file from its first element.",
     "Write Content=\"HardwareArticles\" or Content=\"HardwareSets\" on the root element.",
     "hardware-articles articles.xml",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Base FormatVersion=\"2\">\n"
     "  <Record Code=\"NF-H100\" MU=\"pcs\" ConsumptionCategory=\"FER\"/>\n</Base>\n",
     nullptr, nullptr},
    {"noUnits", E, kEroareFormat, "Kavelo imports nothing.",
     "Give the file its sets (<Set>) or articles (<Record>), or do not send it.", "hardware-articles articles.xml",
     ARTICOLE(""), nullptr, nullptr},
};

#undef ARTICOLE
#undef SETURI
#undef XY

class Rulare {
 public:
  Rulare() : FCanal(FStream, false) {}
  std::string Text() {
    FCanal.Goleste();
    return FStream.Data();
  }
  TXmlCheckIesire* Canal() { return &FCanal; }

 private:
  MemoryOutputStream FStream;
  TXmlCheckIesireUtf8 FCanal;
};

std::vector<std::string> Cuvinte(const std::string& text) {
  std::vector<std::string> r;
  size_t i = 0;
  while (i < text.size()) {
    size_t j = text.find(' ', i);
    if (j == std::string::npos) j = text.size();
    if (j > i) r.push_back(text.substr(i, j - i));
    i = j + 1;
  }
  return r;
}

std::string Ruleaza(const TSursaEngleza& sursa, std::vector<std::string> args) {
  std::vector<std::u16string> a;
  for (const auto& s : args) a.push_back(Utf16DinUtf8(s));
  Rulare out, err;
  kavelo::Ruleaza(a, static_cast<int>(a.size()) - 1, sursa, out.Canal(), err.Canal());
  return out.Text() + err.Text();
}

std::vector<std::string> Linii(const std::string& text) {
  std::vector<std::string> r;
  size_t i = 0;
  while (i < text.size()) {
    size_t j = text.find('\n', i);
    if (j == std::string::npos) j = text.size();
    std::string l = text.substr(i, j - i);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    r.push_back(l);
    i = j + 1;
  }
  return r;
}

// The report without its version line and without the list of what is not
// checked, which are the same for every file.
std::string Extras(const std::string& raport) {
  std::vector<std::string> linii = Linii(raport);
  std::string r;
  bool neverificate = false;
  for (size_t i = 1; i < linii.size(); ++i) {
    const std::string& l = linii[i];
    if (l.starts_with("Not checked, because")) {
      neverificate = true;
      continue;
    }
    if (neverificate) {
      if (l.empty()) neverificate = false;
      continue;
    }
    if (l.empty() && (r.empty() || r.ends_with("\n\n"))) continue;
    r += l + "\n";
  }
  return r;
}

std::string Tab(const std::string& text) {
  std::string r;
  for (const char c : text) {
    if (c == '\t') r += "    ";
    else r += c;
  }
  return r;
}

std::string Sectiune(TGrupReferinta g) {
  switch (g) {
    case TGrupReferinta::Fatal: return "fatal";
    case TGrupReferinta::Import: return "import";
    case TGrupReferinta::EroareFormat: return "format error";
  }
  return "";
}

// The message kind whose JSON code is cod, or -1.
int TipMesaj(const std::string& cod) {
  for (int k = 0; k < kNrMesaje; ++k)
    if (Utf8DinUtf16(CodProblema(static_cast<TFerXmlMesaj>(k))) == cod) return k;
  return -1;
}

class FolderTemporar {
 public:
  FolderTemporar() {
    FVechi = std::filesystem::current_path();
    std::random_device aleator;
    for (int incercare = 0; incercare < 10 && FCale.empty(); ++incercare) {
      const auto cale = std::filesystem::temp_directory_path() / ("kavelo-docs-" + std::to_string(aleator()));
      std::error_code ec;
      if (std::filesystem::create_directory(cale, ec)) FCale = cale.string();
    }
  }
  ~FolderTemporar() {
    std::error_code ec;
    std::filesystem::current_path(FVechi, ec);
    if (!FCale.empty()) std::filesystem::remove_all(FCale, ec);
  }
  const std::string& Cale() const { return FCale; }

 private:
  std::string FCale;
  std::filesystem::path FVechi;
};

void ScrieFisier(const std::string& nume, const char* text) {
  std::ofstream f(nume, std::ios::binary);
  f << text;
}

}  // namespace

const std::vector<TIntrareReferinta>& IntrariReferinta() { return kIntrari; }

bool ScrieReferintaProbleme(const TSursaEngleza& sursa, std::string& text, std::string& eroare) {
  std::unique_ptr<TKVTrsStringsV2> engleza;
  {
    const auto stream = sursa();
    if (!stream) {
      eroare = "the English message table is not available";
      return false;
    }
    engleza = StringuriEngleza(*stream);
  }
  InlocuiesteMesaje(*engleza, xclEngleza);
  TKVTrsStringsV2 romana;
  InlocuiesteMesaje(romana, xclRomana);

  FolderTemporar folder;
  if (folder.Cale().empty()) {
    eroare = "cannot make a scratch folder";
    return false;
  }
  std::filesystem::current_path(folder.Cale());

  std::string t;
  t += "# Problems that KaveloXmlCheck reports\n\n";
  t += "<!-- Generated by kavelo_docs from the checker's tables and the examples below, each checked when this\n"
       "     file is written: do not edit. -->\n\n";
  t += "Every problem of the JSON report (`--format json`) has a `code`; a fatal file also has its `fatalCode`.\n"
       "This reference has one section per code, with a stable anchor: `problems.md#<code>`. Each section says\n"
       "what the severity means, the message in English and in Romanian (`--lang ro`), what the Kavelo import does\n"
       "with such an article or set, a small example file with the report the checker gives on it, and how to fix\n"
       "the file.\n\n";
  t += "The severities: **fatal** - the file cannot be imported at all (exit code 2); **error** - the article or\n"
       "set is refused (exit code 1); **format error** - Kavelo imports it, but a file written for format 2 must not\n"
       "have it (exit code 1); **warning** - Kavelo imports it and changes or ignores what is said (exit code 0).\n"
       "In the messages below, %s stands for what the checker fills in.\n\n";
  t += "| Code | Kind |\n|---|---|\n";
  for (const auto& e : kIntrari)
    t += std::string("| [`") + e.Cod + "`](#" + e.Cod + ") | " + Sectiune(e.Grup) + " |\n";

  for (const auto& e : kIntrari) {
    t += std::string("\n<a id=\"") + e.Cod + "\"></a>\n\n## " + e.Cod + "\n\n";
    t += std::string("**Severity:** ") + e.Severitate + "\n\n";
    const int k = TipMesaj(e.Cod);
    if (k >= 0 && e.Grup == TGrupReferinta::Import) {
      const auto* en = TiparMesaj(static_cast<TFerXmlMesaj>(k), *engleza);
      const auto* ro = TiparMesaj(static_cast<TFerXmlMesaj>(k), romana);
      if (en != nullptr && ro != nullptr) {
        t += "**Message:** " + Utf8DinUtf16(*en) + "\n\n";
        t += "**Message in Romanian:** " + Utf8DinUtf16(*ro) + "\n\n";
      }
    }
    t += std::string("**What the import does:** ") + e.Import + "\n\n";
    const std::string argumente = e.Argumente;
    if (argumente.empty()) {
      t += std::string("**Example:** none: ") + e.FaraExemplu + "\n\n";
    } else {
      for (const auto& n : {"sets.xml", "articles.xml"}) std::filesystem::remove(n);
      const std::vector<std::string> args = Cuvinte(argumente);
      const std::string fisier = args.at(1);
      if (e.Fisier != nullptr) ScrieFisier(fisier, e.Fisier);
      if (e.FisierArticole != nullptr) ScrieFisier("articles.xml", e.FisierArticole);
      std::vector<std::string> json = args;
      json.insert(json.end(), {"--format", "json"});
      const std::string raportJson = Ruleaza(sursa, json);
      const std::string cauta = std::string("\"code\": \"") + e.Cod + "\"";
      if (raportJson.find(cauta) == std::string::npos) {
        eroare = std::string("the example of ") + e.Cod + " does not give that code:\n" + raportJson;
        return false;
      }
      if (e.FisierArticole != nullptr) {
        t += "**Example:** the articles file `articles.xml`\n\n```xml\n" + std::string(e.FisierArticole) +
             "```\n\nand the sets file `" + fisier + "`\n\n```xml\n" + e.Fisier + "```\n\n";
      } else if (e.Fisier != nullptr) {
        t += "**Example:** the file `" + fisier + "`\n\n```xml\n" + e.Fisier + "```\n\n";
      } else {
        t += "**Example:** a file that does not exist.\n\n";
      }
      t += "`KaveloXmlCheck " + argumente + "` reports:\n\n```\n" + Tab(Extras(Ruleaza(sursa, args))) + "```\n\n";
      std::vector<std::string> ro = args;
      ro.insert(ro.end(), {"--lang", "ro"});
      t += "With `--lang ro`:\n\n```\n" + Tab(Extras(Ruleaza(sursa, ro))) + "```\n\n";
    }
    t += std::string("**How to fix it:** ") + e.Remediere + "\n";
  }
  text = std::move(t);
  return true;
}

}  // namespace kavelo
