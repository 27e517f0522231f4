/*
 * Turns the text of a JSON report into the report model, checking every member it copies and
 * stopping at the first one that is missing, of the wrong kind or outside its allowed values.
 * ReadReport parses the text with nlohmann::json, then Read checks the tool, format 2 and the
 * presence of "type", reads the run's members, and reads the optional "articles" object and then
 * the root itself as checked files through ReadFile and ReadProblem. Small typed readers throw
 * NotAReport with a message that names the member by its dotted path, and ReadReport turns that
 * message into the error of the result.
 */
#include "report/report_reader.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <stdexcept>

namespace kavelo_report {

namespace {

using Json = nlohmann::json;

// Raised inside this file only, for the first thing that does not fit; it
// never leaves ReadReport.
struct NotAReport : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Wraps a name in double quotes for the error texts.
std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// The member's dotted path for error texts: where "articles.summary" and name "units" give
// "\"articles.summary.units\"", while an empty where gives just "\"units\"" for a member of the
// root.
std::string Where(const std::string& where, std::string_view name) {
  return where.empty() ? Quoted(name) : Quoted(where + "." + std::string(name));
}

// Every typed reader starts here, so a missing member gets the same wording whatever type is
// expected; a member that is present with the value null passes, and the caller judges it.
const Json& Member(const Json& object, const std::string& where, std::string_view name) {
  const auto it = object.find(name);
  if (it == object.end()) throw NotAReport("member " + Where(where, name) + " is missing");
  return *it;
}

std::string String(const Json& object, const std::string& where, std::string_view name) {
  const Json& v = Member(object, where, name);
  if (!v.is_string()) throw NotAReport("member " + Where(where, name) + " is not a string");
  return v.get<std::string>();
}

// Accepts only JSON integers, so 3.5 or the string "1" are refused. The value is taken as long
// long first so that a number beyond int, such as 3000000000, is reported as out of range instead
// of being cut.
int Integer(const Json& v, const std::string& what) {
  if (!v.is_number_integer()) throw NotAReport(what + " is not an integer");
  const auto n = v.get<long long>();
  if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
    throw NotAReport(what + " is out of range");
  return static_cast<int>(n);
}

int Integer(const Json& object, const std::string& where, std::string_view name) {
  return Integer(Member(object, where, name), "member " + Where(where, name));
}

// The member must still be present; only its value may be null, which becomes an empty optional
// for a line or column the report does not give.
std::optional<int> IntegerOrNull(const Json& object, const std::string& where, std::string_view name) {
  const Json& v = Member(object, where, name);
  if (v.is_null()) return std::nullopt;
  return Integer(v, "member " + Where(where, name));
}

bool Boolean(const Json& object, const std::string& where, std::string_view name) {
  const Json& v = Member(object, where, name);
  if (!v.is_boolean()) throw NotAReport("member " + Where(where, name) + " is not true or false");
  return v.get<bool>();
}

// An empty list gives an empty vector; a single element that is not a string refuses the whole
// list.
std::vector<std::string> Strings(const Json& object, const std::string& where, std::string_view name) {
  const Json& v = Member(object, where, name);
  if (!v.is_array()) throw NotAReport("member " + Where(where, name) + " is not a list");
  std::vector<std::string> out;
  for (const Json& e : v) {
    if (!e.is_string()) throw NotAReport("member " + Where(where, name) + " holds something else than strings");
    out.push_back(e.get<std::string>());
  }
  return out;
}

// Compares exactly, so case matters: "Warning" is refused where "warning" is allowed.
void OneOf(const std::string& value, std::initializer_list<std::string_view> allowed, const std::string& what) {
  for (std::string_view a : allowed)
    if (value == a) return;
  throw NotAReport(what + " has the unknown value " + Quoted(value));
}

// where names the problem in errors, such as "articles.problems[0]" or "problems[2]" for the root
// file.
Problem ReadProblem(const Json& p, const std::string& where) {
  if (!p.is_object()) throw NotAReport(Quoted(where) + " is not an object");
  Problem out;
  out.severity = String(p, where, "severity");
  OneOf(out.severity, {"fatal", "error", "warning"}, "member " + Where(where, "severity"));
  out.kavelo_severity = String(p, where, "kaveloSeverity");
  OneOf(out.kavelo_severity, {"fatal", "error", "warning", "none"}, "member " + Where(where, "kaveloSeverity"));
  out.code = String(p, where, "code");
  // A fatal problem's code must be a fatal code and any other problem's code a rule code, so a
  // rule code under severity "fatal" is refused as well.
  const bool known = out.severity == "fatal" ? FatalIndex(out.code) >= 0 : RuleIndex(out.code) >= 0;
  if (!known)
    throw NotAReport("member " + Where(where, "code") + " has the unknown problem code " + Quoted(out.code));
  out.unit = String(p, where, "unit");
  out.unit_ordinal = Integer(p, where, "unitOrdinal");
  out.line = IntegerOrNull(p, where, "line");
  out.column = IntegerOrNull(p, where, "column");
  out.path = String(p, where, "path");
  out.attribute = String(p, where, "attribute");
  out.value = String(p, where, "value");
  out.message = String(p, where, "message");
  out.suggestion = String(p, where, "suggestion");
  out.explanation = String(p, where, "explanation");
  out.text = String(p, where, "text");
  out.details = Strings(p, where, "details");
  return out;
}

// Reads one checked file from the root object or from the "articles" object; where is empty for
// the root, so the root's members are named without a prefix.
CheckedFile ReadFile(const Json& f, const std::string& where) {
  CheckedFile out;
  out.type = String(f, where, "type");
  OneOf(out.type, {"hardware-sets", "hardware-articles"}, "member " + Where(where, "type"));
  out.file = String(f, where, "file");
  out.checked = Boolean(f, where, "checked");
  out.not_checked_reason = String(f, where, "notCheckedReason");
  out.fatal = Boolean(f, where, "fatal");
  out.fatal_code = String(f, where, "fatalCode");
  // The fatal code is checked against the known codes only when the file is fatal; otherwise any
  // string is kept as it is.
  if (out.fatal && FatalIndex(out.fatal_code) < 0)
    throw NotAReport("member " + Where(where, "fatalCode") + " has the unknown code " + Quoted(out.fatal_code));
  out.fatal_heading = String(f, where, "fatalHeading");
  out.fatal_message = String(f, where, "fatalMessage");
  out.fatal_hint = String(f, where, "fatalHint");
  const std::string in_summary = where.empty() ? "summary" : where + ".summary";
  const Json& s = Member(f, where, "summary");
  if (!s.is_object()) throw NotAReport("member " + Quoted(in_summary) + " is not an object");
  out.summary.units = Integer(s, in_summary, "units");
  out.summary.accepted = Integer(s, in_summary, "accepted");
  out.summary.refused = Integer(s, in_summary, "refused");
  out.summary.errors = Integer(s, in_summary, "errors");
  out.summary.format_errors = Integer(s, in_summary, "formatErrors");
  out.summary.warnings = Integer(s, in_summary, "warnings");
  out.summary.text = String(s, in_summary, "text");
  // The problem list is looked up without Member so that its absence gets its own reason, since a
  // report written with --quiet has no problem lists.
  const auto problems = f.find("problems");
  if (problems == f.end())
    throw NotAReport("it has no problem lists: it was written with --quiet; convert the complete report that "
                     "--report writes");
  const std::string in_problems = where.empty() ? "problems" : where + ".problems";
  if (!problems->is_array()) throw NotAReport("member " + Quoted(in_problems) + " is not a list");
  // Each problem is named by its index, so the error for the second problem of the root file says
  // "problems[1]".
  for (size_t i = 0; i < problems->size(); ++i)
    out.problems.push_back(ReadProblem((*problems)[i], in_problems + "[" + std::to_string(i) + "]"));
  return out;
}

Report Read(const Json& root) {
  if (!root.is_object()) throw NotAReport("it is not a JSON object");
  Report out;
  const auto tool = root.find("tool");
  // Compared as a JSON value, so a missing tool, a tool of another kind and any other name are all
  // refused.
  if (tool == root.end() || *tool != "KaveloXmlCheck") throw NotAReport("it is not a report of KaveloXmlCheck");
  out.tool = "KaveloXmlCheck";
  // formatVersion must equal the number 2; a string "2" or any other number is refused.
  if (const auto v = root.find("formatVersion"); v == root.end() || *v != 2)
    throw NotAReport("it is not a report of KaveloXmlCheck for format 2, the only one this converter reads");
  // The version object carries tool and formatVersion but no "type", which only the report of a
  // check has.
  if (!root.contains("type"))
    throw NotAReport("it is not the report of a check (the version object of KaveloXmlCheck?)");
  out.version = String(root, "", "version");
  out.version_line = String(root, "", "versionLine");
  out.language = String(root, "", "language");
  out.exit_code = Integer(root, "", "exitCode");
  if (out.exit_code < 0 || out.exit_code > 2) throw NotAReport("member \"exitCode\" is not 0, 1 or 2");
  // Read before the root file so that the articles file comes first in files, the order the model
  // promises.
  if (const auto articles = root.find("articles"); articles != root.end()) {
    if (!articles->is_object()) throw NotAReport("member \"articles\" is not an object");
    out.files.push_back(ReadFile(*articles, "articles"));
  }
  // The root object is itself the main checked file, so its members are read with an empty prefix.
  out.files.push_back(ReadFile(root, ""));
  out.not_checked = Strings(root, "", "notChecked");
  return out;
}

// The library's message without its own "[json.exception...] " prefix.
std::string ParseMessage(const std::exception& e) {
  // Drops everything up to and including the first "] " after a leading "["; a message that does
  // not start with "[" or has no "] " is kept whole.
  std::string m = e.what();
  if (!m.empty() && m[0] == '[') {
    const size_t end = m.find("] ");
    if (end != std::string::npos) m.erase(0, end + 2);
  }
  return m;
}

}  // namespace

// Two stages with separate wordings: a text that does not parse gives "not valid JSON (...)", a
// parsed text that does not fit gives "not a report this converter reads: ...". ok is set only
// after Read has returned, so on any failure ok stays false.
ReadResult ReadReport(std::string_view text) {
  ReadResult r;
  Json root;
  try {
    // Text after the object, such as a second "{}", and bytes that are not UTF-8 inside a string
    // make the parse fail, as the tests show.
    root = Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    r.error = "not valid JSON (" + ParseMessage(e) + ")";
    return r;
  }
  try {
    r.report = Read(root);
    r.ok = true;
  } catch (const NotAReport& e) {
    r.error = "not a report this converter reads: " + std::string(e.what());
  }
  return r;
}

}  // namespace kavelo_report
