// The system's single-byte code page: the one in which text fields that are
// not Unicode keep their characters.
#pragma once

namespace kavelo {

// True when the character, converted to the system's single-byte code page
// and back, comes back unchanged.
bool CodPaginaSistemTine(char16_t c);

}  // namespace kavelo
