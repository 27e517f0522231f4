/*
 * Exceptions that carry a UTF-16 message plus a UTF-8 copy for what(); any std::exception's
 * message comes back as UTF-16.
 */
#include "platform/exception.h"

#include "platform/system_error.h"
#include "platform/utf.h"

namespace kavelo {

// utf8_ reads mesaj_, which is declared first and so is already built.
Exceptie::Exceptie(std::u16string mesaj) : mesaj_(std::move(mesaj)), utf8_(Utf8DinUtf16(mesaj_)) {}

std::u16string MesajExceptie(const std::exception& e) {
  if (const auto* k = dynamic_cast<const Exceptie*>(&e)) return k->Mesaj();
  return Utf16DinUtf8(e.what());
}

Exceptie ExceptieSistem(int err) { return Exceptie(TextEroareSistem(err)); }

}  // namespace kavelo
