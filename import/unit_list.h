// The units of a file as the first pass lists them: every child of the root
// with its position, its element name and its key, and the units that share
// its key. The list keeps a few numbers per unit and the texts end to end, so
// a file of millions of units costs little memory; a unit is handed out as a
// whole TFerXmlUnitate when asked for.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "import/text_index.h"

namespace kavelo {

struct TFerXmlUnitate {
  std::int32_t Ordin = 0;
  std::int32_t Linie = 0;
  std::int32_t Coloana = 0;
  std::u16string Nume;
  bool swUnitate = false;
  std::u16string Cheie;
  std::int32_t NrAparitii = 0;
  std::vector<std::int32_t> AlteAparitii;
};

class TFerXmlUnitati {
 public:
  // Appends a unit (its count and other occurrences are set by NumaraChei).
  void Adauga(const TFerXmlUnitate& u);
  // Counts the units (swUnitate) of each key and notes, for every unit of a
  // repeated key, up to ten others of that key in file order.
  void NumaraChei();

  TFerXmlUnitate operator[](size_t index) const;
  size_t size() const { return FUnitati.size(); }
  bool empty() const { return FUnitati.empty(); }
  std::u16string_view Cheie(size_t index) const;
  // True when the unit at index is an element of this name at this position.
  bool AcelasiElement(size_t index, std::u16string_view nume, std::int32_t linie, std::int32_t coloana) const;

  class iterator {
   public:
    iterator(const TFerXmlUnitati& lista, size_t index) : FLista(&lista), FIndex(index) {}
    TFerXmlUnitate operator*() const { return (*FLista)[FIndex]; }
    iterator& operator++() {
      ++FIndex;
      return *this;
    }
    bool operator!=(const iterator& alt) const { return FIndex != alt.FIndex; }

   private:
    const TFerXmlUnitati* FLista;
    size_t FIndex;
  };
  iterator begin() const { return iterator(*this, 0); }
  iterator end() const { return iterator(*this, size()); }

 private:
  static constexpr std::uint32_t kFaraText = 0xFFFFFFFF;
  static constexpr size_t kPozitiiPastrate = 11;  // of a repeated key: enough for ten others of any unit
  struct TUnitateCompacta {
    std::int32_t Ordin = 0;
    std::int32_t Linie = 0;
    std::int32_t Coloana = 0;
    std::uint32_t Nume = kFaraText;   // text numbers
    std::uint32_t Cheie = kFaraText;
    std::int32_t NrAparitii = 0;
    std::int32_t Grup = -1;  // of a repeated key: its entry in FGrupuri
    bool swUnitate = false;
  };
  std::deque<TUnitateCompacta> FUnitati;
  TTexteBloc FTexte;
  // Per repeated key, the first kPozitiiPastrate indexes of its units.
  std::vector<std::vector<std::int32_t>> FGrupuri;
};

}  // namespace kavelo
