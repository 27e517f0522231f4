// Problems and units: every finding of the import is a problem record in a
// problem list that keeps, as it changes, the number of fatal problems and
// the number of errors of each unit. This module also names units (labels),
// shows values in messages, and words a problem as text.
#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "import/message_catalog.h"
#include "import/unit_list.h"

namespace kavelo {

enum TFerXmlSeveritate { fxvFatal, fxvEroare, fxvAvertizare };

enum TFerXmlMesaj {
  fxmFisierIncompatibil,
  fxmVersiuneNoua,
  fxmExceptie,
  fxmMotivNumar,
  fxmMotivInterval,
  fxmMotivValori,
  fxmMotivLungime,
  fxmNepermisAici,
  fxmMotivBifa,
  fxmApareDeMaiMulteOri,
  fxmAtributNecunoscut,
  fxmLipseste,
  fxmCititCa,
  fxmScurtat,
  fxmFaraEfect,
  fxmSpatiiLaCapete,
  fxmDiferaDeArticol,
  fxmNuExistaIn,
  fxmArticolInexistent,
  fxmDiagramaNedefinita,
  fxmCotaBlocatorNuENumar,
  fxmSetFaraNume,
  fxmSetInlocuit,
  fxmImportatiIntaiArticolele,
  fxmExportVechi,
  fxmArticolDublu,
  fxmFisierModificat,
};
inline constexpr int kNrMesaje = fxmFisierModificat + 1;

// The place of the problems of an element, written only when one is
// recorded there: a model with a place gets its unit label and its path from
// it (its own label and path are not read), so an element read without
// problems costs no texts. The place must outlive every use of the model.
class TFerXmlLoc {
 public:
  // Appends the unit label and the path to the two texts.
  virtual void Scrie(std::u16string& eticheta, std::u16string& cale) const = 0;

 protected:
  TFerXmlLoc() = default;
  TFerXmlLoc(const TFerXmlLoc&) = default;
  TFerXmlLoc& operator=(const TFerXmlLoc&) = default;
  ~TFerXmlLoc() = default;
};

struct TFerXmlProblema {
  TFerXmlSeveritate Severitate = fxvFatal;
  TFerXmlMesaj Mesaj = fxmFisierIncompatibil;
  std::int32_t OrdinUnitate = 0;
  std::u16string EtichetaUnitate;
  std::u16string Cale;
  std::u16string Atribut;
  std::u16string Valoare;
  std::vector<std::u16string> Parametri;
  std::u16string Sugestie;
  std::vector<std::u16string> Detalii;
  bool swUnitateNeschimbata = false;
  std::int32_t Linie = 0;
  std::int32_t Coloana = 0;
  bool swAltImport = false;
  const TFerXmlLoc* Loc = nullptr;  // of a model only; never of a problem of the list
};


// Stop reading this file now: raised by a callback of the XML node reader,
// which ends the parse as a success.
class EFerXmlOprire : public std::exception {
 public:
  const char* what() const noexcept override { return ""; }
};

// Makes the parser give up; never leaves the XML node reader.
class EFerXmlAbandon : public std::exception {
 public:
  const char* what() const noexcept override { return ""; }
};

// The problems are kept compact: a small fixed record per problem, and its
// texts end to end in large byte blocks (one byte per character when every
// character of a text fits in one, an empty text or list in one byte, a
// parameter equal to the attribute or the value as a reference to it, and the
// unit label shared with the problem before when it is the same). A problem is
// handed out as a whole TFerXmlProblema when asked for.
class TFerXmlProbleme {
 public:
  // Appends a problem located by the model (unit ordinal and label, path,
  // line and column); returns its index.
  std::int32_t Adauga(const TFerXmlProblema& AModel, TFerXmlSeveritate ASeveritate, TFerXmlMesaj AMesaj,
                      std::u16string_view AAtribut, std::u16string_view AValoare,
                      std::vector<std::u16string> AParametri, std::u16string_view ASugestie);
  // Plain append of a whole problem (counted like every change).
  std::int32_t Add(const TFerXmlProblema& problema);
  // Removes the problem at index and gives it back.
  TFerXmlProblema Extract(std::int32_t index);
  void Delete(std::int32_t index);
  // Keeps, in their order, the problems for which pastreaza(index) is true
  // (asked for every index from inceput on, in order, before any problem
  // moves or any count changes) and drops the others; those before inceput stay.
  void Pastreaza(const std::function<bool(std::int32_t)>& pastreaza, std::int32_t inceput = 0);

  std::int32_t Count() const { return static_cast<std::int32_t>(FLista.size()); }
  TFerXmlProblema operator[](std::int32_t index) const;
  // A field of a problem, read without building the whole problem.
  TFerXmlSeveritate Severitate(std::int32_t index) const { return static_cast<TFerXmlSeveritate>(Rec(index).Severitate); }
  TFerXmlMesaj Mesaj(std::int32_t index) const { return static_cast<TFerXmlMesaj>(Rec(index).Mesaj); }
  std::int32_t OrdinUnitate(std::int32_t index) const { return Rec(index).OrdinUnitate; }
  std::int32_t Linie(std::int32_t index) const { return Rec(index).Linie; }
  bool UnitateNeschimbata(std::int32_t index) const { return Rec(index).swUnitateNeschimbata; }

  class iterator {
   public:
    iterator(const TFerXmlProbleme& lista, std::int32_t index) : FLista(&lista), FIndex(index) {}
    TFerXmlProblema operator*() const { return (*FLista)[FIndex]; }
    iterator& operator++() {
      ++FIndex;
      return *this;
    }
    bool operator!=(const iterator& alt) const { return FIndex != alt.FIndex; }

   private:
    const TFerXmlProbleme* FLista;
    std::int32_t FIndex;
  };
  iterator begin() const { return iterator(*this, 0); }
  iterator end() const { return iterator(*this, Count()); }
  // The problems in order, each built when reached.
  class TVedere {
   public:
    explicit TVedere(const TFerXmlProbleme& lista) : FLista(&lista) {}
    iterator begin() const { return FLista->begin(); }
    iterator end() const { return FLista->end(); }
    bool empty() const { return FLista->Count() == 0; }
    size_t size() const { return static_cast<size_t>(FLista->Count()); }
    TFerXmlProblema front() const { return (*FLista)[0]; }
    TFerXmlProblema back() const { return (*FLista)[FLista->Count() - 1]; }

   private:
    const TFerXmlProbleme* FLista;
  };
  TVedere Lista() const { return TVedere(*this); }

  // The things that change on a problem already in the list.
  void SeteazaDetalii(std::int32_t index, const std::vector<std::u16string>& detalii);
  void MarcheazaNeschimbata(std::int32_t index) { Rec(index).swUnitateNeschimbata = true; }
  void MarcheazaAltImport(std::int32_t index) { Rec(index).swAltImport = true; }
  // Replaces a problem, keeping the counts right.
  void Inlocuieste(std::int32_t index, const TFerXmlProblema& problema);
  void SeteazaPozitie(std::int32_t index, std::int32_t linie, std::int32_t coloana) {
    Rec(index).Linie = linie;
    Rec(index).Coloana = coloana;
  }

  bool AreFatala() const { return FNrFatale > 0; }
  bool PrimaFatala(TFerXmlProblema& AProblema) const;
  std::int32_t NrFatale() const { return FNrFatale; }
  std::int32_t NrUnitatiRefuzate() const { return static_cast<std::int32_t>(FEroriPeUnitate.size()); }
  bool UnitateRefuzata(std::int32_t AOrdin) const { return FEroriPeUnitate.contains(AOrdin); }

 private:
  // Bytes end to end in blocks that never move; a byte is known by the
  // number of bytes before it.
  class TOcteti {
   public:
    std::uint64_t Sfarsit() const { return FSfarsit; }
    void Scrie(const std::uint8_t* date, size_t n);
    // The bytes from pozitie up to the end of their block.
    const std::uint8_t* La(std::uint64_t pozitie, size_t& disponibile) const {
      disponibile = kMarimeBloc - static_cast<size_t>(pozitie % kMarimeBloc);
      return FBlocuri[static_cast<size_t>(pozitie / kMarimeBloc)].get() + pozitie % kMarimeBloc;
    }
    // Drops the bytes from pozitie on (their blocks are kept for reuse).
    void Trunchiaza(std::uint64_t pozitie) { FSfarsit = pozitie; }

   private:
    static constexpr size_t kMarimeBloc = 65536;
    std::vector<std::unique_ptr<std::uint8_t[]>> FBlocuri;
    std::uint64_t FSfarsit = 0;
  };
  static constexpr std::uint64_t kFaraEticheta = ~std::uint64_t{0};
  struct TProblemaCompacta {
    std::uint64_t Texte = 0;                   // where its texts start in FOcteti
    std::uint64_t Eticheta = kFaraEticheta;    // where its unit label is, when it has one
    std::int32_t OrdinUnitate = 0;
    std::int32_t Linie = 0;
    std::int32_t Coloana = 0;
    std::uint8_t Severitate = fxvFatal;
    std::uint8_t Mesaj = fxmFisierIncompatibil;
    bool swUnitateNeschimbata = false;
    bool swAltImport = false;
  };
  class TCititor;

  const TProblemaCompacta& Rec(std::int32_t index) const { return FLista[static_cast<size_t>(index)]; }
  TProblemaCompacta& Rec(std::int32_t index) { return FLista[static_cast<size_t>(index)]; }
  void Notifica(const TProblemaCompacta& p, std::int32_t delta);
  std::int32_t Pune(TProblemaCompacta r, std::u16string_view eticheta, std::u16string_view cale,
                    std::u16string_view atribut, std::u16string_view valoare,
                    const std::vector<std::u16string>& parametri, std::u16string_view sugestie,
                    const std::vector<std::u16string>& detalii);
  // Writes the texts of a problem (but its label) and returns where they start.
  std::uint64_t ScrieTexte(std::u16string_view cale, std::u16string_view atribut, std::u16string_view valoare,
                           const std::vector<std::u16string>& parametri, std::u16string_view sugestie,
                           const std::vector<std::u16string>& detalii);
  std::uint64_t ScrieEticheta(std::u16string_view eticheta);
  // Writes the problem's texts again, with its label, at the end (in place
  // when they are the last written).
  void Rescrie(TProblemaCompacta& r, const TFerXmlProblema& p);
  // The fields of the record that are not texts.
  static void CopiazaCampuri(TProblemaCompacta& r, const TFerXmlProblema& problema);

  std::deque<TProblemaCompacta> FLista;  // a deque grows without copying what it holds
  TOcteti FOcteti;
  std::vector<std::uint8_t> FTampon;     // a problem's bytes before they go to FOcteti
  std::u16string FUltimaEticheta;        // the last label written, at FPozitieUltimaEticheta
  std::u16string FEticheta, FCale;       // a model's place written out, reused
  std::uint64_t FPozitieUltimaEticheta = kFaraEticheta;
  std::uint64_t FUltimeleTexte = kFaraEticheta;  // where the last texts written start
  std::int32_t FNrFatale = 0;
  std::unordered_map<std::int32_t, std::int32_t> FEroriPeUnitate;
};

// A warning the reports show: not of a refused unit, not of an unchanged one.
bool AvertizareRaportabila(const TFerXmlProbleme& probleme, const TFerXmlProblema& p);
bool AvertizareRaportabila(const TFerXmlProbleme& probleme, std::int32_t index);

TFerXmlProblema ModelProblema(std::int32_t ordin, std::u16string_view eticheta, std::u16string_view cale);

// Digits of the decimal text of the number of units (at least 1).
std::int32_t LatimeOrdin(std::int32_t nrUnitati);

// Labels of the other units with the same key as unitate, and a "... (+n)"
// line for those beyond the ten that are listed.
std::vector<std::u16string> EticheteAlteAparitii(const TFerXmlUnitati& unitati,
                                                 const TFerXmlUnitate& unitate);

// "(line:column)", as labels and paths show a position.
std::u16string TextPozitie(std::int32_t linie, std::int32_t coloana);
// "Name 007 (line:column)": an element with its position among its
// siblings, zero-padded to the width, and its position in the file.
std::u16string NumeOrdinPozitie(std::u16string_view nume, std::int32_t latime, std::int64_t ordin,
                                std::int32_t linie, std::int32_t coloana);

// Unit labels.
std::u16string EtichetaSet(std::int32_t latime, const TFerXmlUnitate& u, std::u16string_view deschidere,
                           std::u16string_view destinatie, std::u16string_view marca, std::u16string_view set);
std::u16string EtichetaArticol(std::int32_t latime, const TFerXmlUnitate& u, std::u16string_view cod);
// A child of the root that is not a unit element; prefix is "Set" or "Record".
std::u16string EtichetaStraina(std::u16string_view prefix, std::int32_t latime, const TFerXmlUnitate& u);

std::u16string ValoareAfisata(std::u16string_view valoare);
// ValoareAfisata(valoare) appended to out.
void AdaugaValoareAfisata(std::u16string& out, std::u16string_view valoare);
std::u16string AtributAfisat(std::u16string_view nume, std::u16string_view valoare);

// The template filled with the strings; when its placeholders do not fit
// them, the template followed by " [", the strings joined by ", " and "]".
std::u16string FormatSigur(std::u16string_view tipar, const std::vector<std::u16string>& argumente);

// The catalogue text a message kind takes as template (nullptr for the
// kinds that have none).
const std::u16string* TiparMesaj(TFerXmlMesaj mesaj, const TKVTrsStringsV2& catalog);

std::u16string TextMesaj(const TFerXmlProblema& p, const TKVTrsStringsV2& catalog);
// A message with a suggestion appended, as problem texts carry one.
std::u16string AdaugaSugestie(std::u16string_view text, std::u16string_view sugestie, const TKVTrsStringsV2& catalog);
std::u16string TextProblema(const TFerXmlProblema& p, const TKVTrsStringsV2& catalog);
std::u16string TextProblemaAltImport(const TFerXmlProblema& p, const TKVTrsStringsV2& catalog,
                                     std::u16string_view indiciu);

}  // namespace kavelo
