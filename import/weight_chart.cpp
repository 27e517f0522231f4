// The weight chart of an article: the chart attribute, the WeightChart
// element and its rows, their checks, and the canonical texts that tell
// whether a stored chart changes.
#include <algorithm>
#include <array>
#include <map>

#include "format/lookups.h"
#include "import/articles_import.h"
#include "platform/ascii.h"
#include "platform/text_format.h"

namespace kavelo {

namespace {

// "X10", "Y012": a point beyond the tenth.
bool PunctDincolo(std::u16string_view nume) {
  // A name needs an X or Y prefix and at least one character after it, and every such character
  // must be a digit.
  if (nume.size() < 2 || (nume[0] != u'X' && nume[0] != u'Y')) return false;
  const std::u16string_view cifre = nume.substr(1);
  for (const char16_t c : cifre)
    if (c < u'0' || c > u'9') return false;
  // Leading zeros are skipped, and at least two significant digits must remain. For example,
  // "Y012" gives 3 - 1 = 2, which is true. "X09" gives 2 - 1 = 1, which is false. "X00" has no
  // nonzero digit, which is false.
  const size_t prima = cifre.find_first_not_of(u'0');
  return prima != std::u16string_view::npos && cifre.size() - prima >= 2;
}

// Whether two values show the same text (whole numbers compared as numbers).
bool AceeasiValoare(const TValoareCamp& a, const TValoareCamp& b) {
  const auto* x = std::get_if<std::int64_t>(&a);
  const auto* y = std::get_if<std::int64_t>(&b);
  if (x != nullptr && y != nullptr) return *x == *y;
  return TextCamp(a) == TextCamp(b);
}

// Trims the text, takes its shown value and puts it in double quotes.
std::u16string Ghilimele(std::u16string_view text) { return u"\"" + ValoareAfisata(TaieXml(text)) + u"\""; }

}  // namespace

// Any non-empty value of the chart attribute is an error whose parameter is the empty quoted text.
void TFerXmlImportArticole::AtributDiagrama(TFerXmlArticolCitit& a, const TFerXmlAtribut& atribut) {
  a.swAtributDiagrama = true;
  a.NumeAtributDiagrama = atribut.Nume;
  if (!atribut.Valoare.empty())
    AdaugaEroare(a.Model, fxmMotivValori, atribut.Nume, atribut.Valoare, {u"\"\""});
}

// Clears any rows read before. Each child row gets its own problem path and, once it passes
// VerificaElement, is read into a.Diagrama. KgPerMP values repeated across rows are reported once
// per value, in order of first appearance. For example, values 5, 7, 5 give one error for 5 with
// count "2".
void TFerXmlImportArticole::CitesteDiagrama(TFerXmlArticolCitit& a, const TFerXmlNod& nod,
                                            const TFerXmlProblema& model) {
  a.swElementDiagrama = true;
  a.Diagrama.clear();
  for (const auto& [nume, valoare] : nod.Atribute)
    AdaugaEroare(model, fxmNepermisAici, nume, valoare, {nume}, u"<WeightChartRecord>");
  if (nod.swText) AdaugaEroare(model, fxmNepermisAici, u"", u"", {Ghilimele(nod.Text)});

  // Worked out once from the number of children, so every row's name in the path has the same
  // width.
  const std::int64_t latime = LatimeOrdin(static_cast<std::int32_t>(nod.Copii.size()));
  const int iKg = FiKgPerMP;
  std::vector<std::int64_t> ordine;  // KgPerMP values in order of first appearance
  std::map<std::int64_t, int> numar;
  bool citit = false;
  // Counts every child, including refused ones, so a row's position is its place among the
  // children.
  std::int64_t q = 0;
  // The model of a row's problems is rewritten in place for every row.
  TFerXmlProblema& m = FModelRandDiagrama;
  m = ModelProblema(model.OrdinUnitate, model.EtichetaUnitate, u"");
  std::u16string& kg = FValoareKg;
  for (const auto& copil : nod.Copii) {
    ++q;
    std::u16string& cale = m.Cale;
    // The path is rebuilt from the element's path for every row, since m is shared between rows.
    cale.assign(model.Cale);
    cale += u" / ";
    cale += NumeOrdinPozitie(u"WeightChartRecord", static_cast<std::int32_t>(latime), q, copil->Linie, copil->Coloana);
    if (ValoareAtribut(*copil, fxeDiagrama, u"KgPerMP", kg)) {
      cale += u" KgPerMP=";
      cale += ValoareAfisata(kg);
    }
    // A refused row is skipped and does not count as read.
    if (!VerificaElement(fxcArticole, FFisier.Versiune, copil->Nume, FProbleme, m, u"WeightChartRecord")) continue;
    CitesteRandDiagrama(a, *copil, m);
    citit = true;
    // back() is the row CitesteRandDiagrama just appended. Only whole-number values are counted,
    // and none when the model has no KgPerMP field.
    if (iKg >= 0)
      if (const auto* v = std::get_if<std::int64_t>(&a.Diagrama.back()[static_cast<size_t>(iKg)]))
        if (numar[*v]++ == 0) ordine.push_back(*v);
  }
  // Also reached when every child was refused.
  if (!citit) AdaugaEroare(model, fxmLipseste, u"", u"", {u"<WeightChartRecord>"});
  for (const std::int64_t v : ordine)
    if (numar[v] >= 2) AdaugaEroare(model, fxmApareDeMaiMulteOri, u"KgPerMP", TextNumar(v), {TextNumar(numar[v])});
}

void TFerXmlImportArticole::CitesteRandDiagrama(TFerXmlArticolCitit& a, const TFerXmlNod& nod,
                                                const TFerXmlProblema& model) {
  TRandDiagrama rand(static_cast<size_t>(FModelDiagrama.NrCampuri()));
  // Problems added by RezolvaNod are those from n0 onward; only these are searched and filtered
  // below.
  const std::int32_t n0 = FProbleme.Count();
  const std::vector<TFerXmlAtribut>& atribute = FNume->RezolvaNod(nod, fxeDiagrama, FProbleme, model);
  // A point beyond the chart's is not allowed here: for each such attribute
  // the last problem of an unknown attribute of its name gives way to that
  // error. The node's problems are gone through once, however many there are.
  std::map<std::u16string_view, std::int32_t> dincolo;  // of each name, the attributes left to match
  for (const auto& at : atribute)
    if (at.Pas == fxnNecunoscut && PunctDincolo(at.Nume)) ++dincolo[at.Nume];
  if (!dincolo.empty()) {
    std::vector<bool> sterse(static_cast<size_t>(FProbleme.Count() - n0), false);
    // Goes backward so the last matching problems go first. The count per name allows no more
    // removals than there are such attributes. For example, two unknown "X10" attributes remove
    // two problems and add two errors.
    for (std::int32_t i = FProbleme.Count() - 1; i >= n0; --i) {
      if (FProbleme.Mesaj(i) != fxmAtributNecunoscut) continue;
      const auto it = dincolo.find(FProbleme[i].Atribut);
      if (it == dincolo.end() || it->second == 0) continue;
      --it->second;
      sterse[static_cast<size_t>(i - n0)] = true;
    }
    FProbleme.Pastreaza([&](std::int32_t i) { return !sterse[static_cast<size_t>(i - n0)]; }, n0);
    for (const auto& at : atribute)
      if (at.Pas == fxnNecunoscut && PunctDincolo(at.Nume))
        AdaugaEroare(model, fxmNepermisAici, at.Nume, at.Valoare, {at.Nume});
  }
  FNume->VerificaObligatorii(fxeDiagrama, nod, FProbleme, model, atribute);
  if (nod.swText) AdaugaEroare(model, fxmNepermisAici, u"", u"", {Ghilimele(nod.Text)});
  for (const auto& copil : nod.Copii) AdaugaEroare(model, fxmNepermisAici, u"", u"", {u"<" + copil->Nume + u">"});
  // Duplicates and attributes that do not resolve to a column are skipped, as are columns without
  // a chart field. A failed conversion leaves the field as it was constructed.
  for (const auto& at : atribute) {
    if (at.swDublura || (at.Pas != fxnColoana && at.Pas != fxnAliasRO)) continue;
    const int camp = CampDiagrama(*at.Coloana);
    if (camp < 0) continue;
    TValoareCamp v;
    if (Converteste(*at.Coloana, &FModelDiagrama.Camp(camp), v, model, at.Valoare, at.Nume))
      rand[static_cast<size_t>(camp)] = std::move(v);
  }

  // The row check: points given without gaps, and at least three different points.
  static const std::array<std::u16string, 10> kX = {u"X0", u"X1", u"X2", u"X3", u"X4",
                                                    u"X5", u"X6", u"X7", u"X8", u"X9"};
  static const std::array<std::u16string, 10> kY = {u"Y0", u"Y1", u"Y2", u"Y3", u"Y4",
                                                    u"Y5", u"Y6", u"Y7", u"Y8", u"Y9"};
  // Which points are given (not blank), in one look at the attributes.
  std::array<bool, 10> areX{}, areY{};
  for (const auto& at : atribute) {
    // Blank values do not count as given.
    if (at.swDublura || (at.Pas != fxnColoana && at.Pas != fxnAliasRO) || TaieBlancuri(at.Valoare).empty()) continue;
    const std::u16string& n = at.Coloana->NumeXML;
    if (n.size() == 2 && (n[0] == u'X' || n[0] == u'Y') && n[1] >= u'0' && n[1] <= u'9')
      (n[0] == u'X' ? areX : areY)[static_cast<size_t>(n[1] - u'0')] = true;
  }
  // Every point up to the highest one given must have both values; a missing X is reported before
  // a missing Y. For example, with X0, Y0 and X2 given, X1 and Y2 are reported.
  int ultim = -1;
  for (int p = 0; p <= 9; ++p)
    if (areX[static_cast<size_t>(p)] || areY[static_cast<size_t>(p)]) ultim = p;
  for (int p = 0; p <= ultim; ++p) {
    const std::u16string& x = kX[static_cast<size_t>(p)];
    const std::u16string& y = kY[static_cast<size_t>(p)];
    if (!areX[static_cast<size_t>(p)])
      AdaugaEroare(model, fxmLipseste, x, u"", {x});
    else if (!areY[static_cast<size_t>(p)])
      AdaugaEroare(model, fxmLipseste, y, u"", {y});
  }
  // Points with both values, in order: their number and their two fields.
  struct TPunct {
    std::int64_t Numar;
    size_t X, Y;
  };
  std::array<TPunct, 10> puncte;
  size_t nrPuncte = 0;
  for (std::int64_t p = 0; p <= 9; ++p) {
    // A negative index means the model lacks that field. A point with either value null is left
    // out.
    const int ix = FiX[static_cast<size_t>(p)], iy = FiY[static_cast<size_t>(p)];
    if (ix < 0 || iy < 0 || EsteNul(rand[static_cast<size_t>(ix)]) || EsteNul(rand[static_cast<size_t>(iy)])) continue;
    puncte[nrPuncte++] = {p, static_cast<size_t>(ix), static_cast<size_t>(iy)};
  }
  // At least three different points (two are the same when their texts are).
  const auto acelasi = [&rand](const TPunct& a, const TPunct& b) {
    return AceeasiValoare(rand[a.X], rand[b.X]) && AceeasiValoare(rand[a.Y], rand[b.Y]);
  };
  std::array<size_t, 3> diferite{};
  size_t nrDiferite = 0;
  // Keeps points that differ from all points kept so far, and stops at three. For example, (1,2),
  // (1,2), (3,4) give only two.
  for (size_t i = 0; i < nrPuncte && nrDiferite < 3; ++i)
    if (std::none_of(diferite.begin(), diferite.begin() + static_cast<std::ptrdiff_t>(nrDiferite),
                     [&](size_t d) { return acelasi(puncte[d], puncte[i]); }))
      diferite[nrDiferite++] = i;
  const bool gol = std::all_of(rand.begin(), rand.end(), [](const TValoareCamp& v) { return EsteNul(v); });
  if (gol || nrDiferite < 3) {
    std::u16string detaliu;
    if (FiKgPerMP >= 0) detaliu = u"KgPerMP=" + TextCamp(rand[static_cast<size_t>(FiKgPerMP)]);
    for (size_t i = 0; i < nrPuncte; ++i) {
      const TPunct& p = puncte[i];
      // Builds the detail text. For example, it gives "KgPerMP=5; X0=1; Y0=2". Without a KgPerMP
      // field, the detail starts with "; ".
      detaliu = Format(u"%s; X%d=%s; Y%d=%s", {detaliu, p.Numar, TextCamp(rand[p.X]), p.Numar, TextCamp(rand[p.Y])});
    }
    AdaugaFaraEfect(model, u"WeightChartRecord", u"<WeightChartRecord>", detaliu, u"");
  }
  // The row is kept even when it was flagged, and CitesteDiagrama reads it through back().
  a.Diagrama.push_back(std::move(rand));
}

void TFerXmlImportArticole::DiagramaSiAtribut(const TFerXmlArticolCitit& a) {
  // Both checks apply only when the WeightChart element was present.
  if (!a.swElementDiagrama) return;
  if (a.swAtributDiagrama)
    AdaugaFaraEfect(a.Model, u"WeightChart", AtributAfisat(a.NumeAtributDiagrama, u""), u"<WeightChart>", u"");
  // The database has no chart column, so the element is warned of as an unknown attribute.
  if (FiDiagrama < 0) AdaugaAvertizare(a.Model, fxmAtributNecunoscut, u"WeightChart", u"", {u"<WeightChart>"});
}

std::u16string TFerXmlImportArticole::TextRandDiagrama(const TRandDiagrama& rand) const {
  std::u16string text;
  for (int i = 0; i < FModelDiagrama.NrCampuri(); ++i) {
    if (i > 0) text += u'\x01';
    // Each field's canonical text, with fields separated by \x01.
    text += TextCanonic(FModelDiagrama.Camp(i), FColDiagrama[static_cast<size_t>(i)], true, rand[static_cast<size_t>(i)]);
  }
  return text;
}

std::u16string TFerXmlImportArticole::TextDiagrama(const std::vector<TRandDiagrama>& randuri) const {
  std::vector<std::u16string> texte;
  for (const auto& r : randuri) texte.push_back(TextRandDiagrama(r));
  // Rows are sorted before joining, so two charts with the same rows in a different order give the
  // same text.
  std::sort(texte.begin(), texte.end());
  std::u16string text;
  for (size_t i = 0; i < texte.size(); ++i) {
    if (i > 0) text += u'\x02';
    text += texte[i];
  }
  return text;
}

std::u16string TFerXmlImportArticole::TextDiagramaStocata() const {
  const TValoareCamp& v = FTabel->Valoare(FiDiagrama);
  // A null value, a value that is not bytes, and empty content all give the empty text, which is
  // also the text of a chart with no rows.
  if (EsteNul(v)) return std::u16string();
  const std::string* octeti = std::get_if<std::string>(&v);
  const std::string continut = octeti != nullptr ? *octeti : std::string();
  if (continut.empty()) return std::u16string();
  TTabelMemorie stocat;
  try {
    stocat.Incarca(continut);
  } catch (const std::exception&) {
    // Content that fails to load gives a single NUL character instead of a chart's text.
    return std::u16string(1, u'\0');
  }
  std::vector<int> harta;
  // Stored fields are found by name. A field the stored table lacks reads as a null value, so the
  // stored rows take the model's layout.
  for (int i = 0; i < FModelDiagrama.NrCampuri(); ++i) harta.push_back(stocat.IndexCamp(FModelDiagrama.Camp(i).Nume));
  std::vector<TRandDiagrama> randuri;
  for (stocat.First(); !stocat.Eof(); stocat.Next()) {
    TRandDiagrama r;
    for (const int i : harta) r.push_back(i < 0 ? TValoareCamp() : stocat.Valoare(i));
    randuri.push_back(std::move(r));
  }
  return TextDiagrama(randuri);
}

void TFerXmlImportArticole::ExportVechi() {
  // Applies only to files before version 2 that use the weight chart alias.
  if (FFisier.Versiune >= 2 || !FFisier.swAliasDiagramaGreutate) return;
  std::vector<std::u16string> coduri;
  // The new articles in file order: the codes the articles take are in that order.
  for (std::int32_t t = 0; t < FTinte.Nr(); ++t) {
    // FOrdinTinte holds 1-based indexes into the actions. Taking targets in order lists the codes
    // in file order. Only new articles without a chart are listed.
    const auto k = static_cast<size_t>(FOrdinTinte[static_cast<size_t>(t)] - 1);
    if (FActiuni[k] == fxaNou && FFaraDiagrama[k]) coduri.push_back(AtributAfisat(u"Code", FTinte.Text(t)));
  }
  if (coduri.empty()) return;
  const std::int32_t i =
      AdaugaAvertizare(ModelProblema(0, u"", u""), fxmExportVechi, u"", u"", {u"2026.0.79", u"<WeightChart>"});
  // One warning holds every such code as its details.
  SeteazaDetalii(i, std::move(coduri));
}

}  // namespace kavelo
