#include "platform/system_code_page.h"

#include <gtest/gtest.h>

namespace kavelo {
namespace {

// Every single-byte code page of the systems the checker runs on (the ANSI
// code pages of Windows, Windows-1250 elsewhere) holds ASCII and the euro
// sign, and none holds an ideograph or half of a surrogate pair.
TEST(SystemCodePage, HoldsWhatEverySingleByteCodePageHolds) {
  EXPECT_TRUE(CodPaginaSistemTine(u'A'));
  EXPECT_TRUE(CodPaginaSistemTine(u'\u20AC'));
  EXPECT_FALSE(CodPaginaSistemTine(u'\u4E00'));
  EXPECT_FALSE(CodPaginaSistemTine(static_cast<char16_t>(0xD83D)));
  EXPECT_FALSE(CodPaginaSistemTine(u'\uFF21'));  // a full-width A comes back as A
}

}  // namespace
}  // namespace kavelo
