// The result of checking one file: what was read of its root, its outcome
// (fatal or counted), its format errors and the problems of the import.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "check/message_texts.h"
#include "check/options.h"
#include "import/articles_plan.h"
#include "import/problems.h"
#include "import/sets_import.h"
#include "platform/memory_table.h"

namespace kavelo {

struct TXmlCheckBaza {
  bool swCitit = false;
  std::int32_t Linie = 0;
  std::int32_t Coloana = 0;
  bool swVersiune = false;
  std::u16string Versiune;
  bool swContinut = false;
  std::u16string Continut;
};

struct TXmlCheckEroareFormat {
  TFerXmlProblema P;
  std::u16string Cod;
  bool swDinImport = false;
  std::u16string TextRegula;
};

// The format errors of a file, kept as compactly as the problems they come
// from (a file can have one on nearly every unit); each is handed out as a
// whole TXmlCheckEroareFormat when asked for.
class TXmlCheckEroriFormat {
 public:
  void push_back(const TXmlCheckEroareFormat& e);
  void emplace_back() { push_back(TXmlCheckEroareFormat()); }
  size_t size() const { return FRest.size(); }
  bool empty() const { return FRest.empty(); }
  TXmlCheckEroareFormat operator[](size_t index) const;

  class iterator {
   public:
    iterator(const TXmlCheckEroriFormat& lista, size_t index) : FLista(&lista), FIndex(index) {}
    TXmlCheckEroareFormat operator*() const { return (*FLista)[FIndex]; }
    iterator& operator++() {
      ++FIndex;
      return *this;
    }
    bool operator!=(const iterator& alt) const { return FIndex != alt.FIndex; }

   private:
    const TXmlCheckEroriFormat* FLista;
    size_t FIndex;
  };
  iterator begin() const { return iterator(*this, 0); }
  iterator end() const { return iterator(*this, size()); }

 private:
  struct TRest {
    std::uint32_t Cod = 0;         // in FCoduri
    std::uint32_t TextRegula = 0;  // 0 none, else its index in FTexteRegula + 1
    bool swDinImport = false;
  };
  TFerXmlProbleme FProbleme;  // the problem of each, in the same order
  std::deque<TRest> FRest;
  std::vector<std::u16string> FCoduri;  // the few codes there are, each once
  std::vector<std::u16string> FTexteRegula;
};

class TXmlCheckFisier {
 public:
  TXmlCheckTip Tip = xctNiciunul;
  std::u16string Fisier;
  bool swVerificat = true;
  std::u16string MotivNeverificat;
  TXmlCheckBaza Baza;
  std::unique_ptr<TFerXmlPlanSeturi> PlanSeturi;
  std::unique_ptr<TFerXmlPlanArticole> PlanArticole;
  std::unique_ptr<TTabelMemorie> Catalog;
  // The catalog as the sets read it, built article by article as the plan
  // is written into Catalog (which keeps its fields and no record).
  std::unique_ptr<TFerXmlCatalog> CatalogCitit;
  std::unique_ptr<TXmlCheckTexte> Texte;
  bool swFatal = false;
  std::u16string CodFatal;
  std::u16string TitluFatal;
  std::u16string TextFatal;
  std::u16string IndiciuFatal;
  bool swProblemaFatala = false;
  TFerXmlProblema ProblemaFatala;
  TXmlCheckEroriFormat EroriFormat;
  std::int32_t NrUnitati = 0;
  std::int32_t NrAcceptate = 0;
  std::int32_t NrRefuzate = 0;
  std::int32_t NrErori = 0;
  std::int32_t NrAvertizari = 0;
  std::u16string Generator;
  std::u16string Serie;
  std::int32_t VersiuneFormat = 0;

  // The problem list of the plan, or nullptr.
  TFerXmlProbleme* Probleme() const {
    if (PlanSeturi) return &PlanSeturi->Probleme;
    return PlanArticole ? &PlanArticole->Probleme : nullptr;
  }
  std::int32_t NrEroriFormat() const { return static_cast<std::int32_t>(EroriFormat.size()); }
};

}  // namespace kavelo
