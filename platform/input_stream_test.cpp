#include "platform/input_stream.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/exception.h"
#include "platform/files.h"
#include "platform/test_files.h"

namespace kavelo {
namespace {

// The same expectations on every system.

std::string CitesteTot(InputStream& in, size_t bucata) {
  std::string tot, buf(bucata, '\0');
  while (const size_t n = in.Read(buf.data(), buf.size())) tot.append(buf.data(), n);
  return tot;
}

TEST(FileInputStream, ReadsInPiecesAndRewinds) {
  FolderDeTest dir;
  const std::string continut = "<Base>\r\n\xC8\x99</Base>";
  FileInputStream in(dir.Scrie("a.xml", continut));
  EXPECT_EQ(in.Marime(), continut.size());
  EXPECT_EQ(CitesteTot(in, 3), continut);
  EXPECT_EQ(in.Pozitie(), continut.size());
  char c;
  EXPECT_EQ(in.Read(&c, 1), 0u);  // the end stays the end
  in.Rewind();
  EXPECT_EQ(in.Pozitie(), 0u);
  EXPECT_EQ(CitesteTot(in, 4096), continut);
}

TEST(FileInputStream, AnEmptyFileEndsAtOnce) {
  FolderDeTest dir;
  FileInputStream in(dir.Scrie("gol.xml", ""));
  EXPECT_EQ(in.Marime(), 0u);
  EXPECT_EQ(CitesteTot(in, 16), "");
}

// A file that cannot be read is an exception with the system's own message.
TEST(FileInputStream, UnreadableFilesRaiseTheSystemsMessage) {
  FolderDeTest dir;
  try {
    FileInputStream in(dir.Nume("missing.xml"));
    FAIL() << "a missing file opened";
  } catch (const Exceptie& e) {
    EXPECT_FALSE(e.Mesaj().empty());
  }
  std::filesystem::create_directory(dir.Cale() / "d.xml");
  try {
    FileInputStream in(dir.Nume("d.xml"));  // some systems open a folder, none reads it
    CitesteTot(in, 16);
    FAIL() << "a folder was read";
  } catch (const Exceptie& e) {
    EXPECT_FALSE(e.Mesaj().empty());
  }
}

// A loop of links and a name too long are opened and fail with the
// system's message; a device is refused without reading it.
TEST(FileInputStream, WhatIsNotARegularFileIsRefused) {
  FolderDeTest dir;
  for (const std::string& nume : {std::string(300, 'n') + ".xml", std::string("loop.xml")}) {
    if (nume == "loop.xml") {
      std::error_code eroare;
      std::filesystem::create_symlink("loop.xml", dir.Cale() / "loop.xml", eroare);
      if (eroare) continue;
    }
    try {
      FileInputStream in(dir.Nume(nume));
      FAIL() << nume << " was opened";
    } catch (const Exceptie& e) {
      EXPECT_FALSE(e.Mesaj().empty());
    }
  }
  if (!std::filesystem::exists("/dev/zero")) GTEST_SKIP() << "no device that never ends";
  try {
    FileInputStream in(u"/dev/zero");
    FAIL() << "a device was opened";
  } catch (const Exceptie& e) {
    EXPECT_EQ(e.Mesaj(), TextNuEsteFisierObisnuit(FelFisier::Dispozitiv));
  }
}

// The state of a file moves on when it is written again.
TEST(FileInputStream, TheStateChangesWithTheFile) {
  FolderDeTest dir;
  FileInputStream in(dir.Scrie("a.xml", "<Base/>"));
  const AmprentaFlux inainte = in.Amprenta();
  EXPECT_EQ(inainte.Marime, 7u);
  EXPECT_EQ(in.Amprenta(), inainte);
  dir.Scrie("a.xml", "<Base></Base>");
  EXPECT_NE(in.Amprenta(), inainte);
}

TEST(MemoryInputStream, ReadsAndRewinds) {
  MemoryInputStream in("abcdef");
  EXPECT_EQ(in.Marime(), 6u);
  EXPECT_EQ(CitesteTot(in, 4), "abcdef");
  in.Rewind();
  EXPECT_EQ(CitesteTot(in, 1), "abcdef");
}

}  // namespace
}  // namespace kavelo
