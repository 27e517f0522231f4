/*
 * Runs RunConverter end to end in a fresh temporary folder per test, with string streams for
 * standard input, output and error. The tests cover whole output files, standard input to standard
 * output, bad reports leaving no output or the earlier one, outputs that cannot be written, and
 * command-line errors.
 */
#include "report/converter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "report/sample_report.h"

namespace kavelo_report {
namespace {

namespace fs = std::filesystem;

class Converter : public ::testing::Test {
 protected:
  void SetUp() override {
    // A random suffix keeps the folders of concurrent runs apart. TearDown removes the folder with
    // everything in it.
    dir_ = fs::temp_directory_path() / ("kavelo-report-test-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  static std::string Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
  }
  int Run(const std::vector<std::string>& args, const std::string& input = "") {
    std::istringstream in(input);
    // Clears both captured streams so each run's checks see only that run's text.
    out_.str("");
    err_.str("");
    return RunConverter(args, in, out_, err_);
  }

  fs::path dir_;
  std::ostringstream out_, err_;
};

TEST_F(Converter, WritesTheOutputFileWhole) {
  Write("report.json", kSampleReport);
  // The same output file is rewritten for each format, and no .partial file may remain after any
  // of them.
  for (const char* to : {"sarif", "junit", "codequality", "github"}) {
    EXPECT_EQ(Run({"--to", to, Path("report.json"), "--output", Path("out")}), 0) << err_.str();
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(err_.str(), "");
    EXPECT_FALSE(Read(Path("out")).empty()) << to;
    EXPECT_FALSE(fs::exists(Path("out.partial")));
  }
}

TEST_F(Converter, StandardInputToStandardOutput) {
  // Uses the "--name=value" form for both options. At cap 1 the output must still start with the
  // first error.
  EXPECT_EQ(Run({"--to=github", "--max-annotations=1"}, kSampleReport), 0) << err_.str();
  EXPECT_EQ(out_.str().rfind("::error file=articles.xml,", 0), 0u);
  // A "-" given before the options names standard input.
  EXPECT_EQ(Run({"-", "--to", "junit"}, kSampleReport), 0);
  EXPECT_EQ(out_.str().rfind("<?xml", 0), 0u);
}

TEST_F(Converter, BadInputWritesNoOutput) {
  const std::string sample = kSampleReport;
  const struct {
    const char* name;
    std::string text;
    const char* error;
  } cases[] = {
      {"empty.json", "", "is empty, not a report"},
      {"text.json", "hardware-articles: a.xml\r\n", "not valid JSON"},
      {"truncated.json", sample.substr(0, sample.size() - 40), "not valid JSON"},
      {"version.json", R"({"tool": "KaveloXmlCheck", "version": "1", "formatVersion": 2})", "version object"},
      {"other.json", R"({"tool": "KaveloXmlCheck", "formatVersion": 3})", "for format 2"},
  };
  for (const auto& c : cases) {
    Write(c.name, c.text);
    // Each bad report must exit with 2, leave no output file and print nothing on out. Its error
    // must start with the program name and the file's path.
    EXPECT_EQ(Run({"--to", "sarif", "--output", Path("out.sarif"), Path(c.name)}), 2) << c.name;
    EXPECT_FALSE(fs::exists(Path("out.sarif"))) << c.name;
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(err_.str().rfind("KaveloXmlReport: " + Path(c.name) + ": ", 0), 0u) << err_.str();
    EXPECT_NE(err_.str().find(c.error), std::string::npos) << err_.str();
    // Nothing on standard output either.
    EXPECT_EQ(Run({"--to", "github"}, c.text), 2) << c.name;
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(err_.str().rfind("KaveloXmlReport: standard input: ", 0), 0u) << err_.str();
  }
  // An earlier output is left as it was.
  Write("out.sarif", "earlier");
  // Failing over an earlier output leaves its bytes untouched.
  EXPECT_EQ(Run({"--to", "sarif", "--output", Path("out.sarif"), Path("truncated.json")}), 2);
  EXPECT_EQ(Read(Path("out.sarif")), "earlier");
  EXPECT_EQ(Run({"--to", "sarif", "--output", Path("out.sarif"), Path("missing.json")}), 2);
  // A missing file adds the system's reason from strerror after "cannot be read".
  EXPECT_EQ(err_.str(), "KaveloXmlReport: " + Path("missing.json") + ": cannot be read: No such file or directory\n");
  // An empty name joined to the folder is the folder itself, refused as a directory.
  EXPECT_EQ(Run({"--to", "sarif", Path("")}), 2);
  EXPECT_NE(err_.str().find("cannot be read"), std::string::npos);
}

TEST_F(Converter, OutputThatCannotBeWritten) {
  Write("report.json", kSampleReport);
  // The missing folders make opening the .partial file fail, so the error comes from WriteFile.
  EXPECT_EQ(Run({"--to", "sarif", "--output", Path("no/such/folder/out.sarif"), Path("report.json")}), 2);
  EXPECT_EQ(err_.str().rfind("KaveloXmlReport: " + Path("no/such/folder/out.sarif") + ": cannot be written: ", 0), 0u)
      << err_.str();
}

TEST_F(Converter, CommandLine) {
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{}, "--to is missing"},
      {{"r.json"}, "--to is missing"},
      {{"--to", "html"}, "unknown format \"html\" for --to"},
      {{"--to"}, "option --to needs a value"},
      {{"--to", "sarif", "--output="}, "option --output needs a file name"},
      {{"--to", "github", "--max-annotations", "-1"}, "needs a number, not \"-1\""},
      {{"--to", "sarif", "--colour"}, "unknown option --colour"},
      {{"--to", "sarif", "a.json", "b.json"}, "more than one report given"},
      {{"--help=yes"}, "option --help takes no value"},
      {{"--to", "sarif", "--help-base", "docs/"}, "needs an absolute URI, not \"docs/\""},
  };
  for (const auto& c : cases) {
    // Every wrong command line must exit with 2, print the program-prefixed error, and point to
    // --help.
    EXPECT_EQ(Run(c.args), 2) << c.error;
    EXPECT_EQ(err_.str().rfind("KaveloXmlReport: ", 0), 0u);
    EXPECT_NE(err_.str().find(c.error), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find("Try KaveloXmlReport --help."), std::string::npos);
  }
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_EQ(out_.str().rfind("Usage: KaveloXmlReport --to FORMAT", 0), 0u);
  EXPECT_EQ(Run({"--version"}), 0);
  EXPECT_EQ(out_.str(), "KaveloXmlReport 1.0.0\n");
}

}  // namespace
}  // namespace kavelo_report
