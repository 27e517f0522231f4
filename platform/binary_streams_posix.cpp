// POSIX streams never translate line breaks.
#include "platform/binary_streams.h"

namespace kavelo {

void FluxuriStandardBinare() {}

}  // namespace kavelo
