#include "platform/input_stream.h"

#include <algorithm>
#include <cstring>

namespace kavelo {

size_t MemoryInputStream::Read(char* buf, size_t n) {
  const size_t k = std::min(n, data_.size() - pos_);
  std::memcpy(buf, data_.data() + pos_, k);
  pos_ += k;
  return k;
}

}  // namespace kavelo
