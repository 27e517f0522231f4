// How the tool sorts what the import found: the code, heading and hint of a
// fatal file, and the format errors: warnings a file written for format 2
// must not have, and the tool's own rules about the root element.
#pragma once

#include <string>
#include <string_view>

#include "check/file_result.h"

namespace kavelo {

void ClasificaFatala(TXmlCheckFisier& rezultat, const TFerXmlProblema& p);
// The hint for a file that belongs to the other import.
std::u16string IndiciuAltTip(TXmlCheckTip tip, const std::u16string& fisier, bool swFisierArticole);
// What a file that is not XML at all is, from its first bytes (swGol: it
// holds nothing but blanks, after a byte order mark): the hint of its fatal
// problem in the language, or empty when the bytes do not say.
std::u16string IndiciuNuEsteXml(std::string_view inceput, bool swGol, TXmlCheckLimba limba);
void ColecteazaEroriFormat(TXmlCheckFisier& rezultat, bool swCatalog);
void AdaugaEroareFormat(TXmlCheckFisier& rezultat, std::u16string cod, std::u16string atribut, std::u16string valoare,
                        std::u16string textRegula);

}  // namespace kavelo
