/*
 * Tests ReadReport on the shared sample report, on copies of it with one piece of text changed,
 * and on texts that are not reports at all. Each refusal case is checked by finding an expected
 * piece of wording inside the result's error, so the messages can be reworded around those pieces
 * without breaking the tests.
 */
#include "report/report_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "report/sample_report.h"

namespace kavelo_report {
namespace {

// Replaces only the first occurrence; when from is missing the test is marked failed at once, so a
// change to the sample that stops a case from applying does not go unnoticed, and the text comes
// back unchanged.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The "articles" object stands after the problems in the sample's JSON, yet it must come first in
// files.
TEST(ReportReader, ReadsACompleteReportArticlesFileFirst) {
  const ReadResult r = ReadReport(kSampleReport);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.report.version, "2026.0.81-dev+4849bb2a");
  EXPECT_EQ(r.report.exit_code, 1);
  ASSERT_EQ(r.report.files.size(), 2u);
  const CheckedFile& articles = r.report.files[0];
  EXPECT_EQ(articles.file, "articles.xml");
  EXPECT_TRUE(articles.fatal);
  EXPECT_EQ(articles.fatal_code, "notWellFormed");
  const CheckedFile& sets = r.report.files[1];
  EXPECT_EQ(sets.type, "hardware-sets");
  EXPECT_EQ(sets.summary.units, 3);
  EXPECT_EQ(sets.summary.format_errors, 2);
  ASSERT_EQ(sets.problems.size(), 4u);
  // The duplicate problem carries one detail, the other Set with the same name.
  EXPECT_EQ(sets.problems[0].details, std::vector<std::string>{"Set 3 (9:3)"});
  EXPECT_EQ(sets.problems[1].line, 7);
  // The readAs problem is a warning, and a warning never counts as a format error, whatever its
  // code.
  EXPECT_FALSE(sets.problems[1].IsFormatError());
  EXPECT_TRUE(sets.problems[2].IsFormatError());
  EXPECT_TRUE(sets.problems[3].IsFormatError());
  EXPECT_EQ(r.report.not_checked, std::vector<std::string>{"colours are not checked"});
}

TEST(ReportReader, CarriageReturnsByteOrderMarkAndNullPositions) {
  // A UTF-8 byte order mark and CR LF line ends around the unchanged sample must still be read.
  std::string text = "\xEF\xBB\xBF";
  for (char c : std::string(kSampleReport)) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
  // Only the first occurrence is replaced, the first problem of the root file, which is also the
  // first problem of files[1].
  text = Replaced(text, R"("line": 3, "column": 3)", R"("line": null, "column": null)");
  const ReadResult r = ReadReport(text);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_FALSE(r.report.files[1].problems[0].line.has_value());
}

TEST(ReportReader, RefusesWhatIsNotACompleteReport) {
  const std::string sample = kSampleReport;
  // Each case pairs a text with a piece of the expected error. Among them: half of the sample is
  // cut JSON, the sample followed by "{}" has text after the object, and a 0xFF byte inside a
  // string is not UTF-8. "notWellFormed" is first found in the articles file's fatal problem, so
  // that case gives it a rule code under severity "fatal". Renaming the first "problems" key,
  // which is the root file's, triggers the reason for reports written with --quiet.
  const struct {
    std::string text;
    const char* error;
  } cases[] = {
      {"", "not valid JSON"},
      {"hardware-articles: a.xml\r\n", "not valid JSON"},
      {sample.substr(0, sample.size() / 2), "not valid JSON"},
      {sample + "{}", "not valid JSON"},
      {Replaced(sample, "\"S1\"", "\"S\xFF\""), "not valid JSON"},
      {"[]", "not a JSON object"},
      {"{}", "not a report of KaveloXmlCheck"},
      {Replaced(sample, R"("tool": "KaveloXmlCheck")", R"("tool": "OtherCheck")"), "not a report of KaveloXmlCheck"},
      {Replaced(sample, R"("formatVersion": 2)", R"("formatVersion": 3)"), "for format 2"},
      {R"({"tool": "KaveloXmlCheck", "version": "1", "formatVersion": 2})", "version object"},
      {Replaced(sample, R"("exitCode": 1)", R"("exitCode": "1")"), R"(member "exitCode" is not an integer)"},
      {Replaced(sample, R"("exitCode": 1)", R"("exitCode": 7)"), R"("exitCode" is not 0, 1 or 2)"},
      {Replaced(sample, R"("checked": true,)", ""), R"(member "checked" is missing)"},
      {Replaced(sample, R"("units": 3)", R"("units": 3.5)"), R"(member "summary.units" is not an integer)"},
      {Replaced(sample, R"("code": "readAs")", R"("code": "readsAs")"),
       R"(member "problems[1].code" has the unknown problem code "readsAs")"},
      {Replaced(sample, R"("code": "notWellFormed")", R"("code": "notANumber")"),
       R"("articles.problems[0].code" has the unknown problem code)"},
      {Replaced(sample, R"("severity": "warning")", R"("severity": "info")"), "unknown value \"info\""},
      {Replaced(sample, R"("type": "hardware-sets")", R"("type": "hardware-doors")"), "unknown value"},
      {Replaced(sample, R"x("details": ["Set 3 (9:3)"])x", R"("details": [3])"), "holds something else than strings"},
      {Replaced(sample, "\"problems\": [\n    {\"severity\": \"error\"", "\"other\": [\n    {\"severity\": \"error\""),
       "written with --quiet"},
  };
  // Every case must fail, and its error must contain the expected piece; a failure prints the
  // actual error.
  for (const auto& c : cases) {
    const ReadResult r = ReadReport(c.text);
    EXPECT_FALSE(r.ok) << c.error;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
  }
}

}  // namespace
}  // namespace kavelo_report
