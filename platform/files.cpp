// The text of paths: portable code, the same on every system, for both
// spellings of paths.
#include "platform/files.h"

#include <vector>

namespace kavelo {

namespace {

// On Windows both slashes separate; on Posix "\" is an ordinary character of a name.
bool EsteSeparator(char16_t c, StilCale stil) { return c == u'/' || (stil == StilCale::Windows && c == u'\\'); }

char16_t Separator(StilCale stil) { return stil == StilCale::Windows ? u'\\' : u'/'; }

// "C:" at the start of a Windows name.
bool AreUnitate(std::u16string_view nume) {
  if (nume.size() < 2 || nume[1] != u':') return false;
  const char16_t c = nume[0];
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool AceeasiUnitate(std::u16string_view a, std::u16string_view b) {
  // OR-ing with 0x20 makes the letters case-blind, so "c:" and "C:" name the same drive.
  return AreUnitate(a) && AreUnitate(b) && (a[0] | 0x20) == (b[0] | 0x20);
}

// The end of the root of a complete Windows name: after "C:", or after
// "\\server\share" (or "\\server" alone).
size_t SfarsitRadacina(std::u16string_view nume) {
  if (AreUnitate(nume)) return 2;
  // A share root: for "\\srv\share\a", i walks from 2 to the "\" at 5, steps past it to 6, then
  // stops at 11, giving "\\srv\share".
  if (nume.size() < 2 || !EsteSeparator(nume[0], StilCale::Windows) || !EsteSeparator(nume[1], StilCale::Windows))
    return 0;
  size_t i = 2;
  for (int parte = 0; parte < 2; ++parte) {
    while (i < nume.size() && !EsteSeparator(nume[i], StilCale::Windows)) ++i;
    // Only the separator between server and share is skipped; the one after the share begins the
    // rest.
    if (parte == 0 && i < nume.size()) ++i;
  }
  return i;
}

// The root followed by the segments of the rest, "." and ".." resolved (never
// above the root), empty segments dropped.
std::u16string Pliaza(std::u16string_view radacina, std::u16string_view rest, StilCale stil) {
  std::vector<std::u16string_view> segmente;
  size_t i = 0;
  // The bound is <= so the last segment is taken even without a trailing separator.
  while (i <= rest.size()) {
    size_t j = i;
    while (j < rest.size() && !EsteSeparator(rest[j], stil)) ++j;
    const std::u16string_view s = rest.substr(i, j - i);
    if (s == u"..") {
      // ".." at the root is dropped, so "/.." gives "/".
      if (!segmente.empty()) segmente.pop_back();
    } else if (!s.empty() && s != u".") {
      segmente.push_back(s);
    }
    i = j + 1;
  }
  std::u16string rezultat(radacina);
  for (const auto& s : segmente) {
    rezultat += Separator(stil);
    rezultat += s;
  }
  // With no segments the root still gets its separator: "C:" becomes "C:\", and Posix "" becomes
  // "/".
  if (segmente.empty()) rezultat += Separator(stil);
  return rezultat;
}

std::u16string AbsolutaWindows(const std::u16string& nume, const std::u16string& folder) {
  constexpr StilCale w = StilCale::Windows;
  std::u16string cale;
  if (CaleCompletaInSine(nume, w)) {
    cale = nume;
  } else if (AreUnitate(nume)) {  // "C:x": relative to the current folder of that drive
    cale = AceeasiUnitate(nume, folder) ? folder + u'\\' + nume.substr(2) : nume.substr(0, 2) + u'\\' + nume.substr(2);
  } else if (!nume.empty() && EsteSeparator(nume[0], w)) {  // "\x": on the current drive
    cale = folder.substr(0, SfarsitRadacina(folder)) + nume;
  } else {
    cale = folder + u'\\' + nume;
  }
  const size_t radacina = SfarsitRadacina(cale);
  // Only the root's slashes are turned here; Pliaza rebuilds the rest with "\" between segments.
  std::u16string textRadacina = cale.substr(0, radacina);
  for (auto& c : textRadacina)
    if (c == u'/') c = u'\\';
  return Pliaza(textRadacina, std::u16string_view(cale).substr(radacina), w);
}

}  // namespace

bool CaleCompletaInSine(const std::u16string& nume, StilCale stil) {
  if (stil == StilCale::Posix) return !nume.empty() && nume[0] == u'/';
  // A drive needs a separator after it ("C:" alone or "C:a" is not complete); a share needs two
  // separators and then a non-separator, which rejects "\\\x".
  if (AreUnitate(nume)) return nume.size() > 2 && EsteSeparator(nume[2], stil);
  return nume.size() > 2 && EsteSeparator(nume[0], stil) && EsteSeparator(nume[1], stil) &&
         !EsteSeparator(nume[2], stil);
}

std::u16string CaleAbsolutaDin(const std::u16string& nume, const std::u16string& folder, StilCale stil) {
  if (stil == StilCale::Windows) return AbsolutaWindows(nume, folder);
  // Posix has no drives, and Pliaza with an empty root makes every result start with "/".
  const std::u16string cale = CaleCompletaInSine(nume, stil) ? nume : folder + u'/' + nume;
  return Pliaza(u"", cale, stil);
}

std::optional<std::u16string> CaleAbsoluta(const std::u16string& nume) {
  const StilCale stil = StilCaleSistem();
  // A complete name never needs the current folder, so it resolves even when FolderCurent fails.
  if (CaleCompletaInSine(nume, stil)) return CaleAbsolutaDin(nume, std::u16string(), stil);
  const std::optional<std::u16string> folder = FolderCurent();
  if (!folder) return std::nullopt;
  return CaleAbsolutaDin(nume, *folder, stil);
}

std::u16string TextNuEsteFisierObisnuit(FelFisier fel) {
  switch (fel) {
    case FelFisier::Teava:
      return u"it is a named pipe (FIFO), not a regular file";
    case FelFisier::Dispozitiv:
      return u"it is a device, not a regular file";
    case FelFisier::Soclu:
      return u"it is a socket, not a regular file";
    case FelFisier::Folder:
      return u"it is a folder, not a regular file";
    // Obisnuit and Altul both get the generic text.
    default:
      break;
  }
  return u"it is not a regular file";
}

std::u16string NumeFaraFolder(const std::u16string& nume, StilCale stil) {
  // On Windows a drive prefix is never part of the name: "C:a" gives "a".
  size_t inceput = stil == StilCale::Windows && AreUnitate(nume) ? 2 : 0;
  for (size_t i = nume.size(); i > inceput; --i)
    if (EsteSeparator(nume[i - 1], stil)) {
      inceput = i;
      break;
    }
  // A trailing separator leaves an empty name: "/x//y/./z/" gives "".
  return nume.substr(inceput);
}

}  // namespace kavelo
