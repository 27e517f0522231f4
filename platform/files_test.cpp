/*
 * Tests the path-text functions against one table of Posix and Windows cases that runs on every
 * system. It then tests the calls that ask the system (current folder, existence, file identity
 * and the refusal texts), mostly in a folder made by FolderDeTest.
 */
#include "platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/test_files.h"
#include "platform/utf.h"

namespace kavelo {
namespace {

// One path case: the spelling, the name to resolve, the absolute folder it is relative to, the
// expected absolute form and the expected name without its folder.
struct CazCale {
  StilCale Stil;
  const char16_t* Nume;
  // Absolute in the case's own spelling.
  const char16_t* Folder;
  const char16_t* Absoluta;
  // Taken from the name as written, not from the absolute form, so "/.." keeps "..".
  const char16_t* FaraFolder;
};

// The text of paths is the same code on every system: both spellings are
// checked everywhere.
constexpr CazCale kCazuri[] = {
    {StilCale::Posix, u"a.xml", u"/home/u", u"/home/u/a.xml", u"a.xml"},
    {StilCale::Posix, u"./d/../a.xml", u"/home/u", u"/home/u/a.xml", u"a.xml"},
    {StilCale::Posix, u"../../../a.xml", u"/home/u", u"/a.xml", u"a.xml"},
    {StilCale::Posix, u"/x//y/./z/", u"/home/u", u"/x/y/z", u""},
    {StilCale::Posix, u"/..", u"/home/u", u"/", u".."},
    {StilCale::Posix, u"", u"/home/u", u"/home/u", u""},
    {StilCale::Posix, u"a\\b.xml", u"/", u"/a\\b.xml", u"a\\b.xml"},  // "\" is a letter here
    {StilCale::Posix, u"C:/a.xml", u"/h", u"/h/C:/a.xml", u"a.xml"},
    {StilCale::Windows, u"a.xml", u"C:\\Users\\u", u"C:\\Users\\u\\a.xml", u"a.xml"},
    {StilCale::Windows, u"d/..\\a.xml", u"C:\\Users\\u", u"C:\\Users\\u\\a.xml", u"a.xml"},
    {StilCale::Windows, u"D:\\x\\..\\..\\y.xml", u"C:\\u", u"D:\\y.xml", u"y.xml"},
    {StilCale::Windows, u"d:/x//y/", u"C:\\u", u"d:\\x\\y", u""},
    {StilCale::Windows, u"\\top.xml", u"E:\\u\\v", u"E:\\top.xml", u"top.xml"},
    {StilCale::Windows, u"c:rel.xml", u"C:\\u", u"C:\\u\\rel.xml", u"rel.xml"},
    {StilCale::Windows, u"D:rel.xml", u"C:\\u", u"D:\\rel.xml", u"rel.xml"},
    {StilCale::Windows, u"C:\\..", u"C:\\u", u"C:\\", u".."},
    {StilCale::Windows, u"\\\\srv\\share\\a\\..\\..\\b.xml", u"C:\\u", u"\\\\srv\\share\\b.xml", u"b.xml"},
    {StilCale::Windows, u"//srv/share", u"C:\\u", u"\\\\srv\\share\\", u"share"},
    {StilCale::Windows, u"..\\b.xml", u"\\\\srv\\share\\d", u"\\\\srv\\share\\b.xml", u"b.xml"},
    {StilCale::Windows, u"\\b.xml", u"\\\\srv\\share\\d", u"\\\\srv\\share\\b.xml", u"b.xml"},
};

TEST(PathText, AbsoluteFormAndNameWithoutFolder) {
  for (const CazCale& c : kCazuri) {
    // Each failure is labelled with the name in UTF-8.
    SCOPED_TRACE(Utf8DinUtf16(c.Nume));
    EXPECT_EQ(CaleAbsolutaDin(c.Nume, c.Folder, c.Stil), c.Absoluta);
    EXPECT_EQ(NumeFaraFolder(c.Nume, c.Stil), c.FaraFolder);
  }
}

TEST(PathText, CompleteNames) {
  EXPECT_TRUE(CaleCompletaInSine(u"/a", StilCale::Posix));
  EXPECT_FALSE(CaleCompletaInSine(u"a/b", StilCale::Posix));
  EXPECT_FALSE(CaleCompletaInSine(u"C:\\a", StilCale::Posix));
  EXPECT_TRUE(CaleCompletaInSine(u"C:\\a", StilCale::Windows));
  EXPECT_TRUE(CaleCompletaInSine(u"c:/", StilCale::Windows));
  EXPECT_TRUE(CaleCompletaInSine(u"\\\\srv\\share", StilCale::Windows));
  // "C:" lacks a separator, "C:a" is drive-relative, "\a" and "/a" depend on the current drive,
  // and "\\" and "\\\x" have no server.
  for (const char16_t* nume : {u"C:", u"C:a", u"\\a", u"/a", u"a", u"\\\\", u"\\\\\\x"})
    EXPECT_FALSE(CaleCompletaInSine(nume, StilCale::Windows)) << Utf8DinUtf16(nume);
}

// The system's side: the same expectations on every system.

TEST(Files, AbsoluteNameStartsFromTheCurrentFolder) {
  const auto folder = FolderCurent();
  ASSERT_TRUE(folder.has_value());
  // The system call must agree with the text-only form resolved against the current folder.
  EXPECT_EQ(CaleAbsoluta(u"x.xml"), CaleAbsolutaDin(u"x.xml", *folder, StilCaleSistem()));
  EXPECT_EQ(NumeFaraFolder(*CaleAbsoluta(u"x.xml")), u"x.xml");
}

TEST(Files, AFolderIsNotAFile) {
  FolderDeTest dir;
  const std::u16string fisier = dir.Scrie("a.xml", "<Base/>");
  EXPECT_TRUE(FisierExista(fisier));
  // A folder is refused even when its name looks like a file's.
  std::filesystem::create_directory(dir.Cale() / "d.xml");
  EXPECT_FALSE(FisierExista(dir.Nume("d.xml")));
  EXPECT_FALSE(FisierExista(dir.Nume("missing.xml")));
  EXPECT_FALSE(FisierExista(u""));
}

TEST(Files, IdentityFollowsTheFileNotTheName) {
  FolderDeTest dir;
  const std::u16string a = dir.Scrie("a.xml", "<Base/>");
  std::filesystem::create_directory(dir.Cale() / "d");
  // A hard link shares the inode, so the two names open one file.
  std::filesystem::create_hard_link(dir.Cale() / "a.xml", dir.Cale() / "link.txt");
  EXPECT_TRUE(AcelasiFisier(a, dir.Nume("link.txt")));
  // stat walks through the real folder "d" created above, so the spelling with ".." resolves to
  // the same file.
  EXPECT_TRUE(AcelasiFisier(a, dir.Nume("d/../a.xml")));  // another spelling
  dir.Scrie("b.xml", "<Base/>");
  EXPECT_FALSE(AcelasiFisier(a, dir.Nume("b.xml")));  // same bytes, another file
  // stat fails on a name that does not exist, which answers false.
  EXPECT_FALSE(AcelasiFisier(a, dir.Nume("new.txt")));  // not there yet
  EXPECT_FALSE(AcelasiFisier(a, u""));
}

// Only a name that is not there is missing: a loop of links and a name
// longer than the system takes exist as far as the check can tell, so that
// opening them gives the system's own reason.
TEST(Files, OnlyAMissingNameIsMissing) {
  FolderDeTest dir;
  EXPECT_FALSE(FisierExista(dir.Nume("missing/a.xml")));
  // 300 characters is longer than most file systems allow for one name; that error is not
  // "missing", so the answer is true.
  EXPECT_TRUE(FisierExista(dir.Nume(std::string(300, 'n') + ".xml")));
  std::error_code eroare;
  // A link pointing to itself makes stat fail with a loop; systems that cannot make links skip the
  // test.
  std::filesystem::create_symlink("loop.xml", dir.Cale() / "loop.xml", eroare);
  if (eroare) GTEST_SKIP() << "no symbolic links here";
  EXPECT_TRUE(FisierExista(dir.Nume("loop.xml")));
}

TEST(Files, EveryKindThatIsNotARegularFileHasItsReason) {
  // Altul reaches the generic text through the switch's default.
  for (const FelFisier fel : {FelFisier::Folder, FelFisier::Teava, FelFisier::Dispozitiv, FelFisier::Soclu,
                              FelFisier::Altul})
    EXPECT_TRUE(TextNuEsteFisierObisnuit(fel).ends_with(u"not a regular file"));
  EXPECT_EQ(TextNuEsteFisierObisnuit(FelFisier::Teava), u"it is a named pipe (FIFO), not a regular file");
}

}  // namespace
}  // namespace kavelo
