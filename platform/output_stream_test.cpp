#include "platform/output_stream.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/exception.h"
#include "platform/files.h"
#include "platform/test_files.h"

namespace kavelo {
namespace {

// The same expectations on every system.

TEST(FileOutputStream, CreatesOrEmptiesTheFile) {
  FolderDeTest dir;
  {
    FileOutputStream nou(dir.Nume("r.txt"));
    nou.Write("first text");
  }
  EXPECT_EQ(dir.Citeste("r.txt"), "first text");
  {
    FileOutputStream vechi(dir.Nume("r.txt"));
    EXPECT_EQ(dir.Citeste("r.txt"), "");  // emptied on opening, before any write
    vechi.Write("two");
    vechi.Write("");
    vechi.Write(std::string(100000, 'x'));
  }
  EXPECT_EQ(dir.Citeste("r.txt"), "two" + std::string(100000, 'x'));
}

TEST(FileOutputStream, AFileThatCannotBeCreatedRaisesTheSystemsMessage) {
  FolderDeTest dir;
  for (const char* nume : {"no/r.txt", "."}) {
    try {
      FileOutputStream out(dir.Nume(nume));
      FAIL() << nume << " was created";
    } catch (const Exceptie& e) {
      EXPECT_FALSE(e.Mesaj().empty());
    }
  }
}

// A device that takes no byte: a write that cannot finish raises the
// system's message rather than losing the rest.
TEST(FileOutputStream, AShortWriteRaises) {
  if (!FisierExista(u"/dev/full")) GTEST_SKIP() << "no device that is always full";
  FileOutputStream plin(u"/dev/full");
  try {
    plin.Write("text");
    FAIL() << "a write to a full device succeeded";
  } catch (const Exceptie& e) {
    EXPECT_FALSE(e.Mesaj().empty());
  }
}

// The end of the writing closes the file; the stream writes nothing after it.
TEST(FileOutputStream, ClosingEndsTheWriting) {
  FolderDeTest dir;
  FileOutputStream out(dir.Nume("r.txt"));
  out.Write("text");
  out.Inchide();
  EXPECT_EQ(dir.Citeste("r.txt"), "text");
  out.Inchide();  // once is enough
  EXPECT_THROW(out.Write("more"), Exceptie);
}

// A device takes the report as it is (a null device swallows it).
TEST(FileOutputStream, ADeviceIsWritten) {
  if (!std::filesystem::exists("/dev/null")) GTEST_SKIP() << "no null device";
  FileOutputStream nul(u"/dev/null");
  nul.Write("text");
  nul.Inchide();
}

TEST(MemoryOutputStream, KeepsEveryByte) {
  MemoryOutputStream m;
  m.Write(std::string_view("a\0b", 3));
  m.Write("c");
  EXPECT_EQ(m.Data(), std::string("a\0bc", 4));
}

}  // namespace
}  // namespace kavelo
