// For tests of the article catalog: two catalogs answer alike for each code
// (found or not, exactly or by the tolerant form, every field, the suggestion).
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "import/context.h"
#include "platform/utf.h"

namespace kavelo {

inline void ExpectCataloageLaFel(const TFerXmlCatalog& x, const TFerXmlCatalog& y,
                                 std::initializer_list<std::u16string> coduri) {
  EXPECT_EQ(x.NrArticole(), y.NrArticole());
  for (const std::u16string& cod : coduri) {
    SCOPED_TRACE(Utf8DinUtf16(cod));
    TFerXmlArticolCatalog a, b;
    bool ta = false, tb = false;
    EXPECT_EQ(x.Cauta(cod, a, ta), y.Cauta(cod, b, tb));
    EXPECT_EQ(ta, tb);
    EXPECT_EQ(a.Cod, b.Cod);
    EXPECT_EQ(a.Denumire, b.Denumire);
    EXPECT_EQ(a.Culoare, b.Culoare);
    EXPECT_EQ(a.TipArticol, b.TipArticol);
    EXPECT_EQ(a.Latura, b.Latura);
    EXPECT_EQ(a.Referinta, b.Referinta);
    EXPECT_EQ(a.Cote1, b.Cote1);
    EXPECT_EQ(a.Cote2, b.Cote2);
    EXPECT_EQ(a.Lungime, b.Lungime);
    EXPECT_EQ(a.swDiagrama, b.swDiagrama);
    EXPECT_EQ(x.Sugestie(cod), y.Sugestie(cod));
  }
}

}  // namespace kavelo
