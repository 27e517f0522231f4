// A handle of the system (a descriptor, a file or console handle) as the
// portable code carries it: an integer wide enough for any of them, whose
// meaning only the system's side of the platform layer knows.
#pragma once

#include <cstdint>

namespace kavelo {

using ManerSistem = std::intptr_t;

}  // namespace kavelo
