/*
 * Imports a hardware articles file in two passes and builds a plan of outcomes and problems. The
 * first pass lists the file's units. Pregateste then maps each table field to a format column and
 * indexes the stored codes, colours and vocabularies. The second pass hands each unit to
 * CitesteRecord, which resolves attributes, converts values, reads the weight chart, identifies
 * the article against the stored codes and the file's earlier codes, applies the article rules and
 * plans it. SfarsitFisier then checks group members and counts the outcomes. Progress runs from 0
 * to 500 in the first pass and from 500 to 1000 in the second.
 */
#include "import/articles_import.h"

#include <algorithm>
#include <optional>

#include "format/lookups.h"
#include "import/read_ahead.h"
#include "platform/ascii.h"
#include "platform/text_format.h"

namespace kavelo {

// Problems go into plan.Probleme through the base class, and the plan is held by reference, so it
// must outlive this object.
TFerXmlImportArticole::TFerXmlImportArticole(const TFerXmlContext& ctx, TFerXmlProgres progres,
                                             TFerXmlPlanArticole& plan)
    : TFerXmlValori(plan.Probleme), FCtx(ctx), FPlan(plan), FProgres(std::move(progres)) {}

// Clamped to 0..1000, and the callback runs only when the thousandth changes, so repeated calls
// with the same value cost nothing.
void TFerXmlImportArticole::Progres(std::int64_t valoare) {
  valoare = std::clamp<std::int64_t>(valoare, 0, 1000);
  if (valoare == FProgresAnterior) return;
  FProgresAnterior = valoare;
  if (FProgres) FProgres(static_cast<std::int32_t>(valoare), 1000);
}

void TFerXmlImportArticole::Executa(InputStream& stream) {
  const TFerXmlProgres progresPas1 = [this](std::int32_t citit, std::int32_t total) {
    // Scales first-pass reading into 0..500, and max(total, 1) avoids dividing by zero: 3 of 10
    // read gives 150.
    Progres(500LL * citit / std::max(total, 1));
  };
  // The second pass must find the file as the first one read it.
  const AmprentaFlux amprenta = stream.Amprenta();
  TFerXmlImpartirePas1 impartire;
  impartire.swRapid = FCtx.swPas1Rapid;
  // On failure the import ends with no plan entries. If the first pass used the quick look
  // (swNeverificat), FPlan.swReluare is set.
  if (!FerXmlCitestePas1(stream, fxcArticole, FProbleme, progresPas1, FFisier, impartire)) {
    // A fatal problem of units the quick look listed is the parser's to find.
    if (FFisier.swNeverificat) FPlan.swReluare = true;
    return;
  }
  // Generator and version are copied even when the file turns out to hold no units.
  FPlan.Generator = FFisier.Generator;
  FPlan.Versiune = FFisier.Versiune;
  if (FFisier.Unitati.empty()) {
    if (FFisier.swNeverificat) FPlan.swReluare = true;  // no second pass to check the quick look
    return;
  }
  Pregateste();
  // Every unit starts refused and keeps that unless later steps set another action. A unit that
  // returns early therefore counts as refused in SfarsitFisier.
  FActiuni.assign(FFisier.Unitati.size(), fxaRefuzat);
  FFaraDiagrama.assign(FFisier.Unitati.size(), false);
  FLatimeOrdin = LatimeOrdin(static_cast<std::int32_t>(FFisier.Unitati.size()));
  std::optional<TFerXmlVerificarePas1> verificare;
  // A check of the quick look is made only when the first pass left it unverified.
  if (FFisier.swNeverificat) verificare.emplace(FFisier);
  // If the second pass fails, SfarsitFisier does not run, so no member checks or counts are made,
  // and progress never reaches 1000.
  if (!CitesteUnitati(
          stream, FFisier.Unitati, amprenta, [this](TFerXmlNod& nod, std::int32_t ordin) { CitesteRecord(nod, ordin); },
          FProbleme, verificare ? &*verificare : nullptr, &FPlan.swReluare))
    return;
  SfarsitFisier();
  Progres(1000);
}

void TFerXmlImportArticole::Pregateste() {
  FTabel = FCtx.Articole;
  // Throws before anything is read from the table, so the caller gets an exception rather than a
  // plan.
  if (FTabel == nullptr) throw Exceptie(u"TFerXmlContext.Articole: no articles table was given");
  FCampPeColoana.clear();
  FCampDiagramaPeColoana.clear();
  FiCod = FTabel->CampDupaNume(u"COD_MAG");
  FNume = std::make_unique<TFerXmlNumeAtribute>(fxcArticole, FFisier.ColoaneClient, FFisier.Versiune);
  std::vector<std::u16string> nume;
  for (int i = 0; i < FTabel->NrCampuri(); ++i) nume.push_back(FTabel->Camp(i).Nume);
  FNume->SeteazaCampuriTinta(fxeArticol, nume);
  FPlan.CampuriTinta = nume;
  FPlan.NumeXML.clear();
  FCampuri.assign(nume.size(), TFerXmlCampArticol());
  // Classifies each field. The code field matches COD_MAG. A nested column becomes the chart
  // field, and with several nested columns the last one wins. An active column is registered by
  // XML name. An unknown name becomes a client field only when it is a client column and the field
  // is writable; anything else stays unwritten.
  for (int i = 0; i < static_cast<int>(nume.size()); ++i) {
    const TFerXmlColoana* c = ColoanaDupaRO(fxeArticol, nume[static_cast<size_t>(i)]);
    FPlan.NumeXML.push_back(c != nullptr ? c->NumeXML : nume[static_cast<size_t>(i)]);
    TFerXmlCampArticol& camp = FCampuri[static_cast<size_t>(i)];
    if (c != nullptr) {
      if (i == FiCod) {
        camp = {ftaCod, c};
      } else if (c->Tip == fxtImbricat) {
        camp.Tip = ftaDiagrama;
        FiDiagrama = i;
      } else if (c->Activa()) {
        camp = {ftaRegistru, c};
        FIndexArt.emplace(c->NumeXML, i);
      }
    } else if (FNume->EsteColoanaClient(fxeArticol, nume[static_cast<size_t>(i)]) && CampScriibil(FTabel->Camp(i))) {
      camp.Tip = ftaClient;
    }
  }
  FPlan.IndexCod = FiCod;
  FPlan.IndexDiagrama = FiDiagrama;
  // Aggregate initialisation: the order here must match the member order of TCampuriReguli.
  FReguli = {CampColoana(u"Mark"),      CampColoana(u"Currency"),  CampColoana(u"Price"),
             CampColoana(u"ConsumptionCategory"), CampColoana(u"MU"), CampColoana(u"FittingType"),
             CampColoana(u"OldCode"),   CampColoana(u"MinRabbet"), CampColoana(u"MaxRabbet"),
             CampColoana(u"Use"),       CampColoana(u"Functions"), CampColoana(u"GroupInwardOpening"),
             CampColoana(u"GroupOutwardOpening")};
  FPlan.IndexPret = CampColoana(u"Price");
  FPlan.IndexCuloare = CampColoana(u"Colour");
  // Looked up by the table's field name directly, not through the format's column map.
  FPlan.IndexDataModifPret = FTabel->IndexCamp(u"DataModifPret");
  FCampuriLinii.clear();
  for (size_t i = 0; i < FCampuri.size(); ++i)
    if (FCampuri[i].Tip == ftaRegistru &&
        (FCampuri[i].Coloana->Tip == fxtListaCoduri || FCampuri[i].Coloana->Tip == fxtListaNumere))
      FCampuriLinii.push_back(i);

  // The chart model is built once. FColDiagrama runs in step with its fields and holds null where
  // a field has no format column.
  DefinesteTabelDiagrama(FModelDiagrama);
  for (int i = 0; i < FModelDiagrama.NrCampuri(); ++i) {
    const TFerXmlColoana* c = ColoanaDupaRO(fxeDiagrama, FModelDiagrama.Camp(i).Nume);
    FColDiagrama.push_back(c);
    if (c != nullptr) FIndexDiagrama.emplace(c->NumeXML, i);
  }
  FiKgPerMP = FModelDiagrama.IndexCamp(u"KgPerMP");
  for (int p = 0; p <= 9; ++p) {
    FiX[static_cast<size_t>(p)] = FModelDiagrama.IndexCamp(u"X" + TextNumar(p));
    FiY[static_cast<size_t>(p)] = FModelDiagrama.IndexCamp(u"Y" + TextNumar(p));
  }

  // The first key stores its position. A second occurrence turns it into -2, and each later one
  // lowers it by one more: code "A" at positions 4 and 9 ends as -2, and a third copy gives -3. A
  // negative value marks a duplicate, which Identifica refuses.
  const auto adauga = [](std::unordered_map<std::u16string, std::int32_t>& index, std::u16string cheie,
                         std::int32_t p) {
    const auto [it, nou] = index.emplace(std::move(cheie), p);
    if (!nou) it->second = it->second >= 0 ? -2 : it->second - 1;
  };
  // Walks every stored record once. FCoduri and FSemne share positions. FCodPliat keeps the first
  // code met for each folded form, since emplace does not overwrite.
  for (FTabel->First(); !FTabel->Eof(); FTabel->Next()) {
    const auto p = static_cast<std::int32_t>(FCoduri.size());
    std::u16string cod = TextCamp(FTabel->Valoare(FiCod));
    FSemne.push_back(FTabel->Semn());
    adauga(FCodExact, cod, p);
    adauga(FCodTolerant, FormaToleranta(cod), p);
    FCodPliat.emplace(FormaPliata(cod), cod);
    FCoduri.push_back(std::move(cod));
  }

  for (const auto& c : FCtx.CuloriFeronerie) {
    FCulori.insert(c);
    FCuloriPliate.emplace(FormaPliata(c), c);
  }
  for (int v = 0; v < kNrVocabulare; ++v)
    for (const auto& valoare : FCtx.Vocabulare[static_cast<size_t>(v)]) {
      FVocabulare[static_cast<size_t>(v)].insert(valoare);
      FVocabularePliate[static_cast<size_t>(v)].emplace(FormaPliata(valoare), valoare);
    }
}

// -1 when no registered field carries that XML name.
int TFerXmlImportArticole::CampColoana(std::u16string_view numeXml) const {
  const auto it = FIndexArt.find(numeXml);
  return it == FIndexArt.end() ? -1 : it->second;
}

// Cached by the column's address. A miss is cached as -1 too, so each column is looked up by name
// only once.
int TFerXmlImportArticole::CampColoana(const TFerXmlColoana& coloana) {
  const auto [it, nou] = FCampPeColoana.try_emplace(&coloana, -1);
  if (nou) it->second = CampColoana(coloana.NumeXML);
  return it->second;
}

// As above, for the chart's fields.
int TFerXmlImportArticole::CampDiagrama(const TFerXmlColoana& coloana) {
  const auto [it, nou] = FCampDiagramaPeColoana.try_emplace(&coloana, -1);
  if (nou) {
    const auto camp = FIndexDiagrama.find(coloana.NumeXML);
    if (camp != FIndexDiagrama.end()) it->second = camp->second;
  }
  return it->second;
}

// A value the file gives wins. Otherwise an existing article falls back to the current table
// record, so that record must be its own. A new article gets an empty value.
TValoareCamp TFerXmlImportArticole::ValoareArticol(const TFerXmlArticolCitit& a, int i) const {
  if (i < 0) return TValoareCamp();
  if (a.swPrezent[static_cast<size_t>(i)]) return a.Valori[static_cast<size_t>(i)];
  if (a.swExistent) return CitesteCamp(*FTabel, i);
  return TValoareCamp();
}

std::u16string TFerXmlImportArticole::TextArticol(const TFerXmlArticolCitit& a, int camp) const {
  return TextCamp(ValoareArticol(a, camp));
}

// -1 yields an empty text. Otherwise the value is shown through its field's format column.
std::u16string TFerXmlImportArticole::AfisareArticol(const TFerXmlArticolCitit& a, int camp) const {
  if (camp < 0) return std::u16string();
  return ValoareStocataAfisata(ValoareArticol(a, camp), FCampuri[static_cast<size_t>(camp)].Coloana);
}

// k is the unit's 1-based ordinal. The second pass maps to 500..1000: unit 5 of 10 reports 750.
void TFerXmlImportArticole::CitesteRecord(TFerXmlNod& nod, std::int32_t k) {
  const auto nrUnitati = static_cast<std::int64_t>(FFisier.Unitati.size());
  Progres(500 + 500LL * k / std::max<std::int64_t>(nrUnitati, 1));
  // The problem count before this unit; PlanificaArticol gets it to tell this unit's problems
  // apart from earlier ones.
  const std::int32_t n0 = FProbleme.Count();
  const TFerXmlUnitate& u = FFisier.Unitati[static_cast<size_t>(k - 1)];
  const std::int32_t latime = FLatimeOrdin;
  // A unit that is not an article record is only checked as a foreign element and then dropped.
  if (!u.swUnitate) {
    VerificaElement(fxcArticole, FFisier.Versiune, nod.Nume, FProbleme,
                    ModelProblema(k, EtichetaStraina(u"Record", latime, u), u""), u"Record");
    return;
  }

  TFerXmlArticolCitit a;
  a.Ordin = k;
  a.Eticheta = EtichetaArticol(latime, u, u.Cheie);
  a.Model = ModelProblema(k, a.Eticheta, u"");
  a.CodScris = u.Cheie;
  a.Valori.assign(static_cast<size_t>(FTabel->NrCampuri()), TValoareCamp());
  a.swPrezent.assign(static_cast<size_t>(FTabel->NrCampuri()), false);
  const TFerXmlProblema& model = a.Model;

  const std::vector<TFerXmlAtribut>& atribute = FNume->RezolvaNod(nod, fxeArticol, FProbleme, model);
  FNume->VerificaObligatorii(fxeArticol, nod, FProbleme, model, atribute);
  if (nod.swText)
    AdaugaEroare(model, fxmNepermisAici, u"", u"", {u"\"" + ValoareAfisata(TaieXml(nod.Text)) + u"\""});
  // The count of units sharing the code comes from the first pass; blank codes are not reported.
  if (u.NrAparitii >= 2 && !TaieBlancuri(u.Cheie).empty()) {
    const std::int32_t i =
        AdaugaEroare(model, fxmApareDeMaiMulteOri, u"Code", u.Cheie, {TextNumar(u.NrAparitii)});
    SeteazaDetalii(i, EticheteAlteAparitii(FFisier.Unitati, u));
  }

  for (const TFerXmlAtribut& at : atribute) {
    if (at.swDublura) continue;
    if (at.Pas == fxnColoana || at.Pas == fxnAliasRO) {
      const TFerXmlColoana& c = *at.Coloana;
      // A blank Code is skipped, and "XY" in any case is refused. a.Cod is set only when the
      // conversion succeeds; otherwise it stays empty.
      if (c.NumeXML == u"Code") {
        if (TaieBlancuri(at.Valoare).empty()) continue;
        if (EgalFaraCaz(at.Valoare, u"XY")) {
          AdaugaEroare(model, fxmNepermisAici, at.Nume, at.Valoare, {u"\"" + at.Valoare + u"\""});
          continue;
        }
        TValoareCamp v;
        if (ConvertesteText(c, &FTabel->Camp(FiCod), v, model, at.Valoare, at.Nume)) a.Cod = at.Valoare;
      } else if (c.Tip == fxtImbricat) {
        AtributDiagrama(a, at);
      } else if (c.Tip != fxtIgnorat) {
        const int i = CampColoana(c);
        // A format column the table has no field for is warned about only when the file gives it a
        // value.
        if (i < 0) {
          if (!at.Valoare.empty()) AdaugaAvertizare(model, fxmAtributNecunoscut, at.Nume, at.Valoare, {at.Nume});
          continue;
        }
        TValoareCamp v;
        if (Converteste(c, &FTabel->Camp(i), v, model, at.Valoare, at.Nume)) {
          a.Valori[static_cast<size_t>(i)] = std::move(v);
          a.swPrezent[static_cast<size_t>(i)] = true;
        }
      }
    } else if (at.Pas == fxnColoanaClient) {
      const int i = FTabel->IndexCamp(at.NumeCamp);
      if (i >= 0 && FCampuri[static_cast<size_t>(i)].Tip == ftaClient) {
        TValoareCamp v;
        if (ConvertesteClient(FTabel->Camp(i), at.Nume, v, model, at.Valoare)) {
          a.Valori[static_cast<size_t>(i)] = std::move(v);
          a.swPrezent[static_cast<size_t>(i)] = true;
        }
      } else if (i >= 0) {
        ClientNeschimbabil(FTabel->Camp(i), at.Nume, model, at.Valoare);
      }
    }
  }

  int diagrame = 0;
  // Only the first WeightChart child is read; each further one is an error. Any other child is
  // checked as an element that does not belong here.
  for (const auto& copil : nod.Copii) {
    if (copil->Nume == u"WeightChart") {
      const TFerXmlProblema m =
          ModelProblema(k, a.Eticheta, copil->Nume + u" " + TextPozitie(copil->Linie, copil->Coloana));
      if (diagrame++ == 0)
        CitesteDiagrama(a, *copil, m);
      else
        AdaugaEroare(m, fxmNepermisAici, u"", u"", {u"<WeightChart>"});
    } else {
      const TFerXmlProblema m = ModelProblema(
          k, a.Eticheta,
          Format(u"<%s> (%d:%d)", {copil->Nume, std::int64_t{copil->Linie}, std::int64_t{copil->Coloana}}));
      VerificaElement(fxcArticole, FFisier.Versiune, copil->Nume, FProbleme, m, u"WeightChart");
    }
  }
  // Runs once the attributes and child elements have both been read.
  DiagramaSiAtribut(a);

  // Short-circuit: a unit already refused never reaches Identifica, so it never claims a code in
  // FTinte.
  if (FProbleme.UnitateRefuzata(k) || !Identifica(a)) return;
  // Makes the article's stored record current before the rule checks read stored values.
  if (a.swExistent) FTabel->MergiLaSemn(FSemne[static_cast<size_t>(a.IndexStocat)]);
  VerificaLinii(a);
  ReguliArticol(a);
  PlanificaArticol(a, n0);
}

// Tries three lookups in turn. An exact match comes first. Then a tolerant match, which rewrites
// a.Cod to the stored spelling with a warning. Last a folded match, which only warns with a
// suggestion and leaves the article new. A negative index means the table holds the code more than
// once, and the unit is refused.
bool TFerXmlImportArticole::Identifica(TFerXmlArticolCitit& a) {
  const TFerXmlProblema& model = a.Model;
  if (const auto it = FCodExact.find(a.Cod); it != FCodExact.end()) {
    if (it->second < 0) {
      AdaugaEroare(model, fxmArticolDublu, u"Code", a.Cod, {});
      return false;
    }
    a.IndexStocat = it->second;
  } else if (const auto tol = FCodTolerant.empty() ? FCodTolerant.end() : FCodTolerant.find(FormaToleranta(a.Cod));
             tol != FCodTolerant.end()) {
    if (tol->second < 0) {
      AdaugaEroare(model, fxmArticolDublu, u"Code", a.Cod, {});
      return false;
    }
    a.IndexStocat = tol->second;
    const std::u16string& stocat = FCoduri[static_cast<size_t>(tol->second)];
    AdaugaAvertizare(model, fxmCititCa, u"Code", a.Cod, {AtributAfisat(u"Code", a.Cod), AtributAfisat(u"Code", stocat)});
    a.Cod = stocat;
  } else if (const auto pl = FCodPliat.empty() ? FCodPliat.end() : FCodPliat.find(FormaPliata(a.Cod));
             pl != FCodPliat.end()) {
    AdaugaAvertizare(model, fxmNuExistaIn, u"Code", a.Cod,
                     {u"Code", ValoareAfisata(a.Cod),
                      FCtx.NumeArticole.empty() ? u"ArticoleFeronerie.cds" : FCtx.NumeArticole},
                     pl->second);
  }
  a.swExistent = a.IndexStocat >= 0;

  // Checks the code after any tolerant rewrite, so two written codes that resolve to the same
  // stored code also clash. Both units are refused. The earlier one loses its plan entries and any
  // written entry, and its action is reset.
  if (const std::int32_t t = FTinte.Cauta(a.Cod); t >= 0) {
    const std::int32_t ordin = FOrdinTinte[static_cast<size_t>(t)];
    const TFerXmlUnitate anterior = FFisier.Unitati[static_cast<size_t>(ordin - 1)];
    const std::u16string eticheta = EtichetaArticol(FLatimeOrdin, anterior, anterior.Cheie);
    const std::int32_t i = AdaugaEroare(model, fxmApareDeMaiMulteOri, u"Code", a.CodScris, {u"2"});
    SeteazaDetalii(i, {eticheta});
    // An earlier unit that is already refused gets no second error.
    if (!FProbleme.UnitateRefuzata(ordin)) {
      const std::int32_t j = AdaugaEroare(ModelProblema(ordin, eticheta, u""), fxmApareDeMaiMulteOri, u"Code",
                                          anterior.Cheie, {u"2"});
      SeteazaDetalii(j, {a.Eticheta});
      std::erase_if(FPlan.Articole, [&](const auto& p) { return p->Ordin == ordin; });
      if (FPlan.Scriere != nullptr) FPlan.Scriere->Retrage(ordin);
      FActiuni[static_cast<size_t>(ordin - 1)] = fxaRefuzat;
    }
    return false;
  }
  bool nou = false;
  // The code and its ordinal are added in the same order, keeping FTinte positions and FOrdinTinte
  // aligned.
  FTinte.Insereaza(a.Cod, nou);
  FOrdinTinte.push_back(a.Ordin);
  return true;
}

void TFerXmlImportArticole::SfarsitFisier() {
  // Member checks need the final actions, including refusals caused by later duplicates, so they
  // run only here.
  VerificaMembri();
  ExportVechi();
  FPlan.NrNeschimbate = static_cast<std::int32_t>(std::count(FActiuni.begin(), FActiuni.end(), fxaNeschimbat));
  FPlan.NrRefuzate = static_cast<std::int32_t>(std::count(FActiuni.begin(), FActiuni.end(), fxaRefuzat));
  FPlan.NrNoi = static_cast<std::int32_t>(std::count(FActiuni.begin(), FActiuni.end(), fxaNou));
}

// The plan's flags are set before the import starts. The caller receives the plan even when
// Executa returned early; an exception from Pregateste propagates, and the plan is freed with it.
std::unique_ptr<TFerXmlPlanArticole> ImportaArticole(InputStream& stream, const TFerXmlContext& ctx,
                                                     const TFerXmlProgres& progres, bool swDoarRezultate,
                                                     TFerXmlScriereCatalog* scriere) {
  auto plan = std::make_unique<TFerXmlPlanArticole>();
  plan->swDoarRezultate = swDoarRezultate;
  plan->Scriere = scriere;
  TFerXmlImportArticole import(ctx, progres, *plan);
  import.Executa(stream);
  return plan;
}

}  // namespace kavelo
