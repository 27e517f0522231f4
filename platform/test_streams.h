// For tests: a stream whose bytes change between two reads, as a file that
// another program rewrites while the checker reads it twice.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "platform/input_stream.h"

namespace kavelo {

class FluxSchimbator : public InputStream {
 public:
  // The first read (up to the second rewind) gives prima, every later one
  // aDoua. With swAmprentaNoua the stream's state (Amprenta) is another one
  // from the first rewind on, as if the writer wrote while the first read
  // went on; otherwise it never changes, whatever the bytes do.
  FluxSchimbator(std::string prima, std::string aDoua, bool swAmprentaNoua = false)
      : FPrima(std::move(prima)), FADoua(std::move(aDoua)), swAmprentaNoua(swAmprentaNoua) {}

  size_t Read(char* buf, size_t n) override {
    const std::string& t = Text();
    const size_t k = std::min(n, t.size() - FPoz);
    std::memcpy(buf, t.data() + FPoz, k);
    FPoz += k;
    return k;
  }
  void Rewind() override {
    ++FCitiri;
    FPoz = 0;
  }
  std::uint64_t Pozitie() const override { return FPoz; }
  std::uint64_t Marime() const override { return Text().size(); }
  AmprentaFlux Amprenta() const override { return {0, swAmprentaNoua && FCitiri >= 1 ? 1 : 0}; }

 private:
  const std::string& Text() const { return FCitiri <= 1 ? FPrima : FADoua; }

  std::string FPrima, FADoua;
  bool swAmprentaNoua;
  int FCitiri = 0;
  size_t FPoz = 0;
};

}  // namespace kavelo
