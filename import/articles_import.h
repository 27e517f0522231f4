// The articles import: reads a hardware articles file unit by unit, checks
// every article against the format and the host's articles table, and builds
// the plan of what would be written. Nothing is written into the table.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "import/articles_plan.h"
#include "import/attribute_names.h"
#include "import/context.h"
#include "import/first_pass.h"
#include "import/text_index.h"
#include "import/values.h"
#include "platform/ascii.h"

namespace kavelo {

enum TFerXmlTipCampArticol { ftaNescris, ftaCod, ftaRegistru, ftaClient, ftaDiagrama };

struct TFerXmlCampArticol {
  TFerXmlTipCampArticol Tip = ftaNescris;
  const TFerXmlColoana* Coloana = nullptr;  // for ftaCod and ftaRegistru
};

struct TFerXmlArticolCitit {
  std::int32_t Ordin = 0;
  std::u16string Eticheta;
  TFerXmlProblema Model;
  std::u16string CodScris;
  std::u16string Cod;
  std::int32_t IndexStocat = -1;
  bool swExistent = false;
  std::vector<TValoareCamp> Valori;
  std::vector<bool> swPrezent;
  bool swAtributDiagrama = false;
  std::u16string NumeAtributDiagrama;
  bool swElementDiagrama = false;
  std::vector<TRandDiagrama> Diagrama;
};

struct TFerXmlMembruGrup {
  std::int32_t Ordin = 0;
  TFerXmlProblema Model;
  std::u16string Atribut;
  std::u16string Cod;
};

class TFerXmlImportArticole : public TFerXmlValori {
 public:
  // Progress is reported in thousandths: (value, 1000).
  TFerXmlImportArticole(const TFerXmlContext& ctx, TFerXmlProgres progres, TFerXmlPlanArticole& plan);
  void Executa(InputStream& stream);

 private:
  // reading
  void Pregateste();
  void CitesteRecord(TFerXmlNod& nod, std::int32_t ordin);
  bool Identifica(TFerXmlArticolCitit& a);
  void SfarsitFisier();
  void Progres(std::int64_t valoare);

  // values of an article
  int CampColoana(std::u16string_view numeXml) const;
  // The same for a column of the format, remembered by the column's row.
  int CampColoana(const TFerXmlColoana& coloana);
  int CampDiagrama(const TFerXmlColoana& coloana);
  // The value of a field (-1 for none) as the file gives it, else as stored.
  TValoareCamp ValoareArticol(const TFerXmlArticolCitit& a, int camp) const;
  std::u16string TextArticol(const TFerXmlArticolCitit& a, int camp) const;
  std::u16string AfisareArticol(const TFerXmlArticolCitit& a, int camp) const;

  // weight charts
  void AtributDiagrama(TFerXmlArticolCitit& a, const TFerXmlAtribut& atribut);
  void CitesteDiagrama(TFerXmlArticolCitit& a, const TFerXmlNod& nod, const TFerXmlProblema& model);
  void CitesteRandDiagrama(TFerXmlArticolCitit& a, const TFerXmlNod& nod, const TFerXmlProblema& model);
  void DiagramaSiAtribut(const TFerXmlArticolCitit& a);
  std::u16string TextRandDiagrama(const TRandDiagrama& rand) const;
  std::u16string TextDiagrama(const std::vector<TRandDiagrama>& randuri) const;
  std::u16string TextDiagramaStocata() const;
  void ExportVechi();

  // article rules
  void VerificaLinii(const TFerXmlArticolCitit& a);
  void ReguliArticol(const TFerXmlArticolCitit& a);
  void VerificaMembri();
  TFerXmlLatimeCod LatimeCod();

  // plan
  void PlanificaArticol(const TFerXmlArticolCitit& a, std::int32_t n0);
  // Whether a value (a chart) is written into the table without an error,
  // tried on a record of a table with the same fields.
  TTabelMemorie& Proba();
  bool SeScrie(int camp, const TValoareCamp& valoare);
  bool SeScrieDiagrama(const std::vector<TRandDiagrama>& randuri);

  TFerXmlContext FCtx;
  TTabelMemorie* FTabel = nullptr;
  TFerXmlPlanArticole& FPlan;
  TFerXmlProgres FProgres;
  std::int64_t FProgresAnterior = -1;
  std::int32_t FLatimeOrdin = 1;  // digits of the unit count, for labels
  TFerXmlFisier FFisier;
  std::unique_ptr<TFerXmlNumeAtribute> FNume;
  std::vector<TFerXmlCampArticol> FCampuri;
  std::unordered_map<std::u16string, int, HashU16, std::equal_to<>> FIndexArt;
  int FiCod = -1;
  int FiDiagrama = -1;
  TTabelMemorie FModelDiagrama;
  std::vector<const TFerXmlColoana*> FColDiagrama;
  std::unordered_map<std::u16string, int, HashU16, std::equal_to<>> FIndexDiagrama;
  // The fields of the columns met so far (-1: none), by the column's row.
  std::unordered_map<const TFerXmlColoana*, int> FCampPeColoana;
  std::unordered_map<const TFerXmlColoana*, int> FCampDiagramaPeColoana;
  int FiKgPerMP = -1;
  TFerXmlProblema FModelRandDiagrama;  // of the chart row being read, reused
  std::u16string FValoareKg;
  // The fields of the columns the article rules read, -1 where the table has none.
  struct TCampuriReguli {
    int Mark = -1, Currency = -1, Price = -1, ConsumptionCategory = -1, MU = -1, FittingType = -1, OldCode = -1,
        MinRabbet = -1, MaxRabbet = -1, Use = -1, Functions = -1, GroupInwardOpening = -1, GroupOutwardOpening = -1;
  } FReguli;
  std::array<int, 10> FiX{}, FiY{};  // chart fields of the points, -1 where the chart has none
  std::vector<TTabelMemorie::TSemn> FSemne;
  std::vector<std::u16string> FCoduri;
  std::unordered_map<std::u16string, std::int32_t> FCodExact;
  std::unordered_map<std::u16string, std::int32_t> FCodTolerant;
  std::unordered_map<std::u16string, std::u16string> FCodPliat;
  std::unordered_set<std::u16string> FCulori;
  std::unordered_map<std::u16string, std::u16string> FCuloriPliate;
  std::array<std::unordered_set<std::u16string>, kNrVocabulare> FVocabulare;
  std::array<std::unordered_map<std::u16string, std::u16string>, kNrVocabulare> FVocabularePliate;
  // The codes the articles of the file take, each with the ordinal of its
  // article (the unit's label and written code come from the unit list).
  TIndexTexte FTinte;
  std::vector<std::int32_t> FOrdinTinte;
  std::vector<TFerXmlActiune> FActiuni;  // per unit
  std::vector<bool> FFaraDiagrama;       // per unit: a new article without any chart
  std::vector<TFerXmlMembruGrup> FMembri;
  std::vector<int> FVocabularCamp;  // per field: its vocabulary rule, -1 for none (filled at the first article)
  std::vector<size_t> FCampuriVocabular;  // the fields with a vocabulary rule or of the colour (filled with it)
  std::vector<size_t> FCampuriLinii;      // the fields of code or number lists
  TFerXmlLatimeCod FLatimeCod;
  bool swLatimeCodCitita = false;
  TTabelMemorie FProba;  // a record in the making, never posted
};

// The import as a host calls it: the plan of the file, which the caller owns.
// With swDoarRezultate the plan holds outcomes and problems only: new articles
// are counted, not listed. With a writer, the entries are written as they
// are made (see TFerXmlScriereCatalog) and the plan lists none.
std::unique_ptr<TFerXmlPlanArticole> ImportaArticole(InputStream& stream, const TFerXmlContext& ctx,
                                                     const TFerXmlProgres& progres, bool swDoarRezultate = false,
                                                     TFerXmlScriereCatalog* scriere = nullptr);

}  // namespace kavelo
