// The file system as the program sees it: UTF-16 names, the tests a check
// makes on its files, and the text of paths. The text of paths is portable
// code for both spellings of paths; the rest asks the system.
#pragma once

#include <optional>
#include <string>

namespace kavelo {

// How paths are spelled: "/" alone, or "\" and "/" with drive letters and
// network shares.
enum class StilCale { Posix, Windows };

// The spelling of the system the program runs on.
StilCale StilCaleSistem();

// True when the name is an existing file (links followed; a folder is not a file).
bool FisierExista(const std::u16string& nume);

// True when both names open the same file, however each is spelled (through
// a link too); false when either is empty or cannot be reached.
bool AcelasiFisier(const std::u16string& a, const std::u16string& b);

// The current folder; nothing when it cannot be read.
std::optional<std::u16string> FolderCurent();

// The absolute form of a name relative to the current folder, with "." and
// ".." segments and repeated separators resolved (links are not followed);
// Windows names come out with "\" separators. Nothing when the current folder
// is needed and cannot be read.
std::optional<std::u16string> CaleAbsoluta(const std::u16string& nume);

// True when the name is complete without a current folder: "/x" for Posix;
// "C:\x" or "\\server\share" for Windows.
bool CaleCompletaInSine(const std::u16string& nume, StilCale stil);

// The absolute form of a name relative to the folder (itself absolute), by the
// text alone. Windows names come out with "\" separators.
std::u16string CaleAbsolutaDin(const std::u16string& nume, const std::u16string& folder, StilCale stil);

// The name without its folder part.
std::u16string NumeFaraFolder(const std::u16string& nume, StilCale stil = StilCaleSistem());

}  // namespace kavelo
