// The Windows C runtime opens its standard streams in text mode, which would
// turn every "\n" written into "\r\n" (and "\r\n" into "\r\r\n").
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "platform/binary_streams.h"

namespace kavelo {

void FluxuriStandardBinare() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace kavelo
