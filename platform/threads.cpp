#include "platform/threads.h"

#include <thread>

namespace kavelo {

bool FireDisponibile() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return false;
#else
  // 0 when the system does not say.
  return std::thread::hardware_concurrency() != 1;
#endif
}

}  // namespace kavelo
