// Whether this build runs work on threads of its own. The WebAssembly module
// runs alone on the page's worker and has none; elsewhere a second thread is
// worth starting when the machine has more than one processor.
#pragma once

namespace kavelo {

bool FireDisponibile();

}  // namespace kavelo
