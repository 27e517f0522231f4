// The sets import: reads a hardware sets file set by set, checks every set,
// row and cam lock, matches each set with the one already in the host's
// sets table, writes the sets that are new or changed into that table, and
// returns the plan: one summary per unit and every problem.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "import/articles_plan.h"
#include "import/attribute_names.h"
#include "import/context.h"
#include "import/first_pass.h"
#include "import/text_index.h"
#include "import/values.h"
#include "platform/ascii.h"

namespace kavelo {

struct TFerXmlSetRezumat {
  std::int32_t Ordin = 0;
  std::u16string Eticheta;
  std::u16string Deschidere;
  std::u16string FU;
  std::u16string Marca;
  std::u16string SetF;
  TFerXmlActiune Actiune = fxaRefuzat;
  bool swCuOptionale = false;
  bool swMarcaAscunsa = false;
};

class TFerXmlPlanSeturi {
 public:
  std::deque<TFerXmlSetRezumat> Seturi;  // empty with swDoarRezultate
  TFerXmlProbleme Probleme;
  std::vector<std::pair<std::u16string, bool>> MarciNoi;
  std::u16string SerieSursa;
  std::u16string Generator;
  std::int32_t Versiune = 1;
  // The host needs only the outcomes and the problems: the summaries are
  // counted, not kept.
  bool swDoarRezultate = false;
  std::int32_t NrRezumate = 0;
  std::array<std::int32_t, fxaRefuzat + 1> NrPeActiune{};
  bool swOptionaleAplicate = false;
  // Units listed by a quick look were not as the parser read them: nothing
  // here counts, the import is to be done again without the quick look.
  bool swReluare = false;

  // The number of units (of summaries).
  std::int32_t NrSeturi() const;
  std::int32_t Nr(TFerXmlActiune actiune) const;
  bool AreOptionaleAplicate() const;
};

enum TFerXmlTipCamp { ftcNescris, ftcCheie, ftcRegistru, ftcClient, ftcBlocatori };

struct TFerXmlCampTinta {
  TFerXmlTipCamp Tip = ftcNescris;
  const TFerXmlColoana* Coloana = nullptr;  // for ftcRegistru
};

struct TFerXmlRandOptional {
  std::array<std::u16string, 4> Chei;
  std::int32_t ParentID = 0;
  bool swParentID = false;
};

// Where a row of a set is, or an element inside the row: the place of their
// problems, written only when one is recorded (see TFerXmlLoc).
class TFerXmlLocRand final : public TFerXmlLoc {
 public:
  enum TFel { flRand, flBlocatori, flBlocator, flAltElement };

  const std::u16string* Eticheta = nullptr;  // the set's label
  const TFerXmlNod* Rand = nullptr;
  std::int32_t Latime = 1;  // the row's position among the set's children, and its width
  std::int32_t Pozitie = 0;
  TFel Fel = flRand;
  // The element inside the row (its CamLocks, a cam lock of those, another
  // element), and a cam lock's position among the CamLocks' children.
  const TFerXmlNod* Element = nullptr;
  std::int32_t LatimeElement = 1;
  std::int64_t PozitieElement = 0;

  void Scrie(std::u16string& eticheta, std::u16string& cale) const override;
};

// A row's model and the models of its cam locks point to places inside the
// row and the cam lock, which are kept where they are (see FRanduri).
struct TFerXmlBlocatorPlan {
  TFerXmlLocRand Loc;
  TFerXmlProblema Model;
  std::vector<TValoareCamp> Valori;  // one per field of the cam-lock table
};

struct TFerXmlRandSetPlan {
  TFerXmlLocRand Loc;
  TFerXmlProblema Model;
  TFerXmlTipRandSet Tip = fxrsGol;
  std::vector<TValoareCamp> Valori;  // one per field of the target table
  // Its cam locks: FBlocatori[PrimulBlocator] and the NrBlocatori after it.
  std::int32_t PrimulBlocator = 0;
  std::int32_t NrBlocatori = 0;
  bool swArticol = false;
  TFerXmlArticolCatalog Articol;
  bool swFaraAtributCod = false;
};

struct TFerXmlMarcaCandidat {
  bool swToateAscunse = true;
  bool swVarianta = false;
};

using TCheiSet = std::array<std::u16string, 4>;

// The four key parts of a set as one text (each part through the form when
// one is given), and the parts of such a text.
std::u16string UnesteChei(const TCheiSet& chei);
std::u16string UnesteChei(const TCheiSet& chei, std::u16string (*forma)(std::u16string_view));
TCheiSet ImparteChei(const std::u16string& cheie);
// UnesteChei(ImparteChei(cheie), FormaToleranta), and with FormaPliata.
std::u16string CheiTolerante(std::u16string_view cheie);
std::u16string CheiPliate(std::u16string_view cheie);

// The cam-lock table kept as a row's nested data.
void DefinesteTabelBlocatori(TTabelMemorie& tabel);

class TFerXmlImportSeturi : public TFerXmlValori {
 public:
  TFerXmlImportSeturi(const TFerXmlContext& ctx, TFerXmlProgres progres, TFerXmlPlanSeturi& plan,
                      TTabelMemorie& tabel);
  void Executa(InputStream& stream);

 private:
  // A stretch of one of the import's lists, as a range.
  template <typename It>
  class TInterval {
   public:
    TInterval(It inceput, It sfarsit) : FInceput(inceput), FSfarsit(sfarsit) {}
    It begin() const { return FInceput; }
    It end() const { return FSfarsit; }
    size_t size() const { return static_cast<size_t>(FSfarsit - FInceput); }
    decltype(auto) operator[](size_t i) const { return FInceput[static_cast<std::ptrdiff_t>(i)]; }

   private:
    It FInceput;
    It FSfarsit;
  };
  using TRanduri = TInterval<std::deque<TFerXmlRandSetPlan>::iterator>;
  using TBlocatori = TInterval<std::deque<TFerXmlBlocatorPlan>::iterator>;
  using TBlocatoriCiteste = TInterval<std::deque<TFerXmlBlocatorPlan>::const_iterator>;
  // The row columns the rules read, and the cam-lock columns (their fields
  // are found once, in Pregateste).
  enum TCampRand {
    crItemNo, crCod, crMinX, crMaxX, crMinY, crMaxY, crLatura, crReferinta, crDescriere, crCuloare,
    crGreutateMaxima, crDiagrama, crParinte, crParinti, crStDr, crFunctii, crPrelungiri, crPrelungiriSus,
    crLungimePrelungiri, crCote2, kNrCampuriRand
  };
  enum TCampBlocator { cbIndex, cbCota, cbCod, cbStDr, cbMinX, cbMaxX, cbMinY, cbMaxY, cbFunctii, cbPrelungiri,
                       kNrCampuriBlocator };

  // run and preparation
  void Progres(std::int64_t valoare);
  void Pregateste();
  void InregistreazaCheie(const TCheiSet& chei, std::int32_t randuri);
  void PastreazaRezumat(TFerXmlSetRezumat rezumat);

  // reading
  void CitesteSet(TFerXmlNod& nod, std::int32_t ordin);
  bool CitesteRand(const TFerXmlNod& copil, std::int32_t pozitie, std::int64_t latime, std::int32_t ordin,
                   const std::u16string& eticheta, const std::u16string& deschidere, TFerXmlRandSetPlan& rand);
  void CitesteAtributRand(TFerXmlRandSetPlan& rand, const TFerXmlAtribut& atribut);
  void CitesteBlocatori(const TFerXmlNod& nod, const TFerXmlProblema& model, TFerXmlRandSetPlan& rand,
                        const std::u16string& deschidere);
  TBlocatori Blocatori(const TFerXmlRandSetPlan& r);
  TBlocatoriCiteste Blocatori(const TFerXmlRandSetPlan& r) const;

  // values of rows and cam locks
  int CampRand(std::u16string_view numeXml) const;
  int CampRand(TCampRand camp) const { return FCampuriRand[camp]; }
  // The field of a row column (-1 when it has none).
  int CampColoanaRand(const TFerXmlColoana& c) const;
  const TValoareCamp& ValoareRand(const TFerXmlRandSetPlan& r, TCampRand camp) const {
    const int i = FCampuriRand[camp];
    return i < 0 ? kValoareNula : r.Valori[static_cast<size_t>(i)];
  }
  std::u16string TextRandCamp(const TFerXmlRandSetPlan& r, TCampRand camp) const;
  // The text as a view when the value is a text; otherwise written in tampon.
  std::u16string_view TextRandVedere(const TFerXmlRandSetPlan& r, TCampRand camp, std::u16string& tampon) const;
  std::u16string AfisareRand(const TFerXmlRandSetPlan& r, TCampRand camp) const;
  double NumarRand(const TFerXmlRandSetPlan& r, TCampRand camp) const { return NumarCamp(ValoareRand(r, camp)); }
  int CampBlocator(std::u16string_view numeXml) const;
  const TValoareCamp& ValoareBlocator(const TFerXmlBlocatorPlan& b, TCampBlocator camp) const {
    const int i = FCampuriBlocator[camp];
    return i < 0 ? kValoareNula : b.Valori[static_cast<size_t>(i)];
  }
  std::u16string TextBlocator(const TFerXmlBlocatorPlan& b, TCampBlocator camp) const;
  std::u16string_view TextBlocatorVedere(const TFerXmlBlocatorPlan& b, TCampBlocator camp,
                                         std::u16string& tampon) const;
  std::u16string AfisareBlocator(const TFerXmlBlocatorPlan& b, TCampBlocator camp) const;
  double NumarBlocator(const TFerXmlBlocatorPlan& b, TCampBlocator camp) const {
    return NumarCamp(ValoareBlocator(b, camp));
  }

  static inline const TValoareCamp kValoareNula{};

  // rules
  void MinMax(const TFerXmlProblema& model, std::u16string_view min, std::u16string_view max, double vMin,
              double vMax, const std::u16string& afMin, const std::u16string& afMax);
  void ReguliBlocator(const TFerXmlRandSetPlan& rand, const TFerXmlBlocatorPlan& b, const std::u16string& deschidere);
  void ReguliRand(const TFerXmlRandSetPlan& rand, const std::u16string& deschidere);
  void ReguliSet(const TFerXmlProblema& model, const TCheiSet& chei, TFerXmlSetRezumat& rezumat, TRanduri randuri);
  void VerificaArticol(TFerXmlRandSetPlan& rand);
  void RegulaFunctii(const TFerXmlProblema& model, std::u16string_view functii);
  void LiniiPrelungiri(const TFerXmlProblema& model, std::u16string_view atribut, std::u16string_view text);
  void CoteBlocatori(TFerXmlRandSetPlan& rand);
  void LaturaSiReferinta(const TFerXmlRandSetPlan& rand);

  // plan
  void AplicaSet(const TFerXmlProblema& model, TCheiSet chei, bool swMarcaAscunsa, std::int32_t primaProblema,
                 TFerXmlSetRezumat& rezumat, TRanduri randuri);
  std::u16string CheiSetExistent(const TFerXmlProblema& model, const TCheiSet& chei);
  void AvertizeazaSetNou(const TFerXmlProblema& model, const TCheiSet& chei);
  TFerXmlActiune ComparaRanduri(const TFerXmlProblema& model, const std::vector<TTabelMemorie::TSemn>& existente,
                                TRanduri randuri);
  void ScrieRanduri(const TCheiSet& chei, const std::vector<TTabelMemorie::TSemn>& existente, TRanduri randuri);
  bool DeUmplutDinArticol(const TFerXmlRandSetPlan& r, int camp, const std::u16string& valoare) const;
  std::u16string TaiatLaCamp(int camp, const std::u16string& valoare) const;
  void VerificaMarca(const TFerXmlProblema& model, const std::u16string& marca, bool swMarcaAscunsa);
  void Incheie();
  std::u16string SemnaturaRand(const TFerXmlRandSetPlan& rand) const;
  std::u16string SemnaturaInregistrare() const;
  std::u16string TextBlocatorCanonic(const std::vector<TValoareCamp>& valori) const;
  std::u16string TextRand(const TFerXmlRandSetPlan& rand) const;
  std::u16string TextInregistrare() const;
  std::vector<TTabelMemorie::TSemn> RanduriExistente(const TCheiSet& chei);

  TFerXmlContext FCtx;
  TTabelMemorie& FTabel;
  TFerXmlPlanSeturi& FPlan;
  TFerXmlProgres FProgres;
  std::int64_t FProgresAnterior = -1;
  TFerXmlFisier FFisier;
  std::unique_ptr<TFerXmlNumeAtribute> FNume;
  std::unique_ptr<TFerXmlCatalog> FCatalogPropriu;  // built from the context's table
  const TFerXmlCatalog* FCatalog = nullptr;
  std::unique_ptr<TFerXmlFurnizori> FFurnizori;
  std::vector<TFerXmlRandOptional> FOptionale;
  std::vector<TFerXmlCampTinta> FCampuri;
  std::unordered_map<std::u16string, int, HashU16, std::equal_to<>> FIndexRand;
  std::array<int, kNrCampuriRand> FCampuriRand{};
  const std::vector<TFerXmlColoana>* FColoaneRand = nullptr;  // of SetRecord
  std::vector<int> FCampPeColoanaRand;  // by the column's place among them
  TTabelMemorie FModelBlocatori;
  std::vector<const TFerXmlColoana*> FColBlocatori;
  std::unordered_map<std::u16string, int, HashU16, std::equal_to<>> FIndexBlocator;
  std::array<int, kNrCampuriBlocator> FCampuriBlocator{};
  const std::vector<TFerXmlColoana>* FColoaneBlocator = nullptr;  // of CamLocksRecord
  std::vector<int> FCampPeColoanaBlocator;  // by the column's place among them
  const TFerXmlColoana* FColReferinta = nullptr;
  int FiDeschidere = -1, FiFU = -1, FiMarca = -1, FiSetF = -1, FiBlocatori = -1;
  // The rows of the set being read and their cam locks, reused from set to
  // set; a deque keeps them where they are as it grows, so the models can
  // point into them.
  std::deque<TFerXmlRandSetPlan> FRanduri;
  std::deque<TFerXmlBlocatorPlan> FBlocatori;
  std::int32_t FNrBlocatori = 0;
  // The set's opening is neither empty nor one with a handle side.
  bool swDeschidereFaraMana = false;
  // The keys of the sets in the target table and of those the file adds
  // (the four parts joined, see UnesteChei), with their row counts, also
  // found by their tolerant and folded forms.
  TIndexTexte FChei;
  std::vector<std::int32_t> FRanduriChei;
  TIndexForme FCheiTolerante{FChei, CheiTolerante};
  TIndexForme FCheiPliate{FChei, CheiPliate};
  std::unordered_map<std::u16string, bool> FCulori;
  std::unordered_map<std::u16string, std::u16string> FCuloriPliate;
  std::unordered_map<std::u16string, TFerXmlMarcaCandidat> FMarci;
  std::unordered_map<std::u16string, std::u16string> FMarciPliate;
  std::vector<std::u16string> FOrdineMarci;
  std::vector<std::int32_t> FImportatiIntai;
  bool swExportVechiInSet = false;
  bool swCatalog = false;
  bool swFurnizori = false;
  std::int32_t FLatimeOrdin = 1;
};

// The import as a host calls it: the plan of the file, which the caller owns.
std::unique_ptr<TFerXmlPlanSeturi> FerXmlImportaSeturi(InputStream& stream, const TFerXmlContext& ctx,
                                                       TTabelMemorie& tabel, const TFerXmlProgres& progres,
                                                       bool swDoarRezultate = false);

}  // namespace kavelo
