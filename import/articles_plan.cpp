#include "import/articles_plan.h"

#include <map>
#include <unordered_map>

#include "import/articles_import.h"
#include "platform/ascii.h"
#include "platform/iso_date.h"
#include "platform/local_time.h"
#include "platform/text_format.h"

namespace kavelo {

std::int32_t TFerXmlPlanArticole::Nr(TFerXmlActiune actiune) const {
  if (actiune == fxaNeschimbat) return NrNeschimbate;
  if (actiune == fxaNou && swDoarRezultate) return NrNoi;
  if (actiune == fxaRefuzat) return NrRefuzate;
  std::int32_t n = 0;
  for (const auto& e : Articole) n += e->Actiune == actiune;
  return n;
}

std::u16string TFerXmlPlanArticole::TextColoaneUtilizator(std::int32_t& nrArticole) const {
  nrArticole = 0;
  std::map<std::int32_t, std::int64_t> numar;  // by field position: field order
  for (const auto& e : Articole) {
    if (e->Actiune != fxaInlocuit || e->ColoaneUtilizator.empty()) continue;
    ++nrArticole;
    for (const std::int32_t i : e->ColoaneUtilizator) ++numar[i];
  }
  std::u16string text;
  for (const auto& [i, n] : numar) {
    if (!text.empty()) text += u", ";
    text += Format(u"%s (%d)", {NumeXML.at(static_cast<size_t>(i)), n});
  }
  return text;
}

void DefinesteTabelDiagrama(TTabelMemorie& tabel) {
  tabel.AdaugaCamp(u"KgPerMP", ftInteger);
  for (int p = 0; p <= 9; ++p) {
    tabel.AdaugaCamp(u"X" + TextNumar(p), ftInteger);
    tabel.AdaugaCamp(u"Y" + TextNumar(p), ftInteger);
  }
}

void ScrieDiagrama(TTabelMemorie& tabel, int camp, const std::vector<TRandDiagrama>& randuri) {
  TTabelMemorie diagrama;
  DefinesteTabelDiagrama(diagrama);
  diagrama.OrdoneazaDupa(u"KgPerMP");
  for (const auto& rand : randuri) {
    diagrama.Append();
    for (size_t i = 0; i < rand.size() && static_cast<int>(i) < diagrama.NrCampuri(); ++i)
      if (!EsteNul(rand[i])) ScrieCamp(diagrama, static_cast<int>(i), rand[i]);
    diagrama.Post();
  }
  tabel.SeteazaValoare(camp, diagrama.Salveaza());
}

void TFerXmlImportArticole::PlanificaArticol(const TFerXmlArticolCitit& a, std::int32_t n0) {
  auto e = std::make_unique<TFerXmlArticolPlan>();
  // The values of a new article only go into the plan; a plan of outcomes
  // only would drop them at once.
  const bool faraValori = FPlan.swDoarRezultate && !a.swExistent;
  for (size_t i = 0; i < FCampuri.size() && !faraValori; ++i) {
    if (!a.swPrezent[i]) continue;
    const TValoareCamp& valoare = a.Valori[i];
    if (a.swExistent) {
      const TDefinitieCamp& f = FTabel->Camp(static_cast<int>(i));
      const bool registru = FCampuri[i].Tip == ftaRegistru;
      const TValoareCamp stocat = CitesteCamp(*FTabel, static_cast<int>(i));
      if (TextCanonic(f, FCampuri[i].Coloana, registru, valoare) ==
          TextCanonic(f, FCampuri[i].Coloana, registru, stocat))
        continue;
      if (registru && FCampuri[i].Coloana->Proprietar == fxpUtilizator && !EsteNul(stocat) &&
          !TextCamp(stocat).empty())
        e->ColoaneUtilizator.push_back(static_cast<std::int32_t>(i));
    } else if (EsteNul(valoare) || (!FTabel->PastreazaValori(static_cast<int>(i)) && SeScrie(static_cast<int>(i), valoare))) {
      // A value the table will not keep is only written to be checked: one
      // that is known to pass need not wait in the plan.
      continue;
    }
    e->Valori.push_back({static_cast<std::int32_t>(i), valoare});
  }
  bool schimbaDiagrama = false, stergeDiagrama = false;
  if (FiDiagrama >= 0) {
    if (a.swElementDiagrama)
      schimbaDiagrama = !a.swExistent || TextDiagrama(a.Diagrama) != TextDiagramaStocata();
    else if (a.swAtributDiagrama && a.swExistent)
      stergeDiagrama = !TextDiagramaStocata().empty();
  }
  if (a.swExistent && e->Valori.empty() && !schimbaDiagrama && !stergeDiagrama) {
    FActiuni[static_cast<size_t>(a.Ordin - 1)] = fxaNeschimbat;
    for (std::int32_t i = n0; i < FProbleme.Count(); ++i) FProbleme.MarcheazaNeschimbata(i);
    return;
  }
  e->Ordin = a.Ordin;
  e->Eticheta = a.Eticheta;
  e->Cod = a.Cod;
  e->Actiune = a.swExistent ? fxaInlocuit : fxaNou;
  e->swDiagramaElement = schimbaDiagrama;
  // A table that keeps only whether an article has a chart gets an empty
  // chart for one whose rows are known to be written without an error.
  if (schimbaDiagrama && !FPlan.swDoarRezultate &&
      (a.swExistent || !FTabel->DoarPrezenta(FiDiagrama) || !SeScrieDiagrama(a.Diagrama)))
    e->Diagrama = a.Diagrama;
  e->swStergeDiagrama = stergeDiagrama;
  e->swFaraDiagrama = !a.swExistent && !a.swAtributDiagrama && !a.swElementDiagrama;
  if (FPlan.swDoarRezultate) {
    e->Valori.clear();
    e->Valori.shrink_to_fit();
    e->Diagrama.clear();
  } else if (a.swExistent) {
    for (const auto& v : e->Valori) {
      const TValoareCamp stocat = FTabel->Valoare(v.IndexCamp);
      e->AmprentaStocata += EsteNul(stocat) ? u"True" : u"False";
      e->AmprentaStocata += TextCamp(stocat);
      e->AmprentaStocata += u'\x01';
    }
    if (schimbaDiagrama || stergeDiagrama) {
      const TValoareCamp stocat = FTabel->Valoare(FiDiagrama);
      e->AmprentaStocata += EsteNul(stocat) ? u"True" : u"False";
      e->AmprentaStocata += TextCamp(stocat);
    }
  }
  if (e->Valori.capacity() > e->Valori.size()) e->Valori.shrink_to_fit();  // plans of large files wait whole
  FActiuni[static_cast<size_t>(a.Ordin - 1)] = e->Actiune;
  FFaraDiagrama[static_cast<size_t>(a.Ordin - 1)] = e->swFaraDiagrama;
  // A plan of outcomes only counts its new articles (NrNoi) without listing them.
  if (!FPlan.swDoarRezultate || e->Actiune != fxaNou) FPlan.Articole.push_back(std::move(e));
}

TTabelMemorie& TFerXmlImportArticole::Proba() {
  if (FProba.NrCampuri() == 0) {
    for (int i = 0; i < FTabel->NrCampuri(); ++i) {
      const TDefinitieCamp& f = FTabel->Camp(i);
      FProba.AdaugaCamp(f.Nume, f.Tip, f.Marime);
    }
    FProba.Append();
  }
  return FProba;
}

bool TFerXmlImportArticole::SeScrie(int camp, const TValoareCamp& valoare) {
  // Only numbers, dates and times can fail to be written (a text that does
  // not read as one, a number out of the field's range).
  const TTipCamp tip = FTabel->Camp(camp).Tip;
  if (!EsteTipIntreg(tip) && !EsteTipReal(tip) && !EsteTipDataOra(tip)) return true;
  try {
    ScrieCamp(Proba(), camp, valoare);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TFerXmlImportArticole::SeScrieDiagrama(const std::vector<TRandDiagrama>& randuri) {
  try {
    ScrieDiagrama(Proba(), FiDiagrama, randuri);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

TFerXmlRezultatAplicare AplicaPlanArticole(TFerXmlPlanArticole& plan, TTabelMemorie& tabel, bool swPastreaza) {
  if (plan.swDoarRezultate) throw Exceptie(u"a plan of outcomes only cannot be applied");
  TFerXmlRezultatAplicare r;
  r.NrNeschimbate = plan.NrNeschimbate;
  r.NrRefuzate = plan.NrRefuzate;
  if (plan.Articole.empty()) return r;
  std::vector<int> campuri;
  for (const auto& nume : plan.CampuriTinta) campuri.push_back(tabel.CampDupaNume(nume));
  const auto camp = [&](std::int32_t index) { return index >= 0 ? campuri.at(static_cast<size_t>(index)) : -1; };
  const int cod = camp(plan.IndexCod), diagrama = camp(plan.IndexDiagrama),
            dataPret = camp(plan.IndexDataModifPret), culoare = camp(plan.IndexCuloare);

  std::unordered_map<std::u16string, TTabelMemorie::TSemn> index;  // 0: the code is on several records
  for (tabel.First(); !tabel.Eof(); tabel.Next()) {
    const auto [it, nou] = index.emplace(TextCamp(tabel.Valoare(cod)), tabel.Semn());
    if (!nou) it->second = 0;
  }

  // Each entry leaves the plan once written, so that a large plan does not
  // stand beside the table it fills.
  for (auto& intrare : plan.Articole) {
    const std::unique_ptr<TFerXmlArticolPlan> e = std::move(intrare);
    const TFerXmlProblema model = ModelProblema(e->Ordin, e->Eticheta, u"");
    try {
      const auto it = index.find(e->Cod);
      if (e->Actiune == fxaInlocuit) {
        if (it == index.end() || it->second == 0 || !tabel.MergiLaSemn(it->second)) {
          plan.Probleme.Adauga(model, fxvEroare, fxmArticolInexistent, u"Code", e->Cod, {e->Cod}, u"");
          ++r.NrRefuzate;
          continue;
        }
        tabel.Edit();
      } else {
        if (it != index.end()) {
          plan.Probleme.Adauga(model, fxvEroare, fxmArticolDublu, u"Code", e->Cod, {}, u"");
          ++r.NrRefuzate;
          continue;
        }
        tabel.Append();
        tabel.SeteazaValoare(cod, e->Cod);
      }
      for (const auto& v : e->Valori) {
        if (swPastreaza && e->Actiune == fxaInlocuit &&
            std::find(e->ColoaneUtilizator.begin(), e->ColoaneUtilizator.end(), v.IndexCamp) !=
                e->ColoaneUtilizator.end())
          continue;
        ScrieCamp(tabel, camp(v.IndexCamp), v.Valoare);
        if (v.IndexCamp == plan.IndexPret && dataPret >= 0) tabel.SeteazaValoare(dataPret, DataOraLocala());
      }
      if (diagrama >= 0) {
        if (e->swStergeDiagrama)
          tabel.SeteazaValoare(diagrama, TValoareCamp());
        else if (e->swDiagramaElement)
          ScrieDiagrama(tabel, diagrama, e->Diagrama);
      }
      if (e->Actiune == fxaNou || tabel.Modificat()) {
        const bool nou = e->Actiune == fxaNou;
        tabel.Post();
        if (nou) {
          ++r.NrNoi;
          if (culoare >= 0 && !TaieBlancuri(TextCamp(tabel.Valoare(culoare))).empty()) ++r.NrNoiCuCuloare;
        } else {
          ++r.NrModificate;
        }
      } else {
        tabel.Cancel();
        ++r.NrNeschimbate;
      }
    } catch (const EKeyViolation&) {
      tabel.Cancel();
      plan.Probleme.Adauga(model, fxvEroare, fxmArticolDublu, u"Code", e->Cod, {}, u"");
      ++r.NrRefuzate;
    } catch (const std::exception& ex) {
      tabel.Cancel();
      plan.Probleme.Adauga(model, fxvEroare, fxmExceptie, u"", u"", {MesajExceptie(ex)}, u"");
      ++r.NrRefuzate;
    }
  }
  plan.Articole.clear();
  return r;
}

}  // namespace kavelo
