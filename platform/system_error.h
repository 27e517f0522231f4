// The system's own text for an error code of the system.
#pragma once

#include <string>

namespace kavelo {

// The system's message for the error code, as the system words it.
std::u16string TextEroareSistem(int cod);

}  // namespace kavelo
