/*
 * Stores texts end to end in reserved blocks and finds them through open-addressing hash tables
 * with linear probing over a power-of-two number of slots. TIndexTexte maps a text to its number,
 * storing number + 1 so that 0 marks an empty slot. TIndexForme maps a form to the first text
 * number that has it. It computes forms from the TIndexTexte when comparing and keeps each slot's
 * hash. Both tables double before they would pass half full.
 */
#include "import/text_index.h"

#include <algorithm>
#include <functional>

namespace kavelo {

std::uint32_t TTexteBloc::Adauga(std::u16string_view text) {
  // A text starts a new block when it would pass the last block's reserved capacity, so appending
  // never reallocates a block. A text longer than kMarimeBloc gets a block of its own length.
  if (FBlocuri.empty() || FBlocuri.back().size() + text.size() > FBlocuri.back().capacity()) {
    FBlocuri.emplace_back();
    FBlocuri.back().reserve(std::max(kMarimeBloc, text.size()));
  }
  std::u16string& bloc = FBlocuri.back();
  FLocuri.push_back({static_cast<std::uint32_t>(FBlocuri.size() - 1), static_cast<std::uint32_t>(bloc.size()),
                     static_cast<std::uint32_t>(text.size())});
  bloc.append(text);
  return static_cast<std::uint32_t>(FLocuri.size() - 1);
}

std::uint64_t TIndexTexte::Dispersie(std::u16string_view text) { return std::hash<std::u16string_view>()(text); }

size_t TIndexTexte::Slot(std::u16string_view text, std::uint64_t dispersie) const {
  const size_t masca = FSloturi.size() - 1;
  // The loop always ends because the table is never more than half full. The mask works only
  // because the size is a power of two.
  for (size_t i = dispersie & masca;; i = (i + 1) & masca) {
    const std::uint32_t s = FSloturi[i];
    if (s == 0 || FTexte[s - 1] == text) return i;
  }
}

void TIndexTexte::Creste() {
  // The table starts at 16 slots and then doubles. For example, the ninth insert sees (8 + 1) * 2
  // = 18 > 16 and grows to 32.
  std::vector<std::uint32_t> vechi(FSloturi.empty() ? 16 : FSloturi.size() * 2, 0);
  vechi.swap(FSloturi);
  for (const std::uint32_t s : vechi)
    if (s != 0) {
      const std::u16string_view text = FTexte[s - 1];
      FSloturi[Slot(text, Dispersie(text))] = s;
    }
}

std::int32_t TIndexTexte::Cauta(std::u16string_view text) const {
  if (FSloturi.empty()) return -1;
  const std::uint32_t s = FSloturi[Slot(text, Dispersie(text))];
  return static_cast<std::int32_t>(s) - 1;
}

std::int32_t TIndexTexte::Insereaza(std::u16string_view text, bool& nou) {
  // Growing happens before the insert, so afterwards at most half the slots are used. The first
  // insert also creates the table here.
  if ((static_cast<size_t>(FTexte.Nr()) + 1) * 2 > FSloturi.size()) Creste();
  const size_t i = Slot(text, Dispersie(text));
  nou = FSloturi[i] == 0;
  if (nou) FSloturi[i] = FTexte.Adauga(text) + 1;
  return static_cast<std::int32_t>(FSloturi[i]) - 1;
}

size_t TIndexForme::Slot(std::u16string_view forma, std::uint32_t dispersie) const {
  const size_t masca = FSloturi.size() - 1;
  for (size_t i = dispersie & masca;; i = (i + 1) & masca) {
    const TSlot& s = FSloturi[i];
    // The stored hash is checked first, so the form is computed only for slots whose hash matches.
    if (s.Numar == 0 || (s.Dispersie == dispersie && FForma(FTexte.Text(static_cast<std::int32_t>(s.Text() - 1))) == forma))
      return i;
  }
}

void TIndexForme::Creste() {
  std::vector<TSlot> vechi(FSloturi.empty() ? 16 : FSloturi.size() * 2);
  vechi.swap(FSloturi);
  const size_t masca = FSloturi.size() - 1;
  for (const TSlot& s : vechi)
    if (s.Numar != 0) {
      // Slots are moved by their stored hash without computing forms or comparing them, since each
      // slot already holds a distinct form.
      size_t i = s.Dispersie & masca;
      while (FSloturi[i].Numar != 0) i = (i + 1) & masca;
      FSloturi[i] = s;
    }
}

std::int32_t TIndexForme::Cauta(std::u16string_view forma, bool& swAmbiguu) const {
  swAmbiguu = false;
  if (FSloturi.empty()) return -1;
  // The hash is cut to 32 bits exactly as in Adauga, so a lookup probes the same slots.
  const TSlot& s = FSloturi[Slot(forma, static_cast<std::uint32_t>(std::hash<std::u16string_view>()(forma)))];
  swAmbiguu = (s.Numar & kAmbiguu) != 0;
  return static_cast<std::int32_t>(s.Text()) - 1;
}

bool TIndexForme::Adauga(std::int32_t numar) {
  if ((FNr + 1) * 2 > FSloturi.size()) Creste();
  const std::u16string forma = FForma(FTexte.Text(numar));
  const auto dispersie = static_cast<std::uint32_t>(std::hash<std::u16string_view>()(forma));
  TSlot& s = FSloturi[Slot(forma, dispersie)];
  if (s.Numar == 0) {
    s = {static_cast<std::uint32_t>(numar + 1), dispersie};
    ++FNr;
    return true;
  }
  // Adding the same number again changes nothing. A different text with the same form sets the top
  // bit and keeps the first number.
  if (s.Text() != static_cast<std::uint32_t>(numar + 1)) s.Numar |= kAmbiguu;
  return false;
}

}  // namespace kavelo
