/*
 * A memory stream's read loop and its second reader, FluxVedere, a string_view over the same bytes
 * from an offset on, with a position of its own; the view copies nothing, so it must not outlive
 * its MemoryInputStream.
 */
#include "platform/input_stream.h"

#include <algorithm>
#include <cstring>

namespace kavelo {

namespace {

// Bytes held by another stream, read from a position on.
class FluxVedere : public InputStream {
 public:
  // An offset past the end is clamped to the size: six bytes read from position 9 give an empty
  // view.
  FluxVedere(std::string_view date, std::uint64_t inceput)
      : FDate(date.substr(static_cast<size_t>(std::min<std::uint64_t>(inceput, date.size())))) {}
  size_t Read(char* buf, size_t n) override {
    // At the end k is 0, which callers take as the end of the stream.
    const size_t k = std::min(n, FDate.size() - FPoz);
    std::memcpy(buf, FDate.data() + FPoz, k);
    FPoz += k;
    return k;
  }
  void Rewind() override { FPoz = 0; }
  std::uint64_t Pozitie() const override { return FPoz; }
  std::uint64_t Marime() const override { return FDate.size(); }

 private:
  std::string_view FDate;
  size_t FPoz = 0;
};

}  // namespace

size_t MemoryInputStream::Read(char* buf, size_t n) {
  const size_t k = std::min(n, data_.size() - pos_);
  std::memcpy(buf, data_.data() + pos_, k);
  pos_ += k;
  return k;
}

std::unique_ptr<InputStream> MemoryInputStream::DeschideDeLa(std::uint64_t pozitie) const {
  return std::make_unique<FluxVedere>(data_, pozitie);
}

}  // namespace kavelo
