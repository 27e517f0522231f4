/*
 * Sorts what an import found into the forms the reports use. ClasificaFatala turns the one problem
 * that stopped a file into a code, a heading and an optional hint. IndiciuNuEsteXml and
 * IndiciuAltTip build hints for files that are not XML or that belong to the other import.
 * ColecteazaEroriFormat runs after the import. It moves reportable warnings that break format 2
 * out of the plan's problem list into EroriFormat, adds the tool's own root-element rules through
 * AdaugaEroareFormat, and then recounts errors and warnings from what is left.
 * TXmlCheckEroriFormat stores those entries compactly and rebuilds each one when it is read.
 */
#include "check/format_errors.h"

#include <algorithm>

#include "check/message_texts.h"
#include "check/version.h"
#include "import/xml_reader.h"
#include "platform/ascii.h"
#include "platform/text_format.h"

namespace kavelo {

namespace {

// Any type other than the sets type, xctNiciunul included, gets the articles name.
std::u16string NumeContinutTip(TXmlCheckTip tip) {
  return tip == xctSeturiFeronerie ? u"HardwareSets" : u"HardwareArticles";
}

TXmlCheckTip TipAlt(TXmlCheckTip tip) {
  return tip == xctSeturiFeronerie ? xctArticoleFeronerie : xctSeturiFeronerie;
}

}  // namespace


// Fills only the code, heading and hint, and leaves swFatal and the fatal text to the caller. The
// parameters are joined, each after a space, so the encoding test below can search them all at
// once. The hint is cleared first so that a hint from an earlier call never survives a case that
// sets none.
void ClasificaFatala(TXmlCheckFisier& r, const TFerXmlProblema& p) {
  std::u16string parametri;
  for (const auto& a : p.Parametri) parametri += u" " + a;
  r.IndiciuFatal.clear();
  switch (p.Mesaj) {
    case fxmFisierIncompatibil:
      // The oversized-markup case is settled first and breaks out, so it never gets the encoding
      // hint.
      if (!p.Parametri.empty() && p.Parametri[0] == kMesajMarcajPreaMare) {
        r.CodFatal = u"markupTooLarge";
        r.TitluFatal = u"a tag or comment of more than 64 MB: the file cannot be read";
        r.IndiciuFatal =
            u"No value of the format comes near 64 MB: look for a quote or a comment that is not closed there.";
        break;
      }
      // A problem with no line (0 or less) failed before any XML position was known, so it counts
      // as unreadable; one with a line is malformed at that place.
      if (p.Linie <= 0) {
        r.CodFatal = u"notReadable";
        r.TitluFatal = u"the file cannot be read as XML";
      } else {
        r.CodFatal = u"notWellFormed";
        r.TitluFatal = u"the file is not well-formed XML";
      }
      {
        // Example: the parameters " Invalid character in content" contain "character" once
        // lowercased, so the UTF-8 hint is set.
        const std::u16string mic = MinusculeAscii(parametri);
        if (mic.find(u"encoding") != std::u16string::npos || mic.find(u"character") != std::u16string::npos)
          r.IndiciuFatal =
              u"Save the file as UTF-8, or declare its real encoding in <?xml version=\"1.0\" encoding=\"...\"?>.";
      }
      break;
    case fxmVersiuneNoua:
      r.CodFatal = u"newerFormat";
      r.TitluFatal = Format(u"the file is of a newer format than format %d, which this %s checks: use a newer %s",
                            {std::int64_t{kVersiuneFormat}, std::u16string(kNumeUnealta), std::u16string(kNumeUnealta)});
      break;
    case fxmMotivValori:
      // A file of the other import is recognised before the attribute tests, whatever attribute
      // the problem names.
      if (p.swAltImport) {
        r.CodFatal = u"otherFileType";
        r.TitluFatal = r.Tip == xctSeturiFeronerie ? u"this is a hardware-articles file, not a hardware-sets file"
                                                   : u"this is a hardware-sets file, not a hardware-articles file";
      } else if (p.Atribut == u"FormatVersion") {
        r.CodFatal = u"invalidFormatVersion";
        r.TitluFatal = u"FormatVersion is not a format number";
      } else if (p.Atribut == u"Content") {
        r.CodFatal = u"unknownContent";
        r.TitluFatal = Format(u"Content is not %s", {NumeContinutTip(r.Tip)});
      } else {
        r.CodFatal = u"notAHardwareFile";
        r.TitluFatal = Format(u"the file is not a Kavelo hardware XML file: its root element must be <%s>",
                              {std::u16string(u"Base")});
      }
      break;
    case fxmFisierModificat:
      r.CodFatal = u"fileChanged";
      r.TitluFatal = u"the file changed while it was being checked";
      break;
    default:
      r.CodFatal = u"cannotCheck";
      r.TitluFatal = u"the file cannot be imported";
  }
}

std::u16string IndiciuNuEsteXml(std::string_view inceput, bool swGol, TXmlCheckLimba limba) {
  // The empty case is tested first, so an empty file never gets a content hint. After that the
  // first matching signature wins, and bytes that match none give an empty hint.
  if (swGol) return TextUnealta(xtuFisierGol, limba);
  if (inceput.starts_with("PK\x03\x04")) return TextUnealta(xtuArhivaZip, limba);
  if (inceput.starts_with("%PDF-")) return TextUnealta(xtuDocumentPdf, limba);
  // A rich-text document, or a compound file (the Office documents before
  // their ZIP form: .doc, .xls).
  if (inceput.starts_with("{\\rtf") || inceput.starts_with("\xD0\xCF\x11\xE0")) return TextUnealta(xtuDocumentBirou, limba);
  return std::u16string();
}

std::u16string IndiciuAltTip(TXmlCheckTip tip, const std::u16string& fisier, bool swFisierArticole) {
  if (swFisierArticole)
    return Format(u"-> --articles needs your %s file; this is a %s file", {NumeTip(tip), NumeTip(TipAlt(tip))});
  return Format(u"-> %s %s \"%s\"", {std::u16string(kNumeUnealta), NumeTip(TipAlt(tip)), fisier});
}

void AdaugaEroareFormat(TXmlCheckFisier& r, std::u16string cod, std::u16string atribut, std::u16string valoare,
                        std::u16string textRegula) {
  TXmlCheckEroareFormat e;
  e.P = ModelProblema(0, u"", u"");
  e.P.Severitate = fxvEroare;
  e.P.Mesaj = fxmExceptie;
  e.P.Atribut = std::move(atribut);
  e.P.Valoare = std::move(valoare);
  // The rule text is copied into the parameters before it is moved into TextRegula below; swapping
  // the two steps would leave the parameter empty.
  e.P.Parametri = {textRegula};
  // The error points at the root element when the root was read; otherwise it keeps the position
  // ModelProblema gave it.
  if (r.Baza.swCitit) {
    e.P.Linie = r.Baza.Linie;
    e.P.Coloana = r.Baza.Coloana;
  }
  e.Cod = std::move(cod);
  e.swDinImport = false;
  e.TextRegula = std::move(textRegula);
  r.EroriFormat.push_back(e);
}

void TXmlCheckEroriFormat::push_back(const TXmlCheckEroareFormat& e) {
  TRest r;
  // Codes are interned by a linear search. The index is taken before any push, so a new code gets
  // the index it is about to occupy: with {"a","b"} stored, "c" gets 2.
  const auto cod = std::find(FCoduri.begin(), FCoduri.end(), e.Cod);
  r.Cod = static_cast<std::uint32_t>(cod - FCoduri.begin());
  if (cod == FCoduri.end()) FCoduri.push_back(e.Cod);
  // Rule texts are not shared. Each non-empty one is stored again and recorded as its 1-based
  // position, so that 0 keeps meaning none.
  if (!e.TextRegula.empty()) {
    FTexteRegula.push_back(e.TextRegula);
    r.TextRegula = static_cast<std::uint32_t>(FTexteRegula.size());
  }
  r.swDinImport = e.swDinImport;
  // FProbleme and FRest grow together, so one index names the same error in both.
  FProbleme.Add(e.P);
  FRest.push_back(r);
}

TXmlCheckEroareFormat TXmlCheckEroriFormat::operator[](size_t index) const {
  const TRest& r = FRest[index];
  TXmlCheckEroareFormat e;
  e.P = FProbleme[static_cast<std::int32_t>(index)];
  e.Cod = FCoduri[r.Cod];
  e.swDinImport = r.swDinImport;
  if (r.TextRegula > 0) e.TextRegula = FTexteRegula[r.TextRegula - 1];
  return e;
}

// Needs r.Texte set, since it is dereferenced without a check.
void ColecteazaEroriFormat(TXmlCheckFisier& r, bool swCatalog) {
  TFerXmlProbleme* probleme = r.Probleme();
  if (probleme != nullptr) {
    // The problems that become format errors leave the list, which keeps
    // the others in place (no copy of the list).
    probleme->Pastreaza([&](std::int32_t i) {
      // Only the fields asked for are read: a whole problem is built only
      // for a warning the reports show.
      if (probleme->OrdinUnitate(i) < 1 && probleme->Linie(i) == 0 && r.Baza.swCitit && (*probleme)[i].Cale.empty())
        probleme->SeteazaPozitie(i, r.Baza.Linie, r.Baza.Coloana);
      // Returning false drops the problem: the import-articles-first notice leaves the list
      // without becoming a format error.
      if (probleme->Mesaj(i) == fxmImportatiIntaiArticolele) return false;
      if (AvertizareRaportabila(*probleme, i)) {
        const TFerXmlProblema p = (*probleme)[i];
        const TFerXmlColoana* coloana = nullptr;
        bool vechi = false;
        std::u16string cod;
        // With a catalog, an unknown article becomes articleNotInArticlesFile before the value
        // test is tried. Otherwise ValoareInAfaraFormatului decides, and its vechi flag chooses
        // the old-value code.
        if (swCatalog && p.Mesaj == fxmArticolInexistent)
          cod = u"articleNotInArticlesFile";
        else if (r.Texte->ValoareInAfaraFormatului(p, coloana, vechi))
          cod = vechi ? u"oldValueNotInFormat" : u"valueNotInFormat";
        if (!cod.empty()) {
          // A moved entry keeps the problem as read, is marked as coming from the import and
          // carries no rule text, so the reports take its message and suggestion from the problem.
          r.EroriFormat.push_back({p, std::move(cod), true, u""});
          return false;
        }
      }
      return true;
    });
  }

  const std::u16string continut = NumeContinutTip(r.Tip);
  // A declared version below 2 counts as format 1; a missing one gives only the missing error.
  if (!r.Baza.swVersiune)
    AdaugaEroareFormat(r, u"formatVersionMissing", u"FormatVersion", u"",
                       r.Texte->TextRegula(xtuVersiuneLipsa, {continut}));
  else if (r.VersiuneFormat < 2)
    AdaugaEroareFormat(r, u"formatVersion1", u"FormatVersion", r.Baza.Versiune, r.Texte->TextRegula(xtuVersiune1, {}));
  if (!r.Baza.swContinut)
    AdaugaEroareFormat(r, u"contentMissing", u"Content", u"", r.Texte->TextRegula(xtuContinutLipsa, {continut}));
  // The unit name in the rule text follows the type: Set for sets, Record otherwise.
  if (r.NrUnitati == 0)
    AdaugaEroareFormat(r, u"noUnits", u"", u"",
                       r.Texte->TextRegula(xtuFaraUnitati, {r.Tip == xctSeturiFeronerie ? u"Set" : u"Record"}));

  // The counts are rebuilt from the list as it is now, so problems moved to EroriFormat are not
  // counted twice. Format errors are counted through NrEroriFormat, not NrErori.
  r.NrErori = 0;
  r.NrAvertizari = 0;
  if (probleme != nullptr)
    for (const auto& p : probleme->Lista()) {
      if (p.Severitate == fxvEroare) ++r.NrErori;
      if (AvertizareRaportabila(*probleme, p)) ++r.NrAvertizari;
    }
}

}  // namespace kavelo
