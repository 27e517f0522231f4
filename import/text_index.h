// Texts kept for every unit of a file, in little memory: the texts end to end
// in large blocks (no allocation and no string object per text), each known
// by its number, and an index that finds a text's number by a hash table of
// numbers (no node per text).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kavelo {

class TTexteBloc {
 public:
  // Keeps a copy of the text; returns its number (0, 1, 2, ... in order).
  std::uint32_t Adauga(std::u16string_view text);
  std::u16string_view operator[](std::uint32_t numar) const {
    const TLoc& l = FLocuri[numar];
    return std::u16string_view(FBlocuri[l.Bloc]).substr(l.Pozitie, l.Lungime);
  }
  std::uint32_t Nr() const { return static_cast<std::uint32_t>(FLocuri.size()); }

 private:
  static constexpr size_t kMarimeBloc = 32768;  // characters
  struct TLoc {
    std::uint32_t Bloc = 0;
    std::uint32_t Pozitie = 0;
    std::uint32_t Lungime = 0;
  };
  std::vector<std::u16string> FBlocuri;  // each filled up to its reserved size, never moved
  std::deque<TLoc> FLocuri;              // a deque grows without copying what it holds
};

class TIndexTexte {
 public:
  // The number of the text, or -1.
  std::int32_t Cauta(std::u16string_view text) const;
  // The number of the text, which is added when absent (nou says so).
  std::int32_t Insereaza(std::u16string_view text, bool& nou);
  std::u16string_view Text(std::int32_t numar) const { return FTexte[static_cast<std::uint32_t>(numar)]; }
  std::int32_t Nr() const { return static_cast<std::int32_t>(FTexte.Nr()); }

 private:
  static std::uint64_t Dispersie(std::u16string_view text);
  // The slot of the text: the one holding it, or the empty one where it goes.
  size_t Slot(std::u16string_view text, std::uint64_t dispersie) const;
  void Creste();

  TTexteBloc FTexte;
  std::vector<std::uint32_t> FSloturi;  // 0 empty, else the text's number + 1
};

// The texts of an index found by a form of theirs (an upper-case form, say),
// which is computed when needed and not kept: each form is known by the
// first text that has it, and is ambiguous once a second text has it too.
class TIndexForme {
 public:
  using TForma = std::function<std::u16string(std::u16string_view)>;
  TIndexForme(const TIndexTexte& texte, TForma forma) : FTexte(texte), FForma(std::move(forma)) {}

  // The number of the first text with that form (-1 when there is none);
  // swAmbiguu tells whether other texts have it as well.
  std::int32_t Cauta(std::u16string_view forma, bool& swAmbiguu) const;
  // Adds the text of that number under its form; false when the form was
  // already there (it is then ambiguous, unless it is the same text).
  bool Adauga(std::int32_t numar);

 private:
  // Eight bytes a slot: the top bit of the number says whether the form is
  // ambiguous.
  static constexpr std::uint32_t kAmbiguu = 0x80000000U;
  struct TSlot {
    std::uint32_t Numar = 0;  // 0 empty, else the first text's number + 1 (and kAmbiguu)
    std::uint32_t Dispersie = 0;
    std::uint32_t Text() const { return Numar & ~kAmbiguu; }
  };
  size_t Slot(std::u16string_view forma, std::uint32_t dispersie) const;
  void Creste();

  const TIndexTexte& FTexte;
  TForma FForma;
  std::vector<TSlot> FSloturi;
  size_t FNr = 0;
};

}  // namespace kavelo
