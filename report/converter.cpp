/*
 * Runs the report converter. Parse fills Options from the arguments, and RunConverter answers
 * --help or --version or reads the report from a file or standard input. It then validates the
 * report with ReadReport, converts it with the writer chosen by --to, and writes it to standard
 * output or through a .partial file renamed into place. Every failure prints one line to err and
 * returns 2, and converted text is written only after reading and parsing succeed.
 */
#include "report/converter.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "report/annotations_writer.h"
#include "report/code_quality_writer.h"
#include "report/junit_writer.h"
#include "report/lines_writer.h"
#include "report/report_reader.h"
#include "report/sarif_writer.h"
#include "report/unit_keys.h"
#include "report/version.h"

namespace kavelo_report {

namespace {

namespace fs = std::filesystem;

constexpr char kUsage[] =
    "Usage: KaveloXmlReport --to FORMAT [--output FILE] [options] [REPORT]\n"
    "\n"
    "Converts a JSON report of KaveloXmlCheck (--format json, the complete report\n"
    "that --report writes) for the places where build pipelines show problems.\n"
    "REPORT is the report file; without it, or as \"-\", standard input.\n"
    "\n"
    "  --to FORMAT            sarif       SARIF 2.1.0, for code-scanning views\n"
    "                         junit       JUnit XML, for test views\n"
    "                         codequality code-quality JSON, for merge-request widgets\n"
    "                         github      workflow annotation commands, one line per problem\n"
    "                         lines       file:line:column: error|warning|note: message [code],\n"
    "                                     one line per problem, as compilers write them\n"
    "  --output FILE          write to FILE instead of standard output; on any error\n"
    "                         no FILE is written\n"
    "  --help-base URI        sarif: where the documentation of KaveloXmlCheck lies;\n"
    "                         each rule's helpUri is then URI/docs/problems.md#<code>\n"
    "                         (default: no helpUri, the rule's help text names it)\n"
    "  --max-annotations N    github: at most N annotations of each level, the rest\n"
    "                         counted in one notice line (default: 10)\n"
    "  --help                 this text\n"
    "  --version              the converter's version\n"
    "\n"
    "Exit codes: 0 converted, 2 wrong command line, unreadable or invalid report, or\n"
    "output that cannot be written.\n";

// input starts as "-", meaning standard input. input_given tells a second report name apart from
// that default.
struct Options {
  std::string to, output, input = "-", help_base;
  int cap = kDefaultAnnotationCap;
  bool help = false, version = false, input_given = false;
};

bool NeedsValue(const std::string& name) {
  return name == "--to" || name == "--output" || name == "--help-base" || name == "--max-annotations";
}

// Fills options; returns an error text, or nothing.
std::optional<std::string> Parse(const std::vector<std::string>& args, Options& o) {
  for (size_t i = 0; i < args.size(); ++i) {
    std::string a = args[i], value;
    bool has_value = false;
    // Only arguments starting with "--" may carry "=value". The value is split off here so
    // "--to=sarif" and "--to sarif" reach the same checks.
    if (a.starts_with("--")) {
      const size_t eq = a.find('=');
      if (eq != std::string::npos) {
        value = a.substr(eq + 1);
        a.erase(eq);
        has_value = true;
      }
    }
    if (a == "--help" || a == "--version") {
      if (has_value) return "option " + a + " takes no value";
      (a == "--help" ? o.help : o.version) = true;
      continue;
    }
    if (NeedsValue(a)) {
      if (!has_value) {
        // The next argument is taken as the value whatever it looks like: "--max-annotations -1"
        // takes "-1", which the digit check then refuses.
        if (i + 1 >= args.size()) return "option " + a + " needs a value";
        value = args[++i];
      }
      if (a == "--to") {
        if (value != "sarif" && value != "junit" && value != "codequality" && value != "github" && value != "lines")
          return "unknown format \"" + value + "\" for --to: sarif, junit, codequality, github or lines";
        o.to = value;
      } else if (a == "--output") {
        if (value.empty()) return "option --output needs a file name";
        o.output = value;
      } else if (a == "--help-base") {
        if (value.find("://") == std::string::npos && !value.starts_with("file:"))
          return "option --help-base needs an absolute URI, not \"" + value + "\"";
        o.help_base = value.ends_with("/") ? value : value + "/";
      } else {
        // At most six digits keeps std::stoi within int range, 999999 at most. Empty values and
        // signs are refused.
        if (value.empty() || value.size() > 6 || value.find_first_not_of("0123456789") != std::string::npos)
          return "option --max-annotations needs a number, not \"" + value + "\"";
        o.cap = std::stoi(value);
      }
      continue;
    }
    // A lone "-" is a report name meaning standard input. Any other dash argument is an unknown
    // option, reported as typed, including any "=value".
    if (a.starts_with("-") && a != "-") return "unknown option " + args[i];
    if (o.input_given) return "more than one report given: \"" + o.input + "\" and \"" + a + "\"";
    o.input = a;
    o.input_given = true;
  }
  // --help and --version need no --to. When both are given, RunConverter answers help first.
  if (!o.help && !o.version && o.to.empty()) return "--to is missing: sarif, junit, codequality, github or lines";
  return std::nullopt;
}

bool ReadAll(std::istream& s, std::string& text) {
  std::ostringstream buffer;
  buffer << s.rdbuf();
  text = buffer.str();
  // Only badbit on the source counts as failure; reaching the end of the stream is the normal way
  // out.
  return !s.bad();
}

// The units' keys from the checked file, found where the checker found it.
std::optional<std::vector<std::string>> ReadKeysOfFile(const CheckedFile& f) {
  // Building the path from a u8string reads the report's UTF-8 name as a system path. A missing or
  // non-regular file gives no keys rather than an error.
  const std::u8string name(f.file.begin(), f.file.end());
  std::error_code ec;
  if (!fs::is_regular_file(fs::path(name), ec)) return std::nullopt;
  std::ifstream in(fs::path(name), std::ios::binary);
  if (!in) return std::nullopt;
  // The flag is true only for files of type "hardware-sets".
  return ReadUnitKeys(in, f.type == "hardware-sets");
}

std::string Convert(const Report& r, const Options& o) {
  if (o.to == "sarif") return WriteSarif(r, SarifOptions{o.help_base});
  if (o.to == "junit") return WriteJunit(r, ReadKeysOfFile);
  if (o.to == "codequality") return WriteCodeQuality(r);
  if (o.to == "lines") return WriteLines(r);
  // Parse admits only five formats, so whatever is left here is github.
  return WriteAnnotations(r, o.cap);
}

// A name from the command line (UTF-8 on every system) as a path of the system.
fs::path Cale(const std::string& nume) { return fs::path(std::u8string(nume.begin(), nume.end())); }

// Writes the text next to the file and renames it into place, so that the
// file is either written whole or left as it was.
std::optional<std::string> WriteFile(const std::string& name, const std::string& text) {
  const fs::path target = Cale(name);
  fs::path partial = target;
  // The partial file lies in the target's own folder, next to it.
  partial += ".partial";
  {
    std::ofstream f(partial, std::ios::binary | std::ios::trunc);
    if (!f) return std::string(std::strerror(errno));
    f.write(text.data(), static_cast<std::streamsize>(text.size()));
    f.close();
    // close flushes the stream, so a write that fails late, such as on a full disk, shows here.
    // The partial file is then removed, leaving only any earlier target.
    if (!f) {
      std::error_code ignored;
      fs::remove(partial, ignored);
      return std::string("the file could not be written completely");
    }
  }
  std::error_code ec;
  // rename replaces an existing target, so an earlier output stays as it was until the new one is
  // complete.
  fs::rename(partial, target, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(partial, ignored);
    return ec.message();
  }
  return std::nullopt;
}

}  // namespace

int RunConverter(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  Options o;
  if (const auto e = Parse(args, o)) {
    err << kConverterName << ": " << *e << "\n" << "Try " << kConverterName << " --help.\n";
    return 2;
  }
  if (o.help) {
    out << kUsage;
    // Help and version exit with 2 only when standard output cannot be written.
    return out.flush() ? 0 : 2;
  }
  if (o.version) {
    out << kConverterName << " " << kConverterVersion << "\n";
    return out.flush() ? 0 : 2;
  }

  const std::string source = o.input == "-" ? "standard input" : o.input;
  std::string text;
  if (o.input == "-") {
    if (!ReadAll(in, text)) {
      err << kConverterName << ": standard input cannot be read\n";
      return 2;
    }
  } else {
    std::ifstream f(Cale(o.input), std::ios::binary);
    // The directory check refuses a folder even where opening it as a stream succeeds. strerror is
    // added only when opening itself failed.
    if (!f || !ReadAll(f, text) || fs::is_directory(Cale(o.input))) {
      err << kConverterName << ": " << source << ": cannot be read"
          << (f ? std::string() : std::string(": ") + std::strerror(errno)) << "\n";
      return 2;
    }
  }
  // Empty input is refused before parsing, with a message of its own.
  if (text.empty()) {
    err << kConverterName << ": " << source << ": is empty, not a report\n";
    return 2;
  }
  const ReadResult r = ReadReport(text);
  if (!r.ok) {
    err << kConverterName << ": " << source << ": " << r.error << "\n";
    return 2;
  }
  const std::string converted = Convert(r.report, o);
  if (o.output.empty()) {
    out << converted;
    if (!out.flush()) {
      err << kConverterName << ": standard output cannot be written\n";
      return 2;
    }
    return 0;
  }
  if (const auto e = WriteFile(o.output, converted)) {
    err << kConverterName << ": " << o.output << ": cannot be written: " << *e << "\n";
    return 2;
  }
  return 0;
}

}  // namespace kavelo_report
