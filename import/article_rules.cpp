// The rules an accepted article is checked against as a whole: code and
// number lists, the brand, the host's vocabularies and colours, what a new
// article needs, code widths, the old code, rebates, and group members.
#include <cstdint>
#include <iterator>

#include "format/lookups.h"
#include "import/articles_import.h"
#include "platform/ascii.h"
#include "platform/numbers.h"
#include "platform/text_format.h"

namespace kavelo {

namespace {


// True for an empty text and for one made only of blanks, so a blank value counts as missing.
bool Alb(std::u16string_view t) { return TaieBlancuri(t).empty(); }

// Maps an XML column name to the host vocabulary its values must belong to, and to the list name
// shown in the warning.
struct VocabularColoana {
  const char16_t* NumeXml;
  TFerXmlVocabular Vocabular;
  const char16_t* NumeLista;  // nullptr: the values themselves
};
// Two XML names share one vocabulary and list. Names are matched exactly, and if a name were
// listed twice the later entry would win in the loop in ReguliArticol.
constexpr VocabularColoana kVocabulare[] = {
    {u"Currency", fxvbValuta, u"Valuta.cds"},
    {u"ConsumptionCategory", fxvbCategorieConsum, u"CategoriiAdausuri.cds"},
    {u"CatConsumCaAcc", fxvbCategorieConsum, u"CategoriiAdausuri.cds"},
    {u"CodFormarePret", fxvbFormarePret, u"AdausuriAccesorii.cds"},
    {u"CodManoperaUsa", fxvbManopera, u"Manopera.cds"},
    {u"CodManoperaFer", fxvbManopera, u"Manopera.cds"},
    {u"MU", fxvbUM, nullptr},
};


}  // namespace

// Asks the context callback at most once per import; later calls return the cached width. Without
// a callback, FLatimeCod keeps its default.
TFerXmlLatimeCod TFerXmlImportArticole::LatimeCod() {
  if (!swLatimeCodCitita) {
    swLatimeCodCitita = true;
    if (FCtx.LatimeCodSeturi) FLatimeCod = FCtx.LatimeCodSeturi();
  }
  return FLatimeCod;
}

// Runs only over the code-list and number-list fields gathered in Pregateste, and skips fields the
// file leaves out or gives as null.
void TFerXmlImportArticole::VerificaLinii(const TFerXmlArticolCitit& a) {
  for (const size_t i : FCampuriLinii) {
    if (!a.swPrezent[i] || EsteNul(a.Valori[i])) continue;
    const TFerXmlColoana& c = *FCampuri[i].Coloana;
    // A text value is read where it is; another kind as its text.
    std::u16string copie;
    // A string value is read in place. Any other kind is turned into text in copie, which lives
    // until the end of this iteration.
    const std::u16string* valoare = std::get_if<std::u16string>(&a.Valori[i]);
    if (valoare == nullptr) {
      copie = TextCamp(a.Valori[i]);
      valoare = &copie;
    }
    const std::u16string& text = *valoare;
    if (c.Tip == fxtListaCoduri) {
      for (const auto linie : ImparteLinii(text)) {
        const std::u16string_view taiat = TaieBlancuri(linie);
        // Skips blank lines and lines that are comments after trimming. It also skips lines equal
        // to their trimmed form, so only a line with blanks at either end is warned about, e.g. "
        // ABC".
        if (taiat.empty() || taiat.starts_with(u"//") || taiat == linie) continue;
        AdaugaAvertizare(a.Model, fxmSpatiiLaCapete, c.NumeXML, linie, {c.NumeXML, ValoareAfisata(linie)});
      }
    } else if (c.Tip == fxtListaNumere) {
      // Counts every line, blank ones included, so the reported number is the line's 1-based
      // position in the value: in "12", "", "x" the bad line is 3.
      std::int64_t numar = 0;
      for (const auto linie : ImparteLinii(text)) {
        ++numar;
        const std::u16string_view t = TaieXml(linie);
        double d;
        // A line that is empty after TaieXml, or that CitesteReal reads fully as a number, passes.
        if (t.empty() || CitesteReal(t, d) == RezultatNumar::Citit) continue;
        AdaugaAvertizare(a.Model, fxmCotaBlocatorNuENumar, c.NumeXML, t, {TextNumar(numar), a.Cod});
      }
    }
  }
}

// Called from CitesteRecord only for an accepted article, after an existing article's record has
// been made current. Stored values read here therefore come from that article's own record.
void TFerXmlImportArticole::ReguliArticol(const TFerXmlArticolCitit& a) {
  const TFerXmlProblema& model = a.Model;
  // 1. The brand of an existing article.
  if (a.swExistent) {
    // Only when the file gives Mark and both texts are non-empty. The texts are compared in
    // TextComparabil form, so differences it levels out are not reported.
    const int i = FReguli.Mark;
    if (i >= 0 && a.swPrezent[static_cast<size_t>(i)]) {
      const std::u16string fisier = TextCamp(a.Valori[static_cast<size_t>(i)]);
      const std::u16string stocat = TextCamp(CitesteCamp(*FTabel, i));
      if (!fisier.empty() && !stocat.empty() && TextComparabil(fisier, 0) != TextComparabil(stocat, 0))
        AdaugaAvertizare(model, fxmDiferaDeArticol, u"Mark", fisier,
                         {u"Mark", ValoareAfisata(fisier), ValoareAfisata(stocat)});
    }
  }
  // 2. Vocabularies and colours.
  if (FVocabularCamp.empty()) {
    // Built on the first article and kept for the rest of the file. Only registered fields are
    // considered, and the colour field is listed even though it has no vocabulary entry.
    FVocabularCamp.assign(FCampuri.size(), -1);
    for (size_t i = 0; i < FCampuri.size(); ++i) {
      if (FCampuri[i].Tip != ftaRegistru) continue;
      for (size_t v = 0; v < std::size(kVocabulare); ++v)
        if (FCampuri[i].Coloana->NumeXML == kVocabulare[v].NumeXml) FVocabularCamp[i] = static_cast<int>(v);
      if (FVocabularCamp[i] >= 0 || FCampuri[i].Coloana->NumeXML == u"Colour") FCampuriVocabular.push_back(i);
    }
  }
  for (const size_t i : FCampuriVocabular) {
    if (!a.swPrezent[i]) continue;
    const std::u16string& numeXml = FCampuri[i].Coloana->NumeXML;
    const VocabularColoana* voc = FVocabularCamp[i] < 0 ? nullptr : &kVocabulare[FVocabularCamp[i]];
    // Colours are checked only when the host supplied a colour list.
    const bool culoare = numeXml == u"Colour" && !FCulori.empty();
    if (voc == nullptr && !culoare) continue;
    const std::u16string valoare = TextCamp(a.Valori[i]);
    if (valoare.empty()) continue;
    // An empty host vocabulary turns the check off, and a Currency of "0" passes whatever the
    // vocabulary holds.
    if (voc != nullptr && !FVocabulare[voc->Vocabular].empty() && !(numeXml == u"Currency" && valoare == u"0")) {
      if (FVocabulare[voc->Vocabular].contains(valoare)) continue;
      std::u16string lista;
      // With no list name, the vocabulary's non-empty values are joined in parentheses: {"buc",
      // "", "m"} gives "(buc, m)".
      if (voc->NumeLista != nullptr) {
        lista = voc->NumeLista;
      } else {
        for (const auto& v : FCtx.Vocabulare[voc->Vocabular]) {
          if (v.empty()) continue;
          if (!lista.empty()) lista += u", ";
          lista += v;
        }
        lista = u"(" + lista + u")";
      }
      // The suggestion is the vocabulary value with the same folded form, or empty when none has
      // it.
      const auto s = FVocabularePliate[voc->Vocabular].find(FormaPliata(valoare));
      AdaugaAvertizare(model, fxmNuExistaIn, numeXml, valoare, {numeXml, ValoareAfisata(valoare), lista},
                       s == FVocabularePliate[voc->Vocabular].end() ? u"" : s->second);
    } else if (culoare && !FCulori.contains(valoare)) {
      const auto s = FCuloriPliate.find(FormaPliata(valoare));
      AdaugaAvertizare(model, fxmNuExistaIn, u"Colour", valoare, {u"Colour", ValoareAfisata(valoare), u"*Culori.cds"},
                       s == FCuloriPliate.end() ? u"" : s->second);
    }
  }
  // 3. What a new article needs.
  if (!a.swExistent) {
    // For a new article, Currency is demanded only when the price read is non-zero.
    // ConsumptionCategory and MU are demanded whenever the table has their field.
    if (FReguli.Currency >= 0 && NumarCamp(ValoareArticol(a, FReguli.Price)) != 0 &&
        Alb(TextArticol(a, FReguli.Currency)))
      AdaugaAvertizare(model, fxmLipseste, u"Currency", u"", {u"Currency"});
    for (const auto& [nume, camp] : {std::pair<const char16_t*, int>{u"ConsumptionCategory", FReguli.ConsumptionCategory},
                                     std::pair<const char16_t*, int>{u"MU", FReguli.MU}})
      if (camp >= 0 && Alb(TextArticol(a, camp))) AdaugaAvertizare(model, fxmLipseste, nume, u"", {nume});
  }
  // 4. The code against the code column of the host's sets tables.
  if (a.Cod.size() > 20) {
    const TFerXmlLatimeCod latime = LatimeCod();
    // A width of 0 or less means no check. With width 25 and a 28-character code, the warning
    // carries "28" and "25", and its detail names the host table.
    if (latime.Latime > 0 && static_cast<size_t>(latime.Latime) < a.Cod.size()) {
      const std::int32_t i = AdaugaAvertizare(model, fxmMotivLungime, u"Code", a.Cod,
                                              {TextNumar(static_cast<long long>(a.Cod.size())), TextNumar(latime.Latime)});
      SeteazaDetalii(i, {latime.Tabel});
    }
  }
  // 5. Cam lock codes.
  if (a.Cod.size() > 30 && TextArticol(a, FReguli.FittingType) == u"Blocator") {
    const std::int32_t i = AdaugaAvertizare(model, fxmMotivLungime, u"Code", a.Cod,
                                            {TextNumar(static_cast<long long>(a.Cod.size())), u"30"});
    SeteazaDetalii(i, {u"<CamLocksRecord> Code"});
  }
  // 6. The old code.
  if (const int i = FReguli.OldCode; i >= 0 && a.swPrezent[static_cast<size_t>(i)]) {
    const std::u16string vechi = TextCamp(a.Valori[static_cast<size_t>(i)]);
    if (!vechi.empty() && vechi == a.CodScris)
      AdaugaFaraEfect(model, u"OldCode", u"OldCode",
                      Format(u"OldCode=%s; %s", {AfisareArticol(a, i), AtributAfisat(u"Code", a.CodScris)}),
                      vechi);
  }
  // 7. Rebates.
  const int iMin = FReguli.MinRabbet, iMax = FReguli.MaxRabbet;
  // Runs only when the file gives at least one rebate; the other is taken from the stored record.
  // It is reported only when both are positive: min 12 and max 8 is reported, min 12 and max 0 is
  // not.
  if ((iMin >= 0 && a.swPrezent[static_cast<size_t>(iMin)]) || (iMax >= 0 && a.swPrezent[static_cast<size_t>(iMax)])) {
    const double minim = NumarCamp(ValoareArticol(a, iMin)), maxim = NumarCamp(ValoareArticol(a, iMax));
    if (minim > 0 && maxim > 0 && minim > maxim)
      AdaugaFaraEfect(model, u"MinRabbet", u"MinRabbet",
                      Format(u"%s=%s; %s=%s", {std::u16string(u"MinRabbet"), AfisareArticol(a, iMin),
                                               std::u16string(u"MaxRabbet"), AfisareArticol(a, iMax)}),
                      AfisareArticol(a, iMin));
  }
  // 8. The members of a group, checked at the end of the file.
  if (TextArticol(a, FReguli.Use) == u"!GROUP")
    for (const auto& [coloana, camp] : {std::pair<const char16_t*, int>{u"Functions", FReguli.Functions},
                                        std::pair<const char16_t*, int>{u"GroupInwardOpening", FReguli.GroupInwardOpening},
                                        std::pair<const char16_t*, int>{u"GroupOutwardOpening", FReguli.GroupOutwardOpening}}) {
      const std::u16string text = TextArticol(a, camp);
      for (const auto linie : ImparteLinii(text)) {
        const std::u16string_view cod = TaieBlancuri(linie);
        // Blank lines, comment lines and any line holding "(" are not taken as member codes.
        if (cod.empty() || cod.starts_with(u"//") || cod.find(u'(') != std::u16string_view::npos) continue;
        FMembri.push_back({a.Ordin, a.Model, coloana, std::u16string(cod)});
      }
    }
}

// Called from SfarsitFisier. Only members of units planned as new or replaced are checked. A
// member is found if the table holds its exact code or if the file gives it to an article that
// ended up new.
void TFerXmlImportArticole::VerificaMembri() {
  // The codes of the new articles: those the file's articles take, of the
  // articles that end up new.
  const auto nou = [&](const std::u16string& cod) {
    const std::int32_t t = FTinte.Cauta(cod);
    // FOrdinTinte is indexed by the position Cauta returns. Ordinals are 1-based, hence the "- 1"
    // into FActiuni.
    return t >= 0 && FActiuni[static_cast<size_t>(FOrdinTinte[static_cast<size_t>(t)] - 1)] == fxaNou;
  };
  for (const auto& m : FMembri) {
    const TFerXmlActiune actiune = FActiuni[static_cast<size_t>(m.Ordin - 1)];
    if (actiune != fxaNou && actiune != fxaInlocuit) continue;
    if (FCodExact.contains(m.Cod) || nou(m.Cod)) continue;
    std::u16string sugestie;
    // The suggestion is first a unique tolerant match that differs from the code, then a folded
    // match that differs, else none.
    if (const auto t = FCodTolerant.find(FormaToleranta(m.Cod)); t != FCodTolerant.end() && t->second >= 0 &&
                                                                 FCoduri[static_cast<size_t>(t->second)] != m.Cod)
      sugestie = FCoduri[static_cast<size_t>(t->second)];
    else if (const auto p = FCodPliat.find(FormaPliata(m.Cod)); p != FCodPliat.end() && p->second != m.Cod)
      sugestie = p->second;
    AdaugaAvertizare(m.Model, fxmArticolInexistent, m.Atribut, m.Cod, {m.Cod}, sugestie);
  }
}

}  // namespace kavelo
