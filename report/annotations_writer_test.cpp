/*
 * Checks WriteAnnotations against the sample report. It covers the exact lines at cap 10, the
 * escaping of separators inside properties, and the notice line at caps 1 and 0.
 */
#include "report/annotations_writer.h"

#include <gtest/gtest.h>

#include "report/report_reader.h"
#include "report/sample_report.h"

namespace kavelo_report {
namespace {

TEST(AnnotationsWriter, OneLinePerProblemEscaped) {
  const ReadResult r = ReadReport(kSampleReport);
  ASSERT_TRUE(r.ok) << r.error;
  // Line breaks inside a problem's text come out as %0A. Only the readAs problem is a ::warning;
  // the fatal and error problems are all ::error.
  EXPECT_EQ(WriteAnnotations(r.report, 10),
            "::error file=articles.xml,line=5,col=2,title=KaveloXmlCheck notWellFormed::the file is not well-formed "
            "XML: Unknown file or incompatible version !%0Amismatched tag\n"
            "::error file=sets dir/sets.xml,line=3,col=3,title=KaveloXmlCheck duplicate::Set 1 (3:3) [Name=\"S1\"]: "
            "Name=\"S1\": appears 2 times in the file%0ASet 3 (9:3)\n"
            "::warning file=sets dir/sets.xml,line=7,col=5,title=KaveloXmlCheck readAs::Set 2 (6:3) [Name=\"S2\"]: "
            "Side=\"l\" was read as \"L\"\n"
            "::error file=sets dir/sets.xml,line=8,col=5,title=KaveloXmlCheck articleNotInArticlesFile::Set 2 (6:3) "
            "[Name=\"S2\"]: Article=\"A-9\": no such article\n"
            "::error file=sets dir/sets.xml,line=2,col=1,title=KaveloXmlCheck contentMissing::Content is missing\n");
}

TEST(AnnotationsWriter, PropertiesEscapeTheirSeparators) {
  ReadResult r = ReadReport(kSampleReport);
  ASSERT_TRUE(r.ok);
  // Keeps only the second file and its first problem. The file is renamed to hold every property
  // separator, and the text gets a percent sign; with the line reset, both line and col drop out.
  r.report.files.erase(r.report.files.begin());
  r.report.files[0].file = "a,b:c%.xml";
  r.report.files[0].problems.resize(1);
  r.report.files[0].problems[0].line.reset();
  r.report.files[0].problems[0].text = "100% sure";
  EXPECT_EQ(WriteAnnotations(r.report, 10),
            "::error file=a%2Cb%3Ac%25.xml,title=KaveloXmlCheck duplicate::Set 1 (3:3) [Name=\"S1\"]: 100%25 "
            "sure%0ASet 3 (9:3)\n");
}

TEST(AnnotationsWriter, PastTheCapOneSummaryLine) {
  const ReadResult r = ReadReport(kSampleReport);
  ASSERT_TRUE(r.ok);
  const std::string out = WriteAnnotations(r.report, 1);
  // At cap 1, only the first error and the single warning are written, followed by the notice:
  // three lines in all.
  EXPECT_EQ(out.substr(0, out.find('\n')).rfind("::error file=articles.xml,", 0), 0u);
  EXPECT_NE(out.find("\n::warning file=sets dir/sets.xml,line=7,"), std::string::npos);
  EXPECT_EQ(out.substr(out.rfind('\n', out.size() - 2) + 1),
            "::notice title=KaveloXmlCheck::3 more errors not shown here (at most 1 annotations of each level): the "
            "report lists them all\n");
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 3);
  // At cap 0 only the notice is written. It counts all four errors and the one warning, using the
  // singular for the warning.
  EXPECT_NE(WriteAnnotations(r.report, 0).find("4 more errors and 1 more warning not shown"), std::string::npos);
}

}  // namespace
}  // namespace kavelo_report
