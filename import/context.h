// The host's context of an import (the tables and answers the import needs),
// and the two lookups the sets import builds from it: the article catalog and
// the suppliers. Also the tolerant and folded forms of a text.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "import/text_index.h"
#include "platform/memory_table.h"

namespace kavelo {

enum TFerXmlVocabular { fxvbValuta, fxvbCategorieConsum, fxvbFormarePret, fxvbManopera, fxvbUM };
inline constexpr int kNrVocabulare = fxvbUM + 1;

struct TFerXmlLatimeCod {
  std::int32_t Latime = 0;
  std::u16string Tabel;
};

class TFerXmlCatalog;

// What the host gives an import. The import only reads the tables.
struct TFerXmlContext {
  TTabelMemorie* Articole = nullptr;
  // The catalog of Articole when the host has built it already (the sets
  // import then reads it instead of the table, which may have been emptied).
  const TFerXmlCatalog* Catalog = nullptr;
  TTabelMemorie* Furnizori = nullptr;
  TTabelMemorie* OptionaleFerArt = nullptr;
  std::u16string NumeSerie;
  std::u16string CodSerie;
  std::function<bool(const std::u16string& deschidere)> DeschiderePermisa;
  std::function<std::u16string(const std::u16string& marca)> MarcaAcceptata;
  std::function<bool(const std::u16string& functie)> FunctiePlusIf;
  std::function<TFerXmlLatimeCod()> LatimeCodSeturi;
  std::vector<std::u16string> CuloriFeronerie;
  std::array<std::vector<std::u16string>, kNrVocabulare> Vocabulare;
  std::u16string NumeFurnizori;
  std::u16string NumeArticole;
  // The first pass may list the units by a quick look (TFerXmlImpartirePas1::
  // swRapid): for a host that can do the import again when its plan says
  // swReluare, on a new table.
  bool swPas1Rapid = false;
};

// Carriage returns removed, then tabs made spaces.
std::u16string FormaToleranta(std::u16string_view text);
// Characters up to U+0020 removed at both ends, ASCII letters in upper case.
std::u16string FormaPliata(std::u16string_view text);

struct TFerXmlArticolCatalog {
  std::u16string Cod;
  std::u16string Denumire;
  std::u16string Culoare;
  std::u16string TipArticol;
  std::u16string Latura;
  std::u16string Referinta;
  std::u16string Cote1;
  std::u16string Cote2;
  double Lungime = 0;
  bool swDiagrama = false;
};

// The fields of the articles table the catalog reads.
const std::vector<std::u16string_view>& CampuriCatalog();

// Every article of the articles table by its code: exact, tolerant and folded.
// Built once from the table, or article by article as the articles are
// written (a table that holds one record at a time); it keeps per article
// only what the sets read of it, its texts in text indexes (each distinct
// text once) and its record as text numbers, so the table itself may be
// emptied once it is built.
class TFerXmlCatalog {
 public:
  explicit TFerXmlCatalog(TTabelMemorie* sursaArticole);
  TFerXmlCatalog(const TFerXmlCatalog&) = delete;
  TFerXmlCatalog& operator=(const TFerXmlCatalog&) = delete;

  // An empty catalog of a table with these fields, filled by Adauga and
  // ready for lookups after Incheie.
  static std::unique_ptr<TFerXmlCatalog> DupaCampuri(const TTabelMemorie& campuri);
  // Adds the table's current record as the next article; returns its place.
  std::int32_t Adauga(const TTabelMemorie& tabel);
  // The article of that place leaves the catalog (before Incheie); its code
  // is found no more until an article is added with it again.
  void Retrage(std::int32_t loc);
  // A code that an article of the catalog has.
  bool Contine(std::u16string_view cod) const;
  // After the last Adauga: the codes become findable by their forms.
  void Incheie();

  bool Cauta(std::u16string_view codCautat, TFerXmlArticolCatalog& articol, bool& swPrinToleranta) const;
  std::u16string Sugestie(std::u16string_view codCautat) const;
  size_t NrArticole() const { return FArticole.size() - FNrRetrase; }

 private:
  TFerXmlCatalog() = default;
  struct TArticol {
    std::uint32_t Cod = 0;  // number in FCoduri
    std::array<std::uint32_t, 7> Texte{};  // numbers in FTexte: Denumire ... Cote2
    double Lungime = 0;
    bool swDiagrama = false;
  };
  // The fields read, -1 where the table has none.
  struct TCampuri {
    int Cod = -1;
    std::array<int, 7> Texte{};  // Denumire, Culoare, TipArticol, Latura, Referinta, Cote1Blocatori, Cote2Blocatori
    int Lungime = -1;
    int Diagrama = -1;  // a blob field
  };
  static TCampuri CampuriDin(const TTabelMemorie& t);
  template <typename TValoare>
  std::int32_t AdaugaArticol(const TValoare& valoare);
  TFerXmlArticolCatalog Articol(std::int32_t cod) const;

  TCampuri FCampuri;
  TIndexTexte FCoduri;
  std::vector<std::int32_t> FPrimul;  // per code: its first article, -1 once it has left
  TIndexTexte FTexte;
  std::vector<TArticol> FArticole;
  size_t FNrRetrase = 0;
  TIndexForme FTolerant{FCoduri, FormaToleranta};  // ambiguous when two codes share the form
  TIndexForme FPliat{FCoduri, FormaPliata};
};

// Every brand of the suppliers table with its visibility.
class TFerXmlFurnizori {
 public:
  explicit TFerXmlFurnizori(TTabelMemorie* sursaFurnizori);
  bool Exista(std::u16string_view marca, bool& swEsteVizibil) const;
  std::u16string Varianta(std::u16string_view marca) const;

 private:
  std::unordered_map<std::u16string, bool> FVizibil;
  std::unordered_map<std::u16string, std::u16string> FPliat;
};

}  // namespace kavelo
