// What a set, its rows and its cam locks mean together: size ranges, limits,
// hands, sides and references, article codes and their dimension lists,
// parents, functions and extensions. Every rule only warns.
#include <algorithm>
#include <set>

#include "format/lookups.h"
#include "import/sets_import.h"
#include "platform/ascii.h"
#include "platform/numbers.h"
#include "platform/text_format.h"

namespace kavelo {

namespace {

// Blank means that TaieXml leaves nothing of the text.
bool Alb(std::u16string_view t) { return TaieXml(t).empty(); }

// Only the exact texts "S" and "D" match; nothing is trimmed or case-folded.
bool ManaSauPicior(std::u16string_view stdr) { return stdr == u"S" || stdr == u"D"; }

// Limits that leave no size: MinMax warns about them.
bool FaraInterval(double vMin, double vMax) { return (vMin > 0 && vMax == 0) || (vMax > 0 && vMin > vMax); }


// The lines of a dimension list, as a list of lines counts them: none for an
// empty text, and a final line break ends the last line.
std::vector<std::u16string_view> LiniiLista(std::u16string_view text) {
  // Only the last piece is dropped, and only when it is empty. An empty piece in the middle still
  // counts as a line.
  std::vector<std::u16string_view> linii = ImparteLinii(text);
  if (!linii.empty() && linii.back().empty()) linii.pop_back();
  return linii;
}

// The XML code of a stored value of a SetRecord column (the value itself when it has none).
std::u16string CodXmlRand(std::u16string_view numeXml, std::u16string_view valoare) {
  // When no SetRecord column has this XML name, the stored value is shown as it is.
  const TFerXmlColoana* c = ColoanaDupaXml(fxeRandSet, numeXml);
  return c != nullptr ? CodXmlStocat(*c, valoare) : std::u16string(valoare);
}

}  // namespace

void TFerXmlImportSeturi::MinMax(const TFerXmlProblema& model, std::u16string_view min, std::u16string_view max,
                                 double vMin, double vMax, const std::u16string& afMin, const std::u16string& afMax) {
  // MinMax checks again for itself. For example, min 100 with max 0 warns, min 500 with max 300
  // warns, and 0 with 0 does not.
  if (FaraInterval(vMin, vMax))
    AdaugaFaraEfect(model, min, std::u16string(min),
                    Format(u"%s=%s; %s=%s", {std::u16string(min), afMin, std::u16string(max), afMax}), afMin);
}

void TFerXmlImportSeturi::ReguliBlocator(const TFerXmlRandSetPlan& rand, const TFerXmlBlocatorPlan& b,
                                         const std::u16string& deschidere) {
  // Only cam locks that have a code, on article or XY rows, are checked.
  if (TextCampGol(ValoareBlocator(b, cbCod)) || (rand.Tip != fxrsArticol && rand.Tip != fxrsXY)) return;
  const TFerXmlProblema& m = b.Model;
  const TValoareCamp& cota = ValoareBlocator(b, cbCota);
  const TValoareCamp& index = ValoareBlocator(b, cbIndex);
  // A Dimension has no effect unless DimensionIndex is exactly -1. With the index absent or any
  // other number, the Dimension is reported.
  if (!EsteNul(cota) && (EsteNul(index) || NumarCamp(index) != -1))
    AdaugaFaraEfect(m, u"Dimension", u"Dimension",
                    Format(u"Dimension=%s; DimensionIndex=%s",
                           {AfisareBlocator(b, cbCota), AfisareBlocator(b, cbIndex)}),
                    AfisareBlocator(b, cbCota));
  // An index of -1 without a Dimension warns with both readings, "" and "0".
  if (!EsteNul(index) && NumarCamp(index) == -1 && EsteNul(cota))
    AdaugaAvertizare(m, fxmCititCa, u"Dimension", u"", {u"Dimension=\"\"", u"Dimension=\"0\""});
  // The texts shown are built only for a warning.
  if (FaraInterval(NumarBlocator(b, cbMinX), NumarBlocator(b, cbMaxX)))
    MinMax(m, u"MinX", u"MaxX", NumarBlocator(b, cbMinX), NumarBlocator(b, cbMaxX), AfisareBlocator(b, cbMinX),
           AfisareBlocator(b, cbMaxX));
  if (FaraInterval(NumarBlocator(b, cbMinY), NumarBlocator(b, cbMaxY)))
    MinMax(m, u"MinY", u"MaxY", NumarBlocator(b, cbMinY), NumarBlocator(b, cbMaxY), AfisareBlocator(b, cbMinY),
           AfisareBlocator(b, cbMaxY));
  // The views returned by TextBlocatorVedere and TextRandVedere may rest on tampon. Each view is
  // used up within its own statement before the next call reuses the buffer.
  std::u16string tampon;
  // A hand on a cam lock is reported only when the opening has no hand.
  if (swDeschidereFaraMana && ManaSauPicior(TextBlocatorVedere(b, cbStDr, tampon)))
    AdaugaFaraEfect(m, u"Left-Right", u"Left-Right",
                    Format(u"Left-Right=%s; Opening=%s",
                           {AfisareBlocator(b, cbStDr), CodXmlCamp(u"Deschidere", deschidere)}),
                    TextBlocator(b, cbStDr));
  // ForExtensions on a cam lock is reported when the row has blank EspagnoleteExtensions.
  if (!TextCampGol(ValoareBlocator(b, cbPrelungiri)) && Alb(TextRandVedere(rand, crPrelungiri, tampon)))
    AdaugaFaraEfect(m, u"ForExtensions", u"ForExtensions",
                    Format(u"ForExtensions=%s; EspagnoleteExtensions=", {AfisareBlocator(b, cbPrelungiri)}),
                    AfisareBlocator(b, cbPrelungiri));
}

void TFerXmlImportSeturi::ReguliRand(const TFerXmlRandSetPlan& rand, const std::u16string& deschidere) {
  // Every warning of the row is attached to the row's own model.
  const TFerXmlProblema& m = rand.Model;
  std::u16string tampon;
  if (rand.Tip == fxrsArticol) {
    if (FaraInterval(NumarRand(rand, crMinX), NumarRand(rand, crMaxX)))
      MinMax(m, u"MinX", u"MaxX", NumarRand(rand, crMinX), NumarRand(rand, crMaxX), AfisareRand(rand, crMinX),
             AfisareRand(rand, crMaxX));
    if (FaraInterval(NumarRand(rand, crMinY), NumarRand(rand, crMaxY)))
      MinMax(m, u"MinY", u"MaxY", NumarRand(rand, crMinY), NumarRand(rand, crMaxY), AfisareRand(rand, crMinY),
             AfisareRand(rand, crMaxY));
  } else if (rand.Tip == fxrsXY) {
    // XY rows that have a side, or whose description begins with HANDLE, skip the shape check.
    if (TextCampGol(ValoareRand(rand, crLatura)) && !TextRandVedere(rand, crDescriere, tampon).starts_with(u"HANDLE")) {
      const double minX = NumarRand(rand, crMinX), maxX = NumarRand(rand, crMaxX), minY = NumarRand(rand, crMinY),
                   maxY = NumarRand(rand, crMaxY);
      // An XY row passes when MaxX and MaxY are both nonzero and neither minimum exceeds its
      // maximum. For example, MinX 10 with MaxX 5 warns.
      if (!(maxX != 0 && maxY != 0 && minX <= maxX && minY <= maxY))
        AdaugaFaraEfect(m, u"XY", u"Code=\"XY\"",
                        Format(u"MinX=%s; MaxX=%s; MinY=%s; MaxY=%s",
                               {AfisareRand(rand, crMinX), AfisareRand(rand, crMaxX), AfisareRand(rand, crMinY),
                                AfisareRand(rand, crMaxY)}),
                        u"");
    }
    // These four fields have no effect on an XY row. Each one that is not empty is reported once,
    // with its shown value.
    static constexpr std::pair<TCampRand, const char16_t*> kFaraEfectLaXY[] = {
        {crGreutateMaxima, u"MaxWeight"}, {crDiagrama, u"VerifyWeightChart"}, {crParinte, u"ParentID"},
        {crParinti, u"ChildParentsIDs"}};
    for (const auto& [camp, nume] : kFaraEfectLaXY) {
      if (TextCampGol(ValoareRand(rand, camp))) continue;
      const std::u16string af = AfisareRand(rand, camp);
      AdaugaFaraEfect(m, nume, nume, Format(u"%s=%s; Code=\"XY\"", {std::u16string(nume), af}), af);
    }
  } else if (rand.Tip == fxrsGol || (rand.Tip == fxrsFaraCod && !rand.swFaraAtributCod)) {
    // Rows of type fxrsGol, and fxrsFaraCod rows without swFaraAtributCod, are reported with their
    // Code.
    AdaugaFaraEfect(m, u"SetRecord", u"<SetRecord>", AtributAfisat(u"Code", TextRandCamp(rand, crCod)), u"");
  }
  // The hand check applies to article and XY rows only, and only when the opening has no hand.
  if ((rand.Tip == fxrsArticol || rand.Tip == fxrsXY) && swDeschidereFaraMana &&
      ManaSauPicior(TextRandVedere(rand, crStDr, tampon)))
    AdaugaFaraEfect(m, u"Left-Right", u"Left-Right",
                    Format(u"Left-Right=%s; Opening=%s",
                           {AfisareRand(rand, crStDr), CodXmlCamp(u"Deschidere", deschidere)}),
                    TextRandCamp(rand, crStDr));
}

void TFerXmlImportSeturi::ReguliSet(const TFerXmlProblema& model, const TCheiSet& chei, TFerXmlSetRezumat& rezumat,
                                    TRanduri randuri) {
  // Each context rule runs only when its callback is set; an empty key skips the rule.
  if (FCtx.DeschiderePermisa && !chei[0].empty() && !FCtx.DeschiderePermisa(chei[0])) {
    const std::u16string cod = CodXmlCamp(u"Deschidere", chei[0]);
    AdaugaAvertizare(model, fxmNuExistaIn, u"Opening", cod,
                     {u"Opening", ValoareAfisata(cod), u"DeschideriPermise " + FCtx.NumeSerie});
  }
  if (FCtx.MarcaAcceptata && !chei[2].empty()) {
    // A non-empty answer names the list the mark is missing from, and it appears in the warning.
    // An empty answer accepts the mark.
    const std::u16string t = FCtx.MarcaAcceptata(chei[2]);
    if (!t.empty())
      AdaugaAvertizare(model, fxmNuExistaIn, u"Mark", chei[2],
                       {u"Mark", ValoareAfisata(chei[2]), u"MarciFeroAcceptate " + t});
  }
  std::set<std::int64_t> parinti;
  for (const auto& o : FOptionale) {
    bool aplica = true;
    // An optional entry applies when each of its 4 keys is empty or equal to the set's key. For
    // example, keys {"", "X", "", ""} match any set whose second key is "X".
    for (size_t k = 0; k < 4; ++k) aplica = aplica && (o.Chei[k].empty() || o.Chei[k] == chei[k]);
    if (!aplica) continue;
    rezumat.swCuOptionale = true;
    if (o.swParentID) parinti.insert(o.ParentID);
  }
  // All parent IDs are gathered before the rows are checked, so ChildParentsIDs may name a parent
  // that a later row declares.
  for (const auto& r : randuri)
    if ((r.Tip == fxrsArticol || r.Tip == fxrsXY) && !EsteNul(ValoareRand(r, crParinte)))
      parinti.insert(static_cast<std::int64_t>(NumarRand(r, crParinte)));

  bool xyFolosibil = false;
  std::u16string tampon;
  for (auto& r : randuri) {
    if (r.Tip == fxrsGol || r.Tip == fxrsFaraCod) continue;
    if (r.Tip == fxrsArticol) VerificaArticol(r);
    // This is stricter than the check at 731. It needs MaxX and MaxY above 0, so negative maxima
    // do not make the set usable.
    if (r.Tip == fxrsXY && TextCampGol(ValoareRand(r, crLatura)) &&
        !TextRandVedere(r, crDescriere, tampon).starts_with(u"HANDLE") && NumarRand(r, crMaxX) > 0 &&
        NumarRand(r, crMaxY) > 0)
      xyFolosibil = true;
    if (r.Tip == fxrsArticol) {
      const std::u16string_view t = TextRandVedere(r, crParinti, tampon);
      if (!Alb(t)) {
        const std::vector<std::int32_t> lista = ListaIntregi(t);
        const TValoareCamp& parinte = ValoareRand(r, crParinte);
        // A row whose ChildParentsIDs includes its own ParentID is reported.
        if (!EsteNul(parinte) &&
            std::find(lista.begin(), lista.end(), static_cast<std::int32_t>(NumarRand(r, crParinte))) != lista.end())
          AdaugaFaraEfect(r.Model, u"ChildParentsIDs", u"ChildParentsIDs",
                          Format(u"ParentID=%s; ChildParentsIDs=%s", {AfisareRand(r, crParinte), ValoareAfisata(t)}),
                          t);
        // One report per row is made when any listed ID is not among the gathered parents.
        if (std::any_of(lista.begin(), lista.end(), [&](std::int32_t i) { return !parinti.contains(i); }))
          AdaugaFaraEfect(r.Model, u"ChildParentsIDs", u"ChildParentsIDs", u"ChildParentsIDs=" + ValoareAfisata(t), t);
      }
    }
    // Functions are checked on every row except blank and code-less ones, and on each of their cam
    // locks.
    RegulaFunctii(r.Model, TextRandVedere(r, crFunctii, tampon));
    for (const auto& b : Blocatori(r)) RegulaFunctii(b.Model, TextBlocatorVedere(b, cbFunctii, tampon));
  }
  // Sets whose opening key is "CF" need no usable XY row.
  if (chei[0] != u"CF" && !xyFolosibil)
    AdaugaFaraEfect(model, u"Set", u"Set", u"0 x Code=\"XY\" (Side=\"\", MaxX>0, MaxY>0)", u"");
}

void TFerXmlImportSeturi::VerificaArticol(TFerXmlRandSetPlan& rand) {
  const TFerXmlProblema& m = rand.Model;
  const int iCod = CampRand(crCod);
  std::u16string cod;  // read only for the catalog, which alone needs it
  // 1. The catalog.
  if (!swCatalog) {
    // Without a catalog, swArticol is false, so the checks below that compare with the article are
    // skipped.
    rand.swArticol = false;
  } else {
    cod = TextRandCamp(rand, crCod);
    bool tolerant = false;
    if (FCatalog->Cauta(cod, rand.Articol, tolerant)) {
      rand.swArticol = true;
      // tolerant means that Cauta found the article by a looser match. The row's code is then
      // replaced with the catalog's code, with a warning.
      if (tolerant && iCod >= 0) {
        const TDefinitieCamp& f = FTabel.Camp(iCod);
        // Only a text column whose size is known and shorter than the catalog code blocks the
        // replacement. For example, size 10 against a 12-character code leaves the code and gives
        // no warning.
        const bool preaScurt = EsteTipText(f.Tip) && f.Marime >= 1 && static_cast<size_t>(f.Marime) < rand.Articol.Cod.size();
        if (!preaScurt) {
          AdaugaAvertizare(m, fxmCititCa, u"Code", cod, {AtributAfisat(u"Code", cod), AtributAfisat(u"Code", rand.Articol.Cod)});
          rand.Valori[static_cast<size_t>(iCod)] = rand.Articol.Cod;
          cod = rand.Articol.Cod;
        }
      }
    } else {
      // For an unknown article without a colour, a second warning is added, and its handle is kept
      // in FImportatiIntai.
      AdaugaAvertizare(m, fxmArticolInexistent, u"Code", cod, {cod}, FCatalog->Sugestie(cod));
      if (TextCampGol(ValoareRand(rand, crCuloare)))
        FImportatiIntai.push_back(AdaugaAvertizare(m, fxmImportatiIntaiArticolele, u"Code", cod, {u"1"}));
    }
  }
  // 2. The colour.
  std::u16string tampon;
  if (const std::u16string_view c = TextRandVedere(rand, crCuloare, tampon); !c.empty()) {
    // The colour is compared only with an article that has a colour of its own.
    if (rand.swArticol && !rand.Articol.Culoare.empty() && rand.Articol.Culoare != c)
      AdaugaAvertizare(m, fxmDiferaDeArticol, u"Colour", c,
                       {u"Colour", ValoareAfisata(c), ValoareAfisata(rand.Articol.Culoare)});
    // An empty colour list disables the check. A miss is looked up again by FormaPliata, and any
    // hit is offered as the suggestion.
    if (!FCulori.empty() && !FCulori.contains(std::u16string(c))) {
      const auto s = FCuloriPliate.find(FormaPliata(c));
      AdaugaAvertizare(m, fxmNuExistaIn, u"Colour", c, {u"Colour", ValoareAfisata(c), FCtx.CodSerie + u"Culori.cds"},
                       s == FCuloriPliate.end() ? u"" : s->second);
    }
  }
  // 3. The weight check.
  if (!TextCampGol(ValoareRand(rand, crDiagrama))) {
    // An undefined chart is reported only when a catalog exists; cod was read only in that case.
    if (swCatalog && (!rand.swArticol || !rand.Articol.swDiagrama))
      AdaugaAvertizare(m, fxmDiagramaNedefinita, u"Code", cod, {cod});
    // VerifyWeightChart with a MaxWeight of 0 has no effect.
    if (NumarRand(rand, crGreutateMaxima) == 0)
      AdaugaFaraEfect(m, u"VerifyWeightChart", u"VerifyWeightChart",
                      Format(u"VerifyWeightChart=%s; MaxWeight=%s",
                             {AfisareRand(rand, crDiagrama), AfisareRand(rand, crGreutateMaxima)}),
                      AfisareRand(rand, crDiagrama));
  }
  // 4. Extensions.
  std::u16string tamponSus;
  // Two buffers are used because both views are alive at once.
  const std::u16string_view e = TextRandVedere(rand, crPrelungiri, tampon);
  const std::u16string_view sus = TextRandVedere(rand, crPrelungiriSus, tamponSus);
  if (!Alb(e)) {
    const std::u16string& tip = rand.Articol.TipArticol;
    // Three fitting types are exempt. rand.Articol is read only when the article was found.
    if (rand.swArticol && tip != u"Cremon" && tip != u"Broasca" && tip != u"MecanismStulp") {
      const TFerXmlColoana* c = ColoanaDupaXml(fxeArticol, u"FittingType");
      AdaugaFaraEfect(m, u"EspagnoleteExtensions", u"EspagnoleteExtensions",
                      u"FittingType=" + ValoareAfisata(c != nullptr ? CodXmlStocat(*c, tip) : tip), u"");
    }
    LiniiPrelungiri(m, u"EspagnoleteExtensions", e);
  } else {
    // When the main extensions are blank, the up extensions and a nonzero length are reported as
    // having no effect.
    if (!Alb(sus))
      AdaugaFaraEfect(m, u"EspagnoleteExtensionsUp", u"EspagnoleteExtensionsUp", u"EspagnoleteExtensions=", u"");
    if (NumarRand(rand, crLungimePrelungiri) != 0)
      AdaugaFaraEfect(m, u"MaxExtensionsLength", u"MaxExtensionsLength",
                      Format(u"MaxExtensionsLength=%s; EspagnoleteExtensions=", {AfisareRand(rand, crLungimePrelungiri)}),
                      AfisareRand(rand, crLungimePrelungiri));
  }
  // The up lines are checked whether or not the main extensions are blank.
  if (!Alb(sus)) LiniiPrelungiri(m, u"EspagnoleteExtensionsUp", sus);
  // 5. Cam locks; 6. side and reference.
  CoteBlocatori(rand);
  // CoteBlocatori may already have rewritten cam lock codes before this check.
  LaturaSiReferinta(rand);
}

// Text that is blank after trimming is skipped at once.
void TFerXmlImportSeturi::RegulaFunctii(const TFerXmlProblema& model, std::u16string_view functii) {
  if (TaieBlancuri(functii).empty()) return;
  size_t i = 0;
  // The loop runs to size inclusive. A text without a final break ends when i becomes size + 1; a
  // final break yields one empty line that is skipped. "\r\n" splits into two pieces, and the
  // empty one between them is skipped.
  while (i <= functii.size()) {
    size_t j = functii.find_first_of(u"\r\n", i);
    if (j == std::u16string_view::npos) j = functii.size();
    const std::u16string_view linie = TaieBlancuri(functii.substr(i, j - i));
    i = j + 1;
    if (linie.empty() || linie.starts_with(u"//")) continue;
    const auto raporteaza = [&] {
      AdaugaFaraEfect(model, u"Functions", u"Functions", ValoareAfisata(linie), linie);
    };
    const size_t paranteza = linie.find(u'(');
    const std::u16string_view nume =
        TaieBlancuri(paranteza == std::u16string_view::npos ? linie : linie.substr(0, paranteza));
    // Names beginning with '+' skip the FunctiePlusIf check. Any other name it rejects is
    // reported, and no further check is made on that line.
    if (!nume.starts_with(u'+') && FCtx.FunctiePlusIf && !FCtx.FunctiePlusIf(std::u16string(nume))) {
      raporteaza();
      continue;
    }
    // A bare name with no parenthesis is accepted.
    if (paranteza == std::u16string_view::npos) continue;
    int nivel = 0;
    char16_t ghilimea = 0;
    size_t sfarsit = std::u16string_view::npos;
    // The scan starts at the first '(' and counts nesting outside quotes, so f("a)", (b)) closes
    // at its last ')'. A line that never closes is reported.
    for (size_t k = paranteza; k < linie.size(); ++k) {
      const char16_t c = linie[k];
      if (ghilimea != 0) {
        if (c == ghilimea) ghilimea = 0;
      } else if (c == u'\'' || c == u'"') {
        ghilimea = c;
      } else if (c == u'(') {
        ++nivel;
      } else if (c == u')' && --nivel == 0) {
        sfarsit = k;
        break;
      }
    }
    if (sfarsit == std::u16string_view::npos) {
      raporteaza();
      continue;
    }
    // After the closing parenthesis only semicolons and a // comment may follow. For example,
    // "f(1);;" passes and "f(1) x" is reported.
    std::u16string rest(TaieBlancuri(linie.substr(sfarsit + 1)));
    std::erase(rest, u';');
    const std::u16string_view r = TaieBlancuri(rest);
    if (!r.empty() && !r.starts_with(u"//")) raporteaza();
  }
}

void TFerXmlImportSeturi::LiniiPrelungiri(const TFerXmlProblema& model, std::u16string_view atribut,
                                          std::u16string_view text) {
  for (const auto linieBruta : ImparteLinii(text)) {
    const std::u16string_view linie = TaieBlancuri(linieBruta);
    if (linie.empty()) continue;
    const std::u16string l(linie);
    // Each trimmed line must be a single code. A comma, semicolon, parenthesis or leading '+' is
    // reported, and such a line is not looked up.
    if (linie.find_first_of(u",;(") != std::u16string_view::npos || linie.starts_with(u'+')) {
      AdaugaFaraEfect(model, atribut, std::u16string(atribut), ValoareAfisata(linie), l);
      continue;
    }
    if (!swCatalog) continue;
    TFerXmlArticolCatalog articol;
    bool tolerant = false;
    if (!FCatalog->Cauta(l, articol, tolerant)) {
      AdaugaAvertizare(model, fxmArticolInexistent, atribut, l, {l}, FCatalog->Sugestie(l));
    } else if (!(articol.Lungime > 0)) {
      AdaugaFaraEfect(model, atribut, std::u16string(atribut),
                      Format(u"%s; Length=%s",
                             {AtributAfisat(u"Code", l), articol.Lungime == 0 ? u"" : TextReal(articol.Lungime)}),
                      l);
    }
  }
}

void TFerXmlImportSeturi::CoteBlocatori(TFerXmlRandSetPlan& rand) {
  // Cam lock codes and dimension lists need the catalog, so nothing is checked without one.
  if (!swCatalog) return;
  struct ListaCote {
    std::u16string Cod, Nume, Lista;
  };
  const std::u16string v = TextRandCamp(rand, crCote2);
  // Whether the first list applies, given the default for "1-2".
  const auto primaLista = [&](bool implicitPrima) {
    // For "1-2" the caller's default decides. Empty text picks the first list, and the number 1
    // picks it too. Anything else, such as "2" or unreadable text, picks the second.
    if (v == u"1-2") return implicitPrima;
    if (v.empty()) return true;
    std::int64_t n = 2;
    if (CitesteIntreg64(TaieBlancuri(v), n) != RezultatNumar::Citit) n = 2;
    return n == 1;
  };
  const auto lista = [&](const TFerXmlArticolCatalog& a, bool implicitPrima) {
    return primaLista(implicitPrima) ? ListaCote{a.Cod, u"CamLockDimensions1", a.Cote1}
                                     : ListaCote{a.Cod, u"CamLockDimensions2", a.Cote2};
  };
  const int iCodBloc = FCampuriBlocator[cbCod];
  for (auto& b : Blocatori(rand)) {
    const std::u16string k = TextBlocator(b, cbCod);
    if (k.empty()) continue;
    TFerXmlArticolCatalog articol;
    bool tolerant = false;
    if (!FCatalog->Cauta(k, articol, tolerant)) {
      AdaugaAvertizare(b.Model, fxmArticolInexistent, u"Code", k, {k}, FCatalog->Sugestie(k));
    } else if (tolerant && iCodBloc >= 0 &&
               static_cast<size_t>(FModelBlocatori.Camp(iCodBloc).Marime) >= articol.Cod.size()) {
      AdaugaAvertizare(b.Model, fxmCititCa, u"Code", k, {AtributAfisat(u"Code", k), AtributAfisat(u"Code", articol.Cod)});
      b.Valori[static_cast<size_t>(iCodBloc)] = articol.Cod;
    }

    std::vector<ListaCote> liste;
    // For a cam lock with ForExtensions, the up extensions come first, with the first list as
    // their default. The lower extensions are used instead when the up ones are blank. The lower
    // extensions follow with the second list as their default. Otherwise the row's own article
    // gives its first list.
    if (!TextCampGol(ValoareBlocator(b, cbPrelungiri))) {
      std::u16string u = TextRandCamp(rand, crPrelungiriSus);
      if (TaieBlancuri(u).empty()) u = TextRandCamp(rand, crPrelungiri);
      for (const auto l : ImparteLinii(u)) {
        const std::u16string cod(TaieBlancuri(l));
        TFerXmlArticolCatalog a;
        bool t = false;
        if (!cod.empty() && FCatalog->Cauta(cod, a, t)) liste.push_back(lista(a, true));
      }
      const std::u16string jos = TextRandCamp(rand, crPrelungiri);
      for (const auto l : ImparteLinii(jos)) {
        const std::u16string cod(TaieBlancuri(l));
        TFerXmlArticolCatalog a;
        bool t = false;
        if (!cod.empty() && FCatalog->Cauta(cod, a, t)) liste.push_back(lista(a, false));
      }
    } else if (rand.swArticol) {
      liste.push_back(lista(rand.Articol, true));
    }
    if (liste.empty()) continue;

    const double index = NumarBlocator(b, cbIndex);
    if (index < 0) continue;
    const auto i = static_cast<std::int64_t>(index);
    std::set<std::pair<std::u16string, std::u16string>> vazute;
    const ListaCote* cea_mai_buna = nullptr;
    size_t linii_cea_mai_buna = 0;
    bool exista = false;
    for (const auto& l : liste) {
      // The same code and list name are checked only once. Under "1-2" the same code can still add
      // two different lists.
      if (!vazute.insert({l.Cod, l.Nume}).second) continue;
      const std::vector<std::u16string_view> linii = LiniiLista(l.Lista);
      // The longest list is kept for the message; among lists of equal length, the first one wins.
      if (cea_mai_buna == nullptr || linii.size() > linii_cea_mai_buna) {
        cea_mai_buna = &l;
        linii_cea_mai_buna = linii.size();
      }
      // The index is 0-based, so index 2 needs 3 lines. A text that is not a number is reported at
      // the 1-based position i + 1.
      if (i < static_cast<std::int64_t>(linii.size())) {
        exista = true;
        const std::u16string_view cota = TaieBlancuri(linii[static_cast<size_t>(i)]);
        double d;
        if (!cota.empty() && CitesteReal(cota, d) != RezultatNumar::Citit)
          AdaugaAvertizare(b.Model, fxmCotaBlocatorNuENumar, u"Code", l.Cod,
                           {TextNumar(i + 1), TextRandCamp(rand, crCod)});
      }
    }
    // An index beyond every list is reported with the longest list and its line count. For
    // example, index 5 against 3 lines shows ": 3".
    if (!exista && cea_mai_buna != nullptr)
      AdaugaFaraEfect(b.Model, u"DimensionIndex", u"DimensionIndex",
                      Format(u"DimensionIndex=%d; %s %s: %d",
                             {i, AtributAfisat(u"Code", cea_mai_buna->Cod), cea_mai_buna->Nume,
                              static_cast<std::int64_t>(linii_cea_mai_buna)}),
                      TextNumar(i));
  }
}

void TFerXmlImportSeturi::LaturaSiReferinta(const TFerXmlRandSetPlan& rand) {
  std::u16string tamponS, tamponR;
  // Empty side and reference values on the row fall back on the article's own, when the article
  // was found.
  std::u16string_view s = TextRandVedere(rand, crLatura, tamponS);
  if (s.empty() && rand.swArticol) s = rand.Articol.Latura;
  std::u16string_view r = TextRandVedere(rand, crReferinta, tamponR);
  if (r.empty() && rand.swArticol) r = rand.Articol.Referinta;
  // Without a catalog, the rule returns when the side is empty or the reference is blank.
  if (!swCatalog && (s.empty() || Alb(r))) return;
  if (s.empty() || s == u"---") return;
  // A reference that matches a tolerated value after TaieXml ends the check.
  for (const auto& t : FColReferinta->ValoriTolerate)
    if (TaieXml(r) == t) return;
  // The side's XML code is looked up only for a warning.
  if (!Alb(r)) {
    static constexpr std::pair<std::u16string_view, std::u16string_view> kPerechi[] = {
        {u"Maner", u"LatManer"},         {u"Maner", u"LatManerLeg"},
        {u"Balamale", u"LatBal"},        {u"Balamale", u"LatBalLeg"},
        {u"OpusManer", u"LatOpusManer"}, {u"OpusManer", u"LatOpusManerLeg"},
        {u"OpusBalamale", u"LatOpusBal"}, {u"OpusBalamale", u"LatOpusBalLeg"},
    };
    // Only an exact, untrimmed match of a listed side and reference pair is reported.
    for (const auto& [ls, lr] : kPerechi)
      if (s == ls && r == lr) {
        const std::u16string codS = CodXmlRand(u"Side", s);
        AdaugaFaraEfect(rand.Model, u"Side", u"Side",
                        Format(u"Side=%s; Reference=%s", {ValoareAfisata(codS), ValoareAfisata(CodXmlRand(u"Reference", r))}),
                        codS);
      }
  } else {
    // A side with a blank reference is reported.
    const std::u16string codS = CodXmlRand(u"Side", s);
    AdaugaFaraEfect(rand.Model, u"Side", u"Side", Format(u"Side=%s; Reference=", {ValoareAfisata(codS)}), codS);
  }
}

}  // namespace kavelo
