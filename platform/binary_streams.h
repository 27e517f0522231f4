// The C runtime's standard streams (stdin, stdout, stderr and the C++
// streams over them) for programs that read and write through them: their
// bytes pass unchanged, with no translation of line breaks.
#pragma once

namespace kavelo {

void FluxuriStandardBinare();

}  // namespace kavelo
