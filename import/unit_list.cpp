/*
 * Keeps units as compact records whose names and keys are numbers into one TTexteBloc, and
 * rebuilds a full TFerXmlUnitate on each access. Adauga only appends. NumaraChei must run after
 * the last Adauga, because it replaces each count from the keys and builds the groups that
 * operator[] reads.
 */
#include "import/unit_list.h"

#include <functional>

namespace kavelo {

void TFerXmlUnitati::Adauga(const TFerXmlUnitate& u) {
  TUnitateCompacta c;
  c.Ordin = u.Ordin;
  c.Linie = u.Linie;
  c.Coloana = u.Coloana;
  // Siblings mostly share their element name: it is kept once for a run of them.
  if (!FUnitati.empty() && FUnitati.back().Nume != kFaraText && FTexte[FUnitati.back().Nume] == u.Nume)
    c.Nume = FUnitati.back().Nume;
  else
    c.Nume = FTexte.Adauga(u.Nume);
  c.swUnitate = u.swUnitate;
  // Units that are not swUnitate keep Cheie as kFaraText, which Cheie() returns as an empty view.
  if (u.swUnitate) c.Cheie = FTexte.Adauga(u.Cheie);
  c.NrAparitii = u.NrAparitii;
  FUnitati.push_back(c);
}

std::u16string_view TFerXmlUnitati::Cheie(size_t index) const {
  const std::uint32_t t = FUnitati[index].Cheie;
  return t == kFaraText ? std::u16string_view() : FTexte[t];
}

bool TFerXmlUnitati::AcelasiElement(size_t index, std::u16string_view nume, std::int32_t linie,
                                    std::int32_t coloana) const {
  const TUnitateCompacta& c = FUnitati[index];
  return c.Linie == linie && c.Coloana == coloana && (c.Nume == kFaraText ? nume.empty() : FTexte[c.Nume] == nume);
}

void TFerXmlUnitati::NumaraChei() {
  FGrupuri.clear();
  size_t sloturi = 16;
  while (sloturi < FUnitati.size() * 2) sloturi *= 2;
  // A hash table of the first unit of each key (index + 1); per unit, the
  // first unit of its key, where that key's count grows.
  std::vector<std::uint32_t> tabel(sloturi, 0);
  std::vector<std::uint32_t> prima(FUnitati.size(), 0);
  const size_t masca = sloturi - 1;
  for (size_t i = 0; i < FUnitati.size(); ++i) {
    TUnitateCompacta& u = FUnitati[i];
    // Groups are reset so that running NumaraChei again leaves no stale group behind.
    u.Grup = -1;
    if (!u.swUnitate) {
      u.NrAparitii = 0;
      continue;
    }
    const std::u16string_view cheie = Cheie(i);
    for (size_t s = std::hash<std::u16string_view>()(cheie) & masca;; s = (s + 1) & masca) {
      if (tabel[s] == 0) {
        tabel[s] = static_cast<std::uint32_t>(i + 1);
        prima[i] = static_cast<std::uint32_t>(i);
        u.NrAparitii = 1;
        break;
      }
      // The table holds only the first unit of each key, and that unit's count grows with every
      // later match.
      if (Cheie(tabel[s] - 1) == cheie) {
        prima[i] = tabel[s] - 1;
        ++FUnitati[tabel[s] - 1].NrAparitii;
        break;
      }
    }
  }
  // Frees the hash table before the second pass allocates groups.
  std::vector<std::uint32_t>().swap(tabel);
  for (size_t i = 0; i < FUnitati.size(); ++i) {
    TUnitateCompacta& u = FUnitati[i];
    if (!u.swUnitate) continue;
    const TUnitateCompacta& p = FUnitati[prima[i]];
    // Every unit takes the final count from the first unit of its key. For example, a key in units
    // 2, 5 and 9 gives all three a count of 3. Unit 2 opens the group, and units 5 and 9 join it.
    u.NrAparitii = p.NrAparitii;
    if (u.NrAparitii < 2) continue;
    if (prima[i] == i) {
      u.Grup = static_cast<std::int32_t>(FGrupuri.size());
      FGrupuri.emplace_back();
    } else {
      u.Grup = p.Grup;
    }
    std::vector<std::int32_t>& pozitii = FGrupuri[static_cast<size_t>(u.Grup)];
    // Eleven indexes are kept so that a unit among them still has ten others after it skips
    // itself.
    if (pozitii.size() < kPozitiiPastrate) pozitii.push_back(static_cast<std::int32_t>(i));
  }
}

TFerXmlUnitate TFerXmlUnitati::operator[](size_t index) const {
  const TUnitateCompacta& c = FUnitati[index];
  TFerXmlUnitate u;
  u.Ordin = c.Ordin;
  u.Linie = c.Linie;
  u.Coloana = c.Coloana;
  if (c.Nume != kFaraText) u.Nume = FTexte[c.Nume];
  u.swUnitate = c.swUnitate;
  u.Cheie = Cheie(index);
  u.NrAparitii = c.NrAparitii;
  if (c.Grup >= 0)
    for (const std::int32_t p : FGrupuri[static_cast<size_t>(c.Grup)])
      if (p != static_cast<std::int32_t>(index) && u.AlteAparitii.size() < 10) u.AlteAparitii.push_back(p);
  return u;
}

}  // namespace kavelo
