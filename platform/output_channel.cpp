/*
 * Implements the output channels. ScrieLinie adds CR LF and passes the line to the virtual Scrie.
 * The UTF-8 channel buffers UTF-16 and converts it on flush, and the tee forwards each call to its
 * members. The console channel writes the buffer in pieces that keep surrogate pairs whole.
 * IesireStandard chooses the channel from the kind of standard handle.
 */
#include "platform/output_channel.h"

#include <algorithm>

#include "platform/utf.h"

namespace kavelo {

void TXmlCheckIesire::ScrieLinie(std::u16string_view text) {
  std::u16string linie;
  linie.reserve(text.size() + 2);
  linie.append(text);
  linie.append(u"\r\n");
  Scrie(linie);
}

TXmlCheckIesireUtf8::TXmlCheckIesireUtf8(OutputStream* stream, bool bom, bool detine)
    : FStream(stream), swDetine(detine) {
  FTampon.reserve(33792);
  // The mark goes straight to the stream, ahead of any buffered text.
  if (bom) FStream->Write("\xEF\xBB\xBF");
}

TXmlCheckIesireUtf8::~TXmlCheckIesireUtf8() {
  if (swDetine) delete FStream;
}

void TXmlCheckIesireUtf8::Scrie(std::u16string_view text) {
  FTampon.append(text);
  // The check comes after appending, so one large text is written in a single flush.
  if (FTampon.size() > 32767) Goleste();
}

void TXmlCheckIesireUtf8::Goleste() {
  if (FTampon.empty()) return;
  FOcteti.clear();
  AdaugaUtf8(FOcteti, FTampon);
  // The buffer is emptied before Write, so if Write throws, that text is gone.
  FTampon.clear();
  FStream->Write(FOcteti);
}

TXmlCheckIesireMultipla::TXmlCheckIesireMultipla(const std::vector<TXmlCheckIesire*>& iesiri) {
  // Null entries are dropped, so a list made only of nulls leaves Goala true.
  for (auto* i : iesiri)
    if (i != nullptr) FIesiri.push_back(i);
}

void TXmlCheckIesireMultipla::Scrie(std::u16string_view text) {
  for (auto* i : FIesiri) i->Scrie(text);
}

void TXmlCheckIesireMultipla::Goleste() {
  for (auto* i : FIesiri) i->Goleste();
}

TIesireConsola::TIesireConsola(ManerSistem handle) : FHandle(handle) { FTampon.reserve(32768); }

void TIesireConsola::Scrie(std::u16string_view text) {
  FTampon.append(text);
  if (FTampon.size() > 16383) Goleste();
}

void TIesireConsola::Goleste() {
  if (FTampon.empty()) return;
  std::u16string text;
  text.swap(FTampon);  // the buffer is empty from here on, whatever the writes do
  size_t start = 0;
  while (start < text.size()) {
    size_t n = std::min(kPiesa, text.size() - start);
    // A full piece ending in a high surrogate is cut by one unit, so the whole pair starts the
    // next piece.
    if (n == kPiesa && text[start + n - 1] >= 0xD800 && text[start + n - 1] <= 0xDBFF) --n;
    // Advancing by the count ScriePiesa returns lets short writes resume where they stopped. A
    // throw loses the rest, because the buffer was already swapped out.
    start += ScriePiesa(std::u16string_view(text).substr(start, n));
  }
  text.clear();
  FTampon.swap(text);  // keep the buffer's room for the next text
}

size_t TIesireConsola::ScriePiesa(std::u16string_view piesa) { return ScrieLaConsola(FHandle, piesa); }

std::unique_ptr<TXmlCheckIesire> IesireStandard(CanalStandard care) {
  ManerSistem maner = -1;
  switch (ManerStandard(care, maner)) {
    case FelManer::Absent:
      return std::make_unique<TIesireNula>();
    case FelManer::Consola:
      return std::make_unique<TIesireConsola>(maner);
    case FelManer::Flux:
      break;
  }
  // For a redirected handle, the channel owns the HandleOutputStream and writes no byte order
  // mark.
  return std::make_unique<TXmlCheckIesireUtf8>(new HandleOutputStream(maner), false, true);
}

}  // namespace kavelo
