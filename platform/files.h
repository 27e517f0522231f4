// The file system as the program sees it: UTF-16 names, the tests a check
// makes on its files, and the text of paths. The text of paths is portable
// code for both spellings of paths; the rest asks the system.
#pragma once

#include <optional>
#include <string>

#include "platform/system_handle.h"

namespace kavelo {

// How paths are spelled: "/" alone, or "\" and "/" with drive letters and
// network shares.
enum class StilCale { Posix, Windows };

// The spelling of the system the program runs on.
StilCale StilCaleSistem();

// False when the name, or a folder on its way, does not exist (links
// followed), when it is a folder, or when it is empty. True otherwise: also
// when the system cannot answer for another reason (a loop of links, a name
// too long, a folder that may not be searched), so that opening the file then
// gives the system's own reason.
bool FisierExista(const std::u16string& nume);

// What an open handle leads to.
enum class FelFisier { Obisnuit, Folder, Teava, Dispozitiv, Soclu, Altul };

// What the open handle leads to; throws Exceptie with the system's message
// when the system cannot tell.
FelFisier FelManer(ManerSistem maner);

// Why a handle that is not a regular file is refused as a file to read or to
// write, in the same words on every system.
std::u16string TextNuEsteFisierObisnuit(FelFisier fel);

// True when both names open the same file, however each is spelled (through
// a link too); false when either is empty or cannot be reached.
bool AcelasiFisier(const std::u16string& a, const std::u16string& b);

// The current folder; nothing when it cannot be read.
std::optional<std::u16string> FolderCurent();

// The absolute form of a name relative to the current folder, with "." and
// ".." segments and repeated separators resolved by the text alone (links are
// not followed). Nothing when the current folder is needed and cannot be read.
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
