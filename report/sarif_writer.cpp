/*
 * Turns a read report into one SARIF 2.1.0 run, written as indented JSON; ordered_json keeps the
 * members in the order they are written here. The rule list is built from RuleCodes and the
 * notification descriptors from FatalCodes, so the ruleIndex and descriptor index taken from
 * RuleIndex and FatalIndex are only right while those lists keep the same order. Each checked file
 * becomes an artifact indexed by its position in report.files. Its non-fatal problems become
 * results with a fingerprint each, and its fatal problems and an unchecked state become tool
 * notifications; the report's notChecked lines follow as notes.
 */
#include "report/sarif_writer.h"

#include <nlohmann/json.hpp>

#include "report/fingerprint.h"
#include "report/problem_codes.h"
#include "report/problem_text.h"
#include "report/version.h"

namespace kavelo_report {

namespace {

using Json = nlohmann::ordered_json;

// Characters kept as they are in a URI path: ASCII letters, digits, "-", ".", "_", "~" and "/" as
// the separator. Everything else is percent-encoded, including ":", "#", the space and every byte
// of a multi-byte UTF-8 character.
bool Unreserved(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~' || c == '/';
}

// Each byte that is not kept becomes "%" and two upper-case hex digits, high half first: a space
// gives "%20", and "Ä", the UTF-8 bytes 0xC3 0x84, gives "%C3%84".
std::string Encode(std::string_view s) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (Unreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A region is added only for a positive line, and a column only with such a line; a line that is
// null or 0 gives a location on the whole file, as for a file that was not checked.
Json Location(const std::string& uri, int artifact, const std::optional<int>& line, const std::optional<int>& column) {
  Json physical = {{"artifactLocation", {{"uri", uri}, {"index", artifact}}}};
  if (line && *line > 0) {
    Json region = {{"startLine", *line}};
    if (column && *column > 0) region["startColumn"] = *column;
    physical["region"] = region;
  }
  return {{"physicalLocation", physical}};
}

Json Message(const std::string& text) { return {{"text", text}}; }

// A rule: its code, its short description and where the problem reference
// describes it. A helpUri must be absolute: without a base only the help text
// points to the reference.
Json Rule(const ProblemCode& c, const SarifOptions& options) {
  const std::string code(c.code), description(c.description);
  const std::string reference = "docs/problems.md#" + code;
  Json rule = {{"id", code},
               {"shortDescription", Message(description)},
               {"help",
                {{"text", description + ". See " + reference + " in the documentation of KaveloXmlCheck."},
                 {"markdown", description + ". See [" + reference + "](" + reference + ")."}}}};
  // help_base is put in front of the reference as given, so it must end in "/" for the URI to come
  // out right.
  if (!options.help_base.empty()) rule["helpUri"] = options.help_base + reference;
  return rule;
}

}  // namespace

std::string FileUri(std::string_view file) {
  const std::string path = ReportedPath(file);
  if (path.size() >= 3 && IsLetter(path[0]) && path[1] == ':' && path[2] == '/')
    return "file:///" + path.substr(0, 2) + Encode(path.substr(2));
  if (path.starts_with("//")) return "file:" + Encode(path);
  if (path.starts_with("/")) return "file://" + Encode(path);
  return Encode(path);
}

std::string WriteSarif(const Report& report, const SarifOptions& options) {
  Json rules = Json::array();
  for (const ProblemCode& c : RuleCodes()) {
    Json rule = Rule(c, options);
    // Only format-error rules get a default level of error; the other rules carry no default
    // configuration.
    if (c.kind == CodeKind::kFormatError) rule["defaultConfiguration"] = {{"level", "error"}};
    rules.push_back(rule);
  }
  Json notification_rules = Json::array();
  for (const ProblemCode& c : FatalCodes()) notification_rules.push_back(Rule(c, options));

  Json artifacts = Json::array(), results = Json::array(), notifications = Json::array();
  // Set by any fatal problem of any file, and it makes the run count as unsuccessful.
  bool fatal = false;
  for (size_t i = 0; i < report.files.size(); ++i) {
    const CheckedFile& f = report.files[i];
    // The artifact index is the file's position, so with an articles file that file is 0 and the
    // main file 1.
    const int artifact = static_cast<int>(i);
    const std::string uri = FileUri(f.file);
    artifacts.push_back({{"location", {{"uri", uri}}}, {"properties", {{"type", f.type}}}});
    if (!f.checked) {
      notifications.push_back({{"level", "note"},
                               {"message", Message(f.file + " was not checked: " + f.not_checked_reason)},
                               {"locations", Json::array({Location(uri, artifact, std::nullopt, std::nullopt)})}});
    }
    // fingerprints[k] is read with the same index k as the problem it belongs to.
    const std::vector<std::string> fingerprints = ProblemFingerprints(f);
    for (size_t k = 0; k < f.problems.size(); ++k) {
      const Problem& p = f.problems[k];
      // A fatal problem becomes a notification, never a result, and the loop moves on to the next
      // problem.
      if (p.severity == "fatal") {
        fatal = true;
        notifications.push_back({{"level", "error"},
                                 {"message", Message(FatalText(f))},
                                 {"descriptor", {{"id", p.code}, {"index", FatalIndex(p.code)}}},
                                 {"locations", Json::array({Location(uri, artifact, p.line, p.column)})},
                                 {"properties", {{"fatalCode", f.fatal_code}}}});
        continue;
      }
      // Text properties are added only when they are not empty, while kaveloSeverity and
      // formatError are always present.
      Json properties = {{"kaveloSeverity", p.kavelo_severity}, {"formatError", p.IsFormatError()}};
      if (!p.unit.empty()) properties["unit"] = p.unit;
      if (!p.path.empty()) properties["path"] = p.path;
      if (!p.attribute.empty()) properties["attribute"] = p.attribute;
      if (!p.value.empty()) properties["value"] = p.value;
      if (!p.suggestion.empty()) properties["suggestion"] = p.suggestion;
      if (!p.explanation.empty()) properties["explanation"] = p.explanation;
      results.push_back({{"ruleId", p.code},
                         {"ruleIndex", RuleIndex(p.code)},
                         {"level", p.severity == "error" ? "error" : "warning"},
                         {"message", Message(ProblemText(p))},
                         {"locations", Json::array({Location(uri, artifact, p.line, p.column)})},
                         {"partialFingerprints", {{"kaveloProblem/v1", fingerprints[k]}}},
                         {"properties", properties}});
    }
  }
  // The report's notChecked lines become notes without a location, after the notifications of
  // every file.
  for (const std::string& n : report.not_checked) notifications.push_back({{"level", "note"}, {"message", Message(n)}});

  // An exit code of 1 alone still counts as a successful run; a fatal file or an exit code of 2
  // does not.
  Json invocation = {{"executionSuccessful", !fatal && report.exit_code != 2}, {"exitCode", report.exit_code}};
  if (!notifications.empty()) invocation["toolExecutionNotifications"] = notifications;

  const Json sarif = {
      {"version", "2.1.0"},
      {"runs", Json::array({{{"tool",
                              {{"driver",
                                {{"name", report.tool},
                                 {"version", report.version},
                                 {"fullName", report.version_line},
                                 {"rules", rules},
                                 {"notifications", notification_rules}}}}},
                             {"conversion", {{"tool", {{"driver", {{"name", kConverterName}, {"version", kConverterVersion}}}}}}},
                             {"invocations", Json::array({invocation})},
                             {"artifacts", artifacts},
                             {"results", results},
                             {"properties", {{"language", report.language}}}}})},
  };
  // Indented by two spaces and ended with a line break.
  return sarif.dump(2) + "\n";
}

}  // namespace kavelo_report
