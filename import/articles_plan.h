// The articles plan: what the articles import would add or change, with the
// counts of unchanged and refused articles and every problem of the import,
// and the writing of a plan into a table.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "import/context.h"
#include "import/problems.h"
#include "platform/memory_table.h"

namespace kavelo {

enum TFerXmlActiune { fxaNou, fxaInlocuit, fxaNeschimbat, fxaRefuzat };

struct TFerXmlValoareCamp {
  std::int32_t IndexCamp = 0;  // position in CampuriTinta
  TValoareCamp Valoare;
};

// One row of a weight chart: a value per chart field.
using TRandDiagrama = std::vector<TValoareCamp>;

struct TFerXmlArticolPlan {
  std::int32_t Ordin = 0;
  std::u16string Eticheta;
  std::u16string Cod;
  TFerXmlActiune Actiune = fxaNou;
  std::vector<TFerXmlValoareCamp> Valori;
  bool swDiagramaElement = false;
  bool swStergeDiagrama = false;
  std::vector<TRandDiagrama> Diagrama;
  std::vector<std::int32_t> ColoaneUtilizator;
  std::u16string AmprentaStocata;
  bool swFaraDiagrama = false;
};

class TFerXmlScriereCatalog;

class TFerXmlPlanArticole {
 public:
  std::vector<std::unique_ptr<TFerXmlArticolPlan>> Articole;
  TFerXmlProbleme Probleme;
  std::int32_t NrNeschimbate = 0;
  std::int32_t NrRefuzate = 0;
  std::int32_t NrNoi = 0;  // set at the end of the import; listed in Articole unless swDoarRezultate
  std::u16string Generator;
  std::int32_t Versiune = 1;
  std::vector<std::u16string> CampuriTinta;
  std::vector<std::u16string> NumeXML;
  std::int32_t IndexCod = -1;
  std::int32_t IndexDiagrama = -1;
  std::int32_t IndexPret = -1;
  std::int32_t IndexDataModifPret = -1;
  std::int32_t IndexCuloare = -1;
  // The host needs only the outcomes and the problems: entries keep no values
  // and no chart, new articles are only counted, and the plan cannot be applied.
  bool swDoarRezultate = false;
  // Units listed by a quick look were not as the parser read them: nothing
  // here counts, the import is to be done again without the quick look.
  bool swReluare = false;
  // The entries go to this writer as the import makes them instead of
  // waiting in Articole.
  TFerXmlScriereCatalog* Scriere = nullptr;

  std::int32_t Nr(TFerXmlActiune actiune) const;
  // The user-owned columns the replaced articles change: "Name (count), ...".
  std::u16string TextColoaneUtilizator(std::int32_t& nrArticole) const;
};

struct TFerXmlRezultatAplicare {
  std::int32_t NrNoi = 0;
  std::int32_t NrModificate = 0;
  std::int32_t NrNeschimbate = 0;
  std::int32_t NrRefuzate = 0;
  std::int32_t NrNoiCuCuloare = 0;
};

// Writes the plan into the table; each entry that cannot be written is an
// error in the plan's problem list and a refused article. The entries leave
// the plan as they are written (Articole is empty afterwards). A plan made
// for a table that keeps only some values (or only whether an article has a
// chart) holds only what that table keeps, and is written into that table.
TFerXmlRezultatAplicare AplicaPlanArticole(TFerXmlPlanArticole& plan, TTabelMemorie& tabel, bool swPastreaza);

// The table's fields of a plan's target fields.
struct TFerXmlCampuriPlan {
  TFerXmlCampuriPlan(const TFerXmlPlanArticole& plan, const TTabelMemorie& tabel);
  int Camp(std::int32_t index) const { return index >= 0 ? Campuri.at(static_cast<size_t>(index)) : -1; }
  std::vector<int> Campuri;
  int Cod = -1, Diagrama = -1, DataPret = -1, Culoare = -1;
};

// Why an entry was not written: the problem's message, attribute and value
// and parameters.
struct TFerXmlRefuzScriere {
  TFerXmlMesaj Mesaj = fxmExceptie;
  std::u16string Atribut;
  std::u16string Valoare;
  std::vector<std::u16string> Parametri;
};

// Writes the plan of an import into an empty table entry by entry, while the
// import makes them, and keeps of each written article only its catalog
// record: the table is emptied after each. So neither the plan nor the
// table holds the whole file. An article the import refuses after it was
// written (a later article repeats its code) leaves again. At the end the
// outcomes, the writing's problems (after the import's, in the order of the
// entries) and the catalog are those of AplicaPlanArticole on the whole plan
// and a catalog read from that table.
class TFerXmlScriereCatalog {
 public:
  explicit TFerXmlScriereCatalog(TTabelMemorie& tabel);
  void Scrie(const TFerXmlPlanArticole& plan, const TFerXmlArticolPlan& e);
  // The article of that ordinal is refused after all.
  void Retrage(std::int32_t ordin);
  // After the import: adds the writing's problems to the plan and returns the
  // outcomes; Catalog is then ready for lookups.
  TFerXmlRezultatAplicare Incheie(TFerXmlPlanArticole& plan);

  std::unique_ptr<TFerXmlCatalog> Catalog;

 private:
  struct TRefuzat {
    std::int32_t Ordin = 0;
    std::u16string Eticheta;
    TFerXmlRefuzScriere Refuz;
    bool swRetras = false;
  };
  TTabelMemorie& FTabel;
  std::unique_ptr<TFerXmlCampuriPlan> FCampuri;  // at the first entry
  std::vector<std::int32_t> FOrdine;  // the ordinal of each article of the catalog, by place
  std::vector<bool> FCuCuloare;       // by place: a new article with a colour
  std::vector<bool> FRetrase;         // by place: the article has left
  std::vector<TRefuzat> FRefuzate;    // in the order of the entries
  TFerXmlRezultatAplicare FRezultat;
};

// The weight chart table: integer fields KgPerMP, X0, Y0, ... X9, Y9.
void DefinesteTabelDiagrama(TTabelMemorie& tabel);
// Stores the rows into the chart field of the table's current record.
void ScrieDiagrama(TTabelMemorie& tabel, int camp, const std::vector<TRandDiagrama>& randuri);

// The current local date and time.
TDataOra DataOraCurenta();

}  // namespace kavelo
