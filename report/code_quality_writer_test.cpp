#include "report/code_quality_writer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "report/report_reader.h"
#include "report/sample_report.h"

namespace kavelo_report {
namespace {

TEST(CodeQualityWriter, OneEntryPerProblemWithItsDocumentedFields) {
  const ReadResult r = ReadReport(kSampleReport);
  ASSERT_TRUE(r.ok) << r.error;
  const nlohmann::json list = nlohmann::json::parse(WriteCodeQuality(r.report));
  ASSERT_EQ(list.size(), 5u);
  // The fatal file is expected as a blocker, the duplicate error as critical and readAs as minor;
  // the last two entries are expected as major.
  const char* severities[] = {"blocker", "critical", "minor", "major", "major"};
  const char* paths[] = {"articles.xml", "sets dir/sets.xml", "sets dir/sets.xml", "sets dir/sets.xml",
                         "sets dir/sets.xml"};
  const int lines[] = {5, 3, 7, 8, 2};
  std::set<std::string> fingerprints;
  for (size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& e = list[i];
    EXPECT_EQ(e["severity"], severities[i]) << i;
    EXPECT_EQ(e["location"]["path"], paths[i]) << i;
    EXPECT_EQ(e["location"]["lines"]["begin"], lines[i]) << i;
    EXPECT_FALSE(e["description"].get<std::string>().empty());
    fingerprints.insert(e["fingerprint"].get<std::string>());
  }
  // All five fingerprints must differ from one another.
  EXPECT_EQ(fingerprints.size(), list.size());
  EXPECT_EQ(list[0]["check_name"], "notWellFormed");
  EXPECT_EQ(list[2]["check_name"], "readAs");
  EXPECT_EQ(list[2]["description"], "Set 2 (6:3) [Name=\"S2\"]: Side=\"l\" was read as \"L\"");
}

TEST(CodeQualityWriter, AProblemWithoutPlaceIsOnTheFirstLine) {
  ReadResult r = ReadReport(kSampleReport);
  ASSERT_TRUE(r.ok);
  r.report.files[1].problems[3].line.reset();
  const nlohmann::json list = nlohmann::json::parse(WriteCodeQuality(r.report));
  EXPECT_EQ(list[4]["location"]["lines"]["begin"], 1);
}

}  // namespace
}  // namespace kavelo_report
