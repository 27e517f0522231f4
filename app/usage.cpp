/*
 * Holds the usage text as a fixed array of UTF-16 lines and joins them with CRLF on request. The
 * text describes the two import types and their aliases, each option, the meaning of exit codes 0,
 * 1 and 2, and example command lines. Dispecer prints it after the version line for --help and for
 * an empty command line. Since the lines are plain literals, any change to the options or exit
 * codes elsewhere must be mirrored here by hand.
 */
#include "app/usage.h"

#include <iterator>

namespace kavelo {

namespace {

// Each entry becomes one output line, and an empty string gives a blank line. The continuation
// lines of an option are padded to the column where its description starts, so edits must keep
// that padding to stay aligned. The last empty entry makes the text end with a blank line after
// the help-topic names.
constexpr const char16_t* kLinii[] = {
    u"Checks a file written for a Kavelo XML import exactly as the Kavelo import does, and prints the",
    u"messages of the import. Nothing is imported; Kavelo is not needed.",
    u"",
    u"Usage:",
    u"  KaveloXmlCheck <type> <file.xml> [options]",
    u"",
    u"Types (the Kavelo import the file is for):",
    u"  hardware-sets        hardware sets, Content=\"HardwareSets\" (also: feronerie-seturi)",
    u"  hardware-articles    hardware articles, Content=\"HardwareArticles\" (also: feronerie-articole)",
    u"",
    u"Options:",
    u"  --articles <file.xml>  hardware-sets only: your articles file. It is checked first (its own report",
    u"                         comes first), then used as the article catalog: an article code of the rows,",
    u"                         cam locks or extensions that it does not have is a format error (exit code 1),",
    u"                         and the rows are checked against their articles. Without it these codes are not",
    u"                         checked.",
    u"  --lang en|ro           the language of the messages about the file (default en). The tool's own lines",
    u"                         (headings, counts, explanations, the note) stay in English.",
    u"  --report <file>        also write the complete report to this file (UTF-8; a text report starts with",
    u"                         a byte order mark, a JSON one does not). Not an .xml file, not the file checked.",
    u"                         Prefer it to a shell redirection, which may change the encoding.",
    u"  --json-report <file>   also write the complete JSON report to this file, whatever --format says",
    u"                         (UTF-8, no byte order mark; --quiet leaves it complete): the readable report",
    u"                         and the JSON for programs in one run. Not an .xml file, not the file checked,",
    u"                         not the --report file.",
    u"  --format text|json     text for people (default) or JSON for programs",
    u"  --quiet                only the version line and one summary line per file (the --report file stays",
    u"                         complete; JSON: without the problems)",
    u"  --version              only the version line",
    u"  --help, -h, /?         this text",
    u"",
    u"Exit codes:",
    u"  0  nothing would be refused and no format error (warnings are allowed)",
    u"  1  at least one set or article would be refused, or a format error: a rule of a file written for",
    u"     format 2 that Kavelo tolerates for its older exports (FormatVersion or Content missing or old, a",
    u"     value outside an enumeration, a file without sets or articles, an article code that the",
    u"     --articles file does not have)",
    u"  2  a file cannot be imported at all (unreadable, not well-formed XML, a root other than Base, a newer",
    u"     or invalid FormatVersion, a Content of another import), a file is missing, the command line is",
    u"     wrong, the --report file cannot be written, or an internal error of the tool",
    u"",
    u"Examples:",
    u"  KaveloXmlCheck hardware-articles articles.xml",
    u"  KaveloXmlCheck hardware-sets sets.xml --articles articles.xml --report sets-report.txt",
    u"  KaveloXmlCheck hardware-sets sets.xml --format json --report sets-report.json --quiet",
    u"",
    u"The meaning of every attribute and code, the XSD files and the examples: the Kavelo help topics",
    u"\"Hardware import from XML - guide for manufacturers\", \"Hardware sets XML format\", \"Hardware articles XML format\".",
    u"",
};
// Pins the count at 49, so adding or removing a line fails to compile until this number is changed
// with it.
static_assert(std::size(kLinii) == 49);

}  // namespace

// Appends CRLF after every line, the last included, so the text has 49 line breaks whatever the
// platform's own line ending is.
std::u16string TextUtilizare() {
  std::u16string text;
  for (const char16_t* linie : kLinii) {
    text += linie;
    text += u"\r\n";
  }
  return text;
}

}  // namespace kavelo
