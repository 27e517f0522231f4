#include "app/dropped_file.h"

#include <gtest/gtest.h>

#include "platform/test_files.h"
#include "platform/utf.h"

namespace kavelo {
namespace {

std::u16string Tip(const std::string& xml) {
  MemoryInputStream stream(xml);
  return TipDeclarat(stream);
}

TEST(DroppedFile, TheRootsContentDecidesTheType) {
  const struct {
    const char* xml;
    const char16_t* tip;
  } cazuri[] = {
      {"<Base Content=\"HardwareSets\"><Set/></Base>", u"hardware-sets"},
      {"<Base FormatVersion='2' Content='HardwareArticles'>", u"hardware-articles"},
      {"<?xml version=\"1.0\"?>\r\n<!-- exported -->\r\n<Base\r\n  Content=\" HardwareSets\t\">", u"hardware-sets"},
      {"<Base><Set Content=\"HardwareSets\"/></Base>", u""},  // not the root's
      {"<Base Content=\"hardwaresets\"/>", u""},
      {"<Base Content=\"\"/>", u""},
      {"<Base FormatVersion=\"2\"><Article/></Base>", u""},
      {"<Other Content=\"HardwareArticles\"/>", u"hardware-articles"},  // the check says what is wrong with it
      {"Name;Price\r\nx;1\r\n", u""},
      {"", u""},
      {"<Base Content=\"HardwareSets\"", u""},  // the root's tag never ends
  };
  for (const auto& c : cazuri) EXPECT_EQ(Tip(c.xml), c.tip) << c.xml;
}

TEST(DroppedFile, ReadsUtf16AndStopsAtTheRoot) {
  std::string utf16 = "\xFF\xFE";
  for (const char c : std::string("<Base Content=\"HardwareArticles\">")) utf16 += {c, '\0'};
  EXPECT_EQ(Tip(utf16), u"hardware-articles");
  // Whatever follows the root's start tag is not read: broken markup there
  // does not hide the type.
  EXPECT_EQ(Tip("<Base Content=\"HardwareSets\"><Set><</Base>"), u"hardware-sets");
}

TEST(DroppedFile, OneDeclaringFileBecomesItsCheck) {
  FolderDeTest folder;
  const std::u16string seturi = folder.Scrie("sets.xml", "<Base Content=\"HardwareSets\"/>");
  const std::u16string altul = folder.Scrie("other.xml", "<project/>");
  using Args = std::vector<std::u16string>;
  EXPECT_EQ(ArgumenteDinExplorer({seturi}, false), (Args{u"hardware-sets", seturi}));
  EXPECT_EQ(ArgumenteDinExplorer({seturi}, true), (Args{u"hardware-sets", seturi, u"--lang", u"ro"}));
  // Everything else is the command line as given.
  for (const Args& args : {Args{}, Args{altul}, Args{folder.Nume("missing.xml")}, Args{seturi, seturi},
                           Args{u"hardware-sets", seturi}, Args{u"--help"}, Args{folder.Nume("")}})
    EXPECT_EQ(ArgumenteDinExplorer(args, true), args);
}

TEST(DroppedFile, OnlyExplorersStartsWait) {
  using Args = std::vector<std::u16string>;
  // Double-click, one file dropped, several dropped.
  for (const Args& args : {Args{}, Args{u"C:\\data\\sets.xml"}, Args{u"a.xml", u"b.xml"}})
    EXPECT_TRUE(PornitDinExplorer(args));
  // A typed command line on a console of its own (a scheduled task) must not wait.
  for (const Args& args : {Args{u"hardware-sets", u"sets.xml"}, Args{u"sets.xml", u"--quiet"}, Args{u"--help"},
                           Args{u"hardware-articles"}, Args{u""}})
    EXPECT_FALSE(PornitDinExplorer(args));
}

}  // namespace
}  // namespace kavelo
