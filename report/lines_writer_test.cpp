/*
 * Tests the line format on the sample report and on edited copies: missing line or column, Windows
 * and "./" paths, a detail without a position, and a file not checked.
 */
#include "report/lines_writer.h"

#include <gtest/gtest.h>

#include "report/report_reader.h"
#include "report/sample_report.h"

namespace kavelo_report {
namespace {

TEST(LinesWriter, OneLinePerProblemAndANotePerDetail) {
  const ReadResult r = ReadReport(kSampleReport);
  ASSERT_TRUE(r.ok) << r.error;
  // The detail "Set 3 (9:3)" gets its own location 9:3, not the problem's 3:3.
  EXPECT_EQ(WriteLines(r.report),
            "articles.xml:5:2: error: the file is not well-formed XML: Unknown file or incompatible version ! "
            "mismatched tag [notWellFormed]\n"
            "sets dir/sets.xml:3:3: error: Set 1 (3:3) [Name=\"S1\"]: Name=\"S1\": appears 2 times in the file "
            "[duplicate]\n"
            "sets dir/sets.xml:9:3: note: Set 3 (9:3)\n"
            "sets dir/sets.xml:7:5: warning: Set 2 (6:3) [Name=\"S2\"]: Side=\"l\" was read as \"L\" [readAs]\n"
            "sets dir/sets.xml:8:5: error: Set 2 (6:3) [Name=\"S2\"]: Article=\"A-9\": no such article "
            "[articleNotInArticlesFile]\n"
            "sets dir/sets.xml:2:1: error: Content is missing [contentMissing]\n");
}

TEST(LinesWriter, PositionsAsFarAsKnownAndSlashesInPaths) {
  ReadResult r = ReadReport(kSampleReport);
  ASSERT_TRUE(r.ok);
  CheckedFile& articles = r.report.files[0];
  // ReportedPath turns backslashes into slashes, then drops the leading "./", giving
  // "in/articles.xml".
  articles.file = ".\\in\\articles.xml";
  articles.fatal_hint = "Save the file as UTF-8.";
  // A line of 0 counts as unknown, so the fatal line starts with "in/articles.xml:" alone.
  articles.problems[0].line = 0;
  CheckedFile& sets = r.report.files[1];
  sets.file = "C:\\data\\sets.xml";
  sets.problems.resize(2);
  // "... (+3)" has no position, so its note takes the problem's location 3:3.
  sets.problems[0].details = {"... (+3)"};
  // Without a column the location stops at the line: "C:/data/sets.xml:7:".
  sets.problems[1].column.reset();
  EXPECT_EQ(WriteLines(r.report),
            "in/articles.xml: error: the file is not well-formed XML: Unknown file or incompatible version ! "
            "mismatched tag Save the file as UTF-8. [notWellFormed]\n"
            "C:/data/sets.xml:3:3: error: Set 1 (3:3) [Name=\"S1\"]: Name=\"S1\": appears 2 times in the file "
            "[duplicate]\n"
            "C:/data/sets.xml:3:3: note: ... (+3)\n"
            "C:/data/sets.xml:7: warning: Set 2 (6:3) [Name=\"S2\"]: Side=\"l\" was read as \"L\" [readAs]\n");
  sets.checked = false;
  sets.not_checked_reason = "the --articles file cannot be imported";
  sets.problems.clear();
  const std::string out = WriteLines(r.report);
  // Only the part from the sets file on is compared; an unchecked file prints a single note and no
  // problems.
  EXPECT_EQ(out.substr(out.find("C:/")), "C:/data/sets.xml: note: not checked: the --articles file cannot be imported\n");
}

}  // namespace
}  // namespace kavelo_report
