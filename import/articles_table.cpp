/*
 * Builds the tool's own in-memory tables from the format's columns. DefinesteCampuri walks each
 * given element's columns, keeps those that have a Romanian name, are not retired, and are in the
 * XSD (ignored columns are kept even when outside it), maps the column type to a field type and
 * size, and adds one field per kept column in that order. TabelArticole and TabelSeturi call it
 * with fixed element lists.
 */
#include "import/articles_table.h"

#include "platform/ascii.h"

namespace kavelo {

void DefinesteCampuri(TTabelMemorie& tabel, const std::vector<TFerXmlElement>& elemente, const TFiltruCamp& filtru) {
  for (const TFerXmlElement e : elemente)
    for (const TFerXmlColoana& c : ColoaneElement(e)) {
      // Skipped columns get no field at all, so a filter is never asked about them.
      if (c.NumeRO.empty() || c.swRetras || (!c.swInXSD && c.Tip != fxtIgnorat)) continue;
      TTipCamp tip = ftWideString;
      int marime = 0;
      switch (c.Tip) {
        case fxtCheie:
        case fxtIdentitate:
        case fxtDescriere:
        case fxtListaIntregi:
        case fxtEnum:
          tip = ftWideString;
          marime = c.LungimeCanonica;
          break;
        case fxtMemo:
        case fxtListaCoduri:
        case fxtListaNumere: tip = ftWideMemo; break;
        case fxtIntreg: tip = ftInteger; break;
        case fxtReal: tip = ftFloat; break;
        case fxtBifa:
          tip = ftString;
          marime = 1;
          break;
        case fxtImbricat: tip = ftBlob; break;
        // Ignored columns still get a field: DataModifPret, matched without regard to case,
        // becomes a date-time and every other ignored column an integer.
        case fxtIgnorat: tip = EgalFaraCaz(c.NumeRO, u"DataModifPret") ? ftDateTime : ftInteger; break;
      }
      // The filter sees the type and size chosen above and may overwrite them through its
      // references before the field is added.
      if (filtru && !filtru(c, tip, marime)) continue;
      tabel.AdaugaCamp(c.NumeRO, tip, marime);
    }
}

std::unique_ptr<TTabelMemorie> TabelArticole() {
  auto tabel = std::make_unique<TTabelMemorie>();
  DefinesteCampuri(*tabel, {fxeArticol});
  tabel->IndexPrimarUnic(u"IndexPrimar", u"Cod_Mag");
  return tabel;
}

}  // namespace kavelo

namespace kavelo {

std::unique_ptr<TTabelMemorie> TabelSeturi() {
  auto tabel = std::make_unique<TTabelMemorie>();
  DefinesteCampuri(*tabel, {fxeSet, fxeRandSet});
  return tabel;
}

}  // namespace kavelo
