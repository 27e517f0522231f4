/*
 * Tests the JUnit writer on the sample report: XML escaping, suite and case counts, names with and
 * without the key reader, and a skipped file.
 */
#include "report/junit_writer.h"

#include <gtest/gtest.h>

#include "report/report_reader.h"
#include "report/sample_report.h"

namespace kavelo_report {
namespace {

std::string Sample() {
  const ReadResult r = ReadReport(kSampleReport);
  EXPECT_TRUE(r.ok) << r.error;
  return WriteJunit(r.report);
}

TEST(JunitWriter, XmlText) {
  EXPECT_EQ(XmlText(R"(<a b="c&d">)"), "&lt;a b=&quot;c&amp;d&quot;&gt;");
  EXPECT_EQ(XmlText("a\tb\nc\r"), "a&#9;b&#10;c&#13;");
  // Control bytes other than tab, newline and CR come out as six characters of text.
  EXPECT_EQ(XmlText(std::string("\x01x\x1F", 3)), "\\u0001x\\u001F");
  // The multibyte character before and the three bytes after the escaped sequence pass through
  // unchanged.
  EXPECT_EQ(XmlText("\xC3\xA4\xEF\xBF\xBF\xEF\xBF\xBD"), "\xC3\xA4\\uFFFF\xEF\xBF\xBD");
}

TEST(JunitWriter, OneSuitePerFileOneCasePerUnit) {
  const std::string xml = Sample();
  // Five tests: one case for the fatal articles file, plus the whole file and three sets for the
  // sets file.
  EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites name=\"KaveloXmlCheck\" tests=\"5\" "
                      "failures=\"4\" errors=\"0\" skipped=\"0\">\n",
                      0),
            0u)
      << xml;
  // The fatal articles file: the file as a whole fails.
  EXPECT_NE(xml.find("<testsuite name=\"articles.xml\" tests=\"1\" failures=\"1\""), std::string::npos);
  // The fatal failure's message is the heading, and its text adds the message, with its newline as
  // "&#10;".
  EXPECT_NE(xml.find("<failure type=\"notWellFormed\" message=\"the file is not well-formed XML\">articles.xml:5:2: "
                     "the file is not well-formed XML: Unknown file or incompatible version !&#10;mismatched tag</failure>"),
            std::string::npos);
  // The sets file: the whole file and three units, the third without problems.
  EXPECT_NE(xml.find("<testsuite name=\"sets dir/sets.xml\" tests=\"4\" failures=\"3\""), std::string::npos);
  EXPECT_NE(xml.find("<testcase name=\"whole file\" classname=\"sets dir/sets.xml\">\n      <failure "
                     "type=\"contentMissing\""),
            std::string::npos);
  // Without the file's keys: a failing unit by its label without the position.
  EXPECT_NE(xml.find("<testcase name=\"Set 1 [Name=&quot;S1&quot;]\""), std::string::npos);
  // The detail line of a duplicate is appended after a newline in the failure text.
  EXPECT_NE(xml.find(">sets dir/sets.xml:3:3: Set 1 (3:3) [Name=&quot;S1&quot;]: Name=&quot;S1&quot;: appears 2 times "
                     "in the file&#10;Set 3 (9:3)</failure>"),
            std::string::npos);
  // A unit with no problems and no keys is named by element and padded ordinal only.
  EXPECT_NE(xml.find("<testcase name=\"Set 3\" classname=\"sets dir/sets.xml\"/>"), std::string::npos);
  EXPECT_NE(xml.find("<system-out>warning readAs: Set 2 (6:3) [Name=&quot;S2&quot;]: Side=&quot;l&quot; was read "
                     "as &quot;L&quot;\n</system-out>"),
            std::string::npos);
}

TEST(JunitWriter, UnitsNamedByTheFilesKeysWhetherTheyFailOrPass) {
  ReadResult r = ReadReport(kSampleReport);
  ASSERT_TRUE(r.ok);
  std::vector<std::string> asked;
  // The reader returns three keys, matching the three units of the sets file, and records which
  // files it was asked about.
  const UnitKeyReader keys = [&](const CheckedFile& f) -> std::optional<std::vector<std::string>> {
    asked.push_back(f.file);
    return std::vector<std::string>{" [A]", " [B]", " [C]"};
  };
  const std::string failing = WriteJunit(r.report, keys);
  // The fatal articles file is not passed to the reader.
  EXPECT_EQ(asked, std::vector<std::string>{"sets dir/sets.xml"});  // not the fatal file
  EXPECT_NE(failing.find("<testcase name=\"Set 1 [A]\" classname=\"sets dir/sets.xml\">\n      <failure"),
            std::string::npos);
  EXPECT_NE(failing.find("<testcase name=\"Set 3 [C]\" classname=\"sets dir/sets.xml\"/>"), std::string::npos);
  // The same file once its first set passes: the same names.
  auto& problems = r.report.files[1].problems;
  // Removing Set 1's problem must keep the case name, which is the point of naming by key.
  problems.erase(problems.begin());
  const std::string passing = WriteJunit(r.report, keys);
  EXPECT_NE(passing.find("<testcase name=\"Set 1 [A]\" classname=\"sets dir/sets.xml\"/>"), std::string::npos);
  // Keys of another number of units than the report's are not used.
  const std::string other = WriteJunit(r.report, [](const CheckedFile&) {
    return std::optional<std::vector<std::string>>(std::vector<std::string>{" [A]"});
  });
  EXPECT_NE(other.find("<testcase name=\"Set 1\" classname=\"sets dir/sets.xml\"/>"), std::string::npos);
}

TEST(JunitWriter, AFileNotCheckedIsSkipped) {
  ReadResult r = ReadReport(kSampleReport);
  ASSERT_TRUE(r.ok);
  CheckedFile& sets = r.report.files[1];
  sets.checked = false;
  sets.not_checked_reason = "the articles file cannot be imported";
  sets.problems.clear();
  // An empty summary has zero units, so only the whole-file case remains, with tests="1" and
  // skipped="1".
  sets.summary = {};
  const std::string xml = WriteJunit(r.report);
  EXPECT_NE(xml.find("<testsuite name=\"sets dir/sets.xml\" tests=\"1\" failures=\"0\" errors=\"0\" skipped=\"1\">"),
            std::string::npos);
  EXPECT_NE(xml.find("<skipped message=\"the articles file cannot be imported\"/>"), std::string::npos);
}

}  // namespace
}  // namespace kavelo_report
