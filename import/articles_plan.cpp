#include "import/articles_plan.h"

#include <algorithm>
#include <functional>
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

namespace {

// A chart table holding the rows; throws where writing a value does.
void UmpleDiagrama(TTabelMemorie& diagrama, const std::vector<TRandDiagrama>& randuri) {
  DefinesteTabelDiagrama(diagrama);
  diagrama.OrdoneazaDupa(u"KgPerMP");
  for (const auto& rand : randuri) {
    diagrama.Append();
    for (size_t i = 0; i < rand.size() && static_cast<int>(i) < diagrama.NrCampuri(); ++i)
      if (!EsteNul(rand[i])) ScrieCamp(diagrama, static_cast<int>(i), rand[i]);
    diagrama.Post();
  }
}

}  // namespace

void ScrieDiagrama(TTabelMemorie& tabel, int camp, const std::vector<TRandDiagrama>& randuri) {
  if (randuri.empty()) {
    // The saved form of a chart without rows is always the same.
    static const std::string goala = [] {
      TTabelMemorie diagrama;
      UmpleDiagrama(diagrama, {});
      return diagrama.Salveaza();
    }();
    tabel.SeteazaValoare(camp, goala);
    return;
  }
  TTabelMemorie diagrama;
  UmpleDiagrama(diagrama, randuri);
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
  if (FPlan.Scriere != nullptr)
    FPlan.Scriere->Scrie(FPlan, *e);
  else if (!FPlan.swDoarRezultate || e->Actiune != fxaNou)
    FPlan.Articole.push_back(std::move(e));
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
  // Only the rows' values can fail to be written, not the saved form.
  try {
    TTabelMemorie diagrama;
    UmpleDiagrama(diagrama, randuri);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

TFerXmlCampuriPlan::TFerXmlCampuriPlan(const TFerXmlPlanArticole& plan, const TTabelMemorie& tabel) {
  for (const auto& nume : plan.CampuriTinta) Campuri.push_back(tabel.CampDupaNume(nume));
  Cod = Camp(plan.IndexCod);
  Diagrama = Camp(plan.IndexDiagrama);
  DataPret = Camp(plan.IndexDataModifPret);
  Culoare = Camp(plan.IndexCuloare);
}

namespace {

TFerXmlRefuzScriere Refuz(TFerXmlMesaj mesaj, const std::u16string& cod, std::vector<std::u16string> parametri) {
  return {mesaj, u"Code", cod, std::move(parametri)};
}

void AdaugaRefuz(TFerXmlProbleme& probleme, std::int32_t ordin, std::u16string_view eticheta,
                 const TFerXmlRefuzScriere& refuz) {
  probleme.Adauga(ModelProblema(ordin, eticheta, u""), fxvEroare, refuz.Mesaj, refuz.Atribut, refuz.Valoare,
                  refuz.Parametri, u"");
}

// Writes one entry: a new article as a new record, a replaced one into the
// record of that bookmark (0: none). Counts the outcome; false with the
// reason when the entry is refused. codFolosit tells a code that records the
// table no longer holds have taken, which a new record cannot take either (as
// the table's unique index would refuse it).
bool ScrieIntrare(TTabelMemorie& tabel, const TFerXmlCampuriPlan& c, const TFerXmlPlanArticole& plan,
                  const TFerXmlArticolPlan& e, bool swCodExista, TTabelMemorie::TSemn semn, bool swPastreaza,
                  const std::function<bool(const std::u16string&)>& codFolosit, TFerXmlRezultatAplicare& r,
                  TFerXmlRefuzScriere& refuz) {
  try {
    if (e.Actiune == fxaInlocuit) {
      if (semn == 0 || !tabel.MergiLaSemn(semn)) {
        refuz = Refuz(fxmArticolInexistent, e.Cod, {e.Cod});
        ++r.NrRefuzate;
        return false;
      }
      tabel.Edit();
    } else {
      if (swCodExista) {
        refuz = Refuz(fxmArticolDublu, e.Cod, {});
        ++r.NrRefuzate;
        return false;
      }
      tabel.Append();
      tabel.SeteazaValoare(c.Cod, e.Cod);
    }
    for (const auto& v : e.Valori) {
      if (swPastreaza && e.Actiune == fxaInlocuit &&
          std::find(e.ColoaneUtilizator.begin(), e.ColoaneUtilizator.end(), v.IndexCamp) != e.ColoaneUtilizator.end())
        continue;
      ScrieCamp(tabel, c.Camp(v.IndexCamp), v.Valoare);
      if (v.IndexCamp == plan.IndexPret && c.DataPret >= 0) tabel.SeteazaValoare(c.DataPret, DataOraLocala());
    }
    if (c.Diagrama >= 0) {
      if (e.swStergeDiagrama)
        tabel.SeteazaValoare(c.Diagrama, TValoareCamp());
      else if (e.swDiagramaElement)
        ScrieDiagrama(tabel, c.Diagrama, e.Diagrama);
    }
    if (e.Actiune == fxaNou || tabel.Modificat()) {
      const bool nou = e.Actiune == fxaNou;
      if (nou && codFolosit && codFolosit(e.Cod)) throw EKeyViolation();
      tabel.Post();
      if (nou) {
        ++r.NrNoi;
        if (c.Culoare >= 0 && !TaieBlancuri(TextCamp(tabel.Valoare(c.Culoare))).empty()) ++r.NrNoiCuCuloare;
      } else {
        ++r.NrModificate;
      }
    } else {
      tabel.Cancel();
      ++r.NrNeschimbate;
    }
    return true;
  } catch (const EKeyViolation&) {
    tabel.Cancel();
    refuz = Refuz(fxmArticolDublu, e.Cod, {});
  } catch (const std::exception& ex) {
    tabel.Cancel();
    refuz = {fxmExceptie, u"", u"", {MesajExceptie(ex)}};
  }
  ++r.NrRefuzate;
  return false;
}

}  // namespace

TFerXmlRezultatAplicare AplicaPlanArticole(TFerXmlPlanArticole& plan, TTabelMemorie& tabel, bool swPastreaza) {
  if (plan.swDoarRezultate) throw Exceptie(u"a plan of outcomes only cannot be applied");
  TFerXmlRezultatAplicare r;
  r.NrNeschimbate = plan.NrNeschimbate;
  r.NrRefuzate = plan.NrRefuzate;
  if (plan.Articole.empty()) return r;
  const TFerXmlCampuriPlan c(plan, tabel);

  std::unordered_map<std::u16string, TTabelMemorie::TSemn> index;  // 0: the code is on several records
  for (tabel.First(); !tabel.Eof(); tabel.Next()) {
    const auto [it, nou] = index.emplace(TextCamp(tabel.Valoare(c.Cod)), tabel.Semn());
    if (!nou) it->second = 0;
  }

  // Each entry leaves the plan once written, so that a large plan does not
  // stand beside the table it fills.
  TFerXmlRefuzScriere refuz;
  for (auto& intrare : plan.Articole) {
    const std::unique_ptr<TFerXmlArticolPlan> e = std::move(intrare);
    const auto it = index.find(e->Cod);
    if (!ScrieIntrare(tabel, c, plan, *e, it != index.end(), it != index.end() ? it->second : 0, swPastreaza, {}, r,
                      refuz))
      AdaugaRefuz(plan.Probleme, e->Ordin, e->Eticheta, refuz);
  }
  plan.Articole.clear();
  return r;
}

TFerXmlScriereCatalog::TFerXmlScriereCatalog(TTabelMemorie& tabel)
    : Catalog(TFerXmlCatalog::DupaCampuri(tabel)), FTabel(tabel) {
  if (!tabel.Gol()) throw Exceptie(u"the articles are written one by one only into an empty table");
}

void TFerXmlScriereCatalog::Scrie(const TFerXmlPlanArticole& plan, const TFerXmlArticolPlan& e) {
  if (!FCampuri) FCampuri = std::make_unique<TFerXmlCampuriPlan>(plan, FTabel);
  const std::int32_t noi = FRezultat.NrNoi, cuCuloare = FRezultat.NrNoiCuCuloare;
  TFerXmlRefuzScriere refuz;
  // The table keeps no record, so the catalog knows the codes already written.
  const auto folosit = [&](const std::u16string& cod) { return Catalog->Contine(cod); };
  if (!ScrieIntrare(FTabel, *FCampuri, plan, e, false, 0, false, folosit, FRezultat, refuz)) {
    FRefuzate.push_back({e.Ordin, e.Eticheta, std::move(refuz), false});
  } else if (FRezultat.NrNoi > noi) {
    Catalog->Adauga(FTabel);
    FOrdine.push_back(e.Ordin);
    FCuCuloare.push_back(FRezultat.NrNoiCuCuloare > cuCuloare);
    FRetrase.push_back(false);
  }
  FTabel.Goleste();
}

void TFerXmlScriereCatalog::Retrage(std::int32_t ordin) {
  // The entries come in the order of their ordinals.
  if (const auto it = std::lower_bound(FOrdine.begin(), FOrdine.end(), ordin); it != FOrdine.end() && *it == ordin) {
    const auto loc = static_cast<size_t>(it - FOrdine.begin());
    if (FRetrase[loc]) return;
    FRetrase[loc] = true;
    if (FCuCuloare[loc]) --FRezultat.NrNoiCuCuloare;
    --FRezultat.NrNoi;
    Catalog->Retrage(static_cast<std::int32_t>(loc));
    return;
  }
  const auto it = std::lower_bound(FRefuzate.begin(), FRefuzate.end(), ordin,
                                   [](const TRefuzat& r, std::int32_t o) { return r.Ordin < o; });
  if (it != FRefuzate.end() && it->Ordin == ordin && !it->swRetras) {
    it->swRetras = true;
    --FRezultat.NrRefuzate;  // the import counts it among its refused articles
  }
}

TFerXmlRezultatAplicare TFerXmlScriereCatalog::Incheie(TFerXmlPlanArticole& plan) {
  for (const TRefuzat& r : FRefuzate)
    if (!r.swRetras) AdaugaRefuz(plan.Probleme, r.Ordin, r.Eticheta, r.Refuz);
  FRefuzate.clear();
  Catalog->Incheie();
  TFerXmlRezultatAplicare r = FRezultat;
  r.NrNeschimbate += plan.NrNeschimbate;
  r.NrRefuzate += plan.NrRefuzate;
  return r;
}

}  // namespace kavelo
