/*
 * Tests WriteSarif on the sample report, parsing its output back as JSON, and FileUri on single
 * file names. The expected rule count and the indexes 9, 10 and 3 follow the order of the code
 * lists, so they change when codes are added or reordered.
 */
#include "report/sarif_writer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "report/report_reader.h"
#include "report/sample_report.h"

namespace kavelo_report {
namespace {

using Json = nlohmann::json;

// If the sample no longer reads, the current test fails here, yet the conversion still runs so
// that the later checks report their own failures.
Json Sample(const SarifOptions& options = {}) {
  const ReadResult r = ReadReport(kSampleReport);
  EXPECT_TRUE(r.ok) << r.error;
  return Json::parse(WriteSarif(r.report, options));
}

TEST(SarifWriter, OneRunWithEveryCodeAsARule) {
  const Json sarif = Sample();
  EXPECT_EQ(sarif["version"], "2.1.0");
  ASSERT_EQ(sarif["runs"].size(), 1u);
  const Json& driver = sarif["runs"][0]["tool"]["driver"];
  EXPECT_EQ(driver["name"], "KaveloXmlCheck");
  EXPECT_EQ(driver["version"], "2026.0.81-dev+4849bb2a");
  // With no help base a rule has no helpUri, and its markdown help links to the reference relative
  // to the documentation.
  ASSERT_EQ(driver["rules"].size(), 33u);
  EXPECT_EQ(driver["rules"][10]["id"], "unknownAttribute");
  EXPECT_FALSE(driver["rules"][10].contains("helpUri"));
  EXPECT_EQ(driver["rules"][10]["help"]["markdown"],
            "The attribute is not part of the format. See [docs/problems.md#unknownAttribute]"
            "(docs/problems.md#unknownAttribute).");
  // With a help base, helpUri is the base followed by "docs/problems.md#" and the code.
  EXPECT_EQ(Sample({"file:///opt/kavelo/"})["runs"][0]["tool"]["driver"]["rules"][0]["helpUri"],
            "file:///opt/kavelo/docs/problems.md#notReadable");
  EXPECT_EQ(sarif["runs"][0]["conversion"]["tool"]["driver"]["name"], "KaveloXmlReport");
}

TEST(SarifWriter, ResultsWithLevelPlaceAndRule) {
  const Json run = Sample()["runs"][0];
  const Json& results = run["results"];
  // Only the four problems of the sets file become results; the articles file's fatal problem goes
  // to the notifications.
  ASSERT_EQ(results.size(), 4u);  // the fatal articles file is a notification
  const Json& duplicate = results[0];
  EXPECT_EQ(duplicate["ruleId"], "duplicate");
  EXPECT_EQ(duplicate["ruleIndex"], 9);
  EXPECT_EQ(duplicate["level"], "error");
  EXPECT_EQ(duplicate["message"]["text"], "Set 1 (3:3) [Name=\"S1\"]: Name=\"S1\": appears 2 times in the file\nSet 3 (9:3)");
  const Json& location = duplicate["locations"][0]["physicalLocation"];
  // The space in "sets dir" is encoded as "%20", and the index is 1 because the articles file is
  // artifact 0.
  EXPECT_EQ(location["artifactLocation"]["uri"], "sets%20dir/sets.xml");
  EXPECT_EQ(location["artifactLocation"]["index"], 1);
  EXPECT_EQ(location["region"]["startLine"], 3);
  EXPECT_EQ(location["region"]["startColumn"], 3);
  // 64 characters, the length of a SHA-256 written in hexadecimal.
  EXPECT_EQ(duplicate["partialFingerprints"]["kaveloProblem/v1"].get<std::string>().size(), 64u);
  EXPECT_EQ(results[1]["level"], "warning");
  // The error that the report ranks error while kaveloSeverity says warning keeps level error and
  // is marked as a format error.
  EXPECT_EQ(results[2]["level"], "error");
  EXPECT_EQ(results[2]["properties"]["formatError"], true);
  EXPECT_EQ(results[2]["properties"]["kaveloSeverity"], "warning");
  EXPECT_EQ(results[3]["ruleId"], "contentMissing");

  const Json& invocation = run["invocations"][0];
  // false because the articles file is fatal, even though the checker's exit code is 1.
  EXPECT_EQ(invocation["executionSuccessful"], false);
  EXPECT_EQ(invocation["exitCode"], 1);
  const Json& fatal = invocation["toolExecutionNotifications"][0];
  EXPECT_EQ(fatal["level"], "error");
  EXPECT_EQ(fatal["descriptor"]["id"], "notWellFormed");
  EXPECT_EQ(fatal["descriptor"]["index"], 3);
  EXPECT_EQ(fatal["message"]["text"],
            "the file is not well-formed XML: Unknown file or incompatible version !\nmismatched tag");
  EXPECT_EQ(fatal["locations"][0]["physicalLocation"]["region"]["startLine"], 5);
  // The notChecked line follows the fatal notification, as a second notification.
  EXPECT_EQ(invocation["toolExecutionNotifications"][1]["message"]["text"], "colours are not checked");
}

TEST(SarifWriter, FileUris) {
  const struct {
    const char* file;
    const char* uri;
  } cases[] = {
      {"examples/articles.xml", "examples/articles.xml"},
      {"./a b.xml", "a%20b.xml"},
      {"dir\\Ärger#1.xml", "dir/%C3%84rger%231.xml"},
      {"/home/me/a.xml", "file:///home/me/a.xml"},
      {"C:\\Work\\a.xml", "file:///C:/Work/a.xml"},
      {"\\\\server\\share\\a.xml", "file://server/share/a.xml"},
      {"c:a.xml", "c%3Aa.xml"},
  };
  // The cases cover a plain relative path, a leading "./" and a space, a backslash with a
  // non-ASCII letter and "#", a Unix absolute path, a Windows drive path, a UNC path, and a
  // drive-relative "c:a.xml" that stays relative.
  for (const auto& c : cases) EXPECT_EQ(FileUri(c.file), c.uri) << c.file;
}

}  // namespace
}  // namespace kavelo_report
