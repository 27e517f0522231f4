/*
 * Converts the C library's strerror text for the code to UTF-16.
 */
#include "platform/system_error.h"

#include <cstring>

#include "platform/utf.h"

namespace kavelo {

std::u16string TextEroareSistem(int cod) { return Utf16DinUtf8(std::strerror(cod)); }

}  // namespace kavelo
